/*
 * Opens the settings, rating, fan page and update popups and checks what they leave behind: player
 * fields, saved preferences, analytics events, clipboard text, opened links and recorded sound
 * calls. The popups are created through the popup manager, given their data or type, and then
 * opened, since the state is read on opening. Simulated time has to pass before the layout is
 * checked or the next popup follows. The support link is tested apart from any popup, from a plain
 * data record.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/DeploySettings.h"
#include "core/GlobalSetting.h"
#include "core/ServerDataTable.h"
#include "engine/Device.h"
#include "engine/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lobby/PopupRating.h"
#include "lobby/PopupSetting.h"
#include "tests/lobby/LobbyTestWorld.h"

namespace vren::test {
namespace {

// The product name, device model and operating system hold spaces, an ampersand and a plus sign,
// so the expected link shows the encoding at work; a raw "&" in the name would start a new
// parameter.
PopupSetting::SupportData Sample() {
    PopupSetting::SupportData d;
    d.accessKey = "0123456789abcdef";
    d.secretKey = "0123456789abcdef0123456789abcdef";
    d.bundleName = "com.example.vren";
    d.packageId = "com.example.vren";
    d.productName = "Vren Home & Merge";
    d.market = "GooglePlay";
    d.appVersion = "1.2.3";
    d.uid = 42;
    d.deviceModel = "Desk Top+1";
    d.systemLanguage = "English";
    d.operatingSystem = "Linux 6.1";
    d.currentLevel = 7;
    d.currentEpisode = 2;
    d.coin = 15;
    d.softCoin = 3;
    d.payUser = false;
    d.daysSinceInstall = 4;
    return d;
}

// Every value is percent-encoded, spaces and the characters that would break the query alike.
TEST(LobbySettings, SupportLinkCarriesThePlayersDataEncoded) {
    PopupSetting::SupportData d = Sample();
    EXPECT_EQ(
        PopupSetting::SupportURL("https://help.example.com/", d),
        "https://help.example.com/portals/finder?access_key=0123456789abcdef"
        "&secret_key=0123456789abcdef0123456789abcdef&brand_key1=sorvanta&GameName=Vren%20Home%20%26%20Merge"
        "&Market=GooglePlay&AppVersion=1.2.3&deviceId=42&deviceModel=Desk%20Top%2B1&systemLanguage=English"
        "&operatingSystem=Linux%206.1&CurrentPlayLevel=7&CurrentEpisode=2&Coin=15&SoftCoin=3&IsPayUser=NO"
        "&PlayerDaysSinceInstall=4");
    // Only the package id changes here, not the bundle name, and the brand key falls back to
    // "default", so the brand hangs on the package id. The ampersands around the searched text
    // make sure that the whole value matches, not just its beginning.
    d.packageId = "com.other";
    d.payUser = true;
    std::string q = PopupSetting::SupportQuery(d);
    EXPECT_NE(q.find("&brand_key1=default&"), std::string::npos);
    EXPECT_NE(q.find("&IsPayUser=YES&"), std::string::npos);
    // The https base above yields a link; these bases yield an empty string instead, even though
    // the data is complete.
    for (const char* base : {"http://help.example.com", "", "ftp://x", "javascript:alert(1)"})
        EXPECT_EQ(PopupSetting::SupportURL(base, d), "") << base;
}

// The popup is opened with its own Open(type) rather than BaseOpen, because the type decides
// between the home and the quit button. The returned pointer belongs to the popup manager and
// should not be used after CloseAllPopup.
struct SettingWorld : LobbyTestWorld {
    PopupSetting* Open(UIOptionButton::OptionMenuType type) {
        auto* p = popups()->CreateAs<PopupSetting>(PopupType::PopupSetting);
        p->Open(type);
        hw.StepSeconds(1);
        return p;
    }
    engine::RecordingSoundPlayer& sound() { return hw.sound(); }
};

TEST(LobbySettings, ThePopupShowsTheDeviceIdAndTheButtonOfItsScene) {
    SettingWorld t;
    PopupSetting* lobby = t.Open(UIOptionButton::OptionMenuType::Lobby);
    EXPECT_EQ(lobby->deviceID->text, PlayerDataManager::GetDeviceID());
    EXPECT_TRUE(lobby->buttonHome->ActiveSelf());
    EXPECT_FALSE(lobby->buttonQuit->ActiveSelf());
    EXPECT_TRUE(lobby->DebugBuildVersion->GetGameObject()->Parent()->ActiveSelf());
    // rfind with position 0 can match only at the very start, so this is a prefix check; whatever
    // follows the dash is left open.
    EXPECT_EQ(lobby->DebugBuildVersion->text.rfind("Ver : " + GlobalSetting::ConfigData.AppVersion + "-", 0),
              0u);
    t.popups()->CloseAllPopup(false);
    t.hw.Step();
    PopupSetting* game = t.Open(UIOptionButton::OptionMenuType::Game);
    EXPECT_FALSE(game->buttonHome->ActiveSelf());
    EXPECT_TRUE(game->buttonQuit->ActiveSelf());
}

TEST(LobbySettings, TheSwitchesShowAndSaveTheSoundOptions) {
    SettingWorld t;
    // Set before the popup opens, because the switches take their state from the player at that
    // point. They are inverted: music on gives a switch that is off, with its icon child showing.
    t.player()->IsOnSoundBGM = true;
    t.player()->IsOnSoundEffect = false;
    PopupSetting* p = t.Open(UIOptionButton::OptionMenuType::Lobby);
    EXPECT_FALSE(p->ToggleSoundBGMButton->IsOn()) << "on means muted";
    EXPECT_TRUE(p->ToggleSoundEffectButton->IsOn());
    auto iconOf = [](engine::Toggle* t) {
        for (const auto& c : t->GetGameObject()->Children())
            if (c->Name() == "icon") return c->ActiveSelf();
        return false;
    };
    EXPECT_TRUE(iconOf(p->ToggleSoundBGMButton.Get()));
    EXPECT_FALSE(iconOf(p->ToggleSoundEffectButton.Get()));

    p->ToggleSoundBGMButton->SetIsOn(true);
    EXPECT_FALSE(t.player()->IsOnSoundBGM);
    // The default of -1 tells a key that was never written from a saved 0, so the check fails if
    // the option is changed only in memory.
    EXPECT_EQ(t.w().Prefs().GetInt(PlayerDataManager::KEY_OPTION_SOUND_BGM, -1), 0);
    EXPECT_FLOAT_EQ(t.sound().MusicVolume(), 0);
    EXPECT_FALSE(iconOf(p->ToggleSoundBGMButton.Get()));
}

// Effects off: everything playing stops first, so the click that follows is not heard.
TEST(LobbySettings, SwitchingEffectsOffStopsThemBeforeTheSilentClick) {
    SettingWorld t;
    t.player()->IsOnSoundEffect = true;
    PopupSetting* p = t.Open(UIOptionButton::OptionMenuType::Lobby);
    // Opening the popup may already have made sounds, so both records are emptied to hold only
    // what the switch causes.
    t.sound().calls.clear();
    t.sound().played.clear();
    p->ToggleSoundEffectButton->SetIsOn(true);
    EXPECT_FALSE(t.player()->IsOnSoundEffect);
    // The two records differ: calls lists the requests in order, played only what could be heard.
    // The click therefore appears in calls, after the stop, but not in played. Switching effects
    // back on must enable them before the click, since that click is expected in played.
    const auto& calls = t.sound().calls;
    auto stop =
        std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.rfind("StopAllEffects", 0) == 0; });
    auto click = std::find_if(calls.begin(), calls.end(),
                              [](auto& c) { return c.find("Tulm_lobby_sfx_click") != std::string::npos; });
    ASSERT_NE(stop, calls.end());
    ASSERT_NE(click, calls.end());
    EXPECT_LT(stop - calls.begin(), click - calls.begin());
    EXPECT_TRUE(t.sound().played.empty()) << "the click is silent";
    p->ToggleSoundEffectButton->SetIsOn(false);
    EXPECT_EQ(t.sound().played, std::vector<std::string>{"Tulm_lobby_sfx_click"});
}

TEST(LobbySettings, CopyPutsThePlayerIdOnTheClipboardWithAToast) {
    SettingWorld t;
    t.player()->Uid = 4711;
    PopupSetting* p = t.Open(UIOptionButton::OptionMenuType::Lobby);
    p->OnPressCopyToClipboard();
    engine::Device& device = engine::Device::Of(t.w());
    EXPECT_EQ(device.ClipboardText(), "Uid : 4711");
    EXPECT_EQ(device.Toasts(), std::vector<std::string>{"Player ID copied."});
}

TEST(LobbySettings, GivingUpFromAGameCostsOneHeartAndGoesToTheLobby) {
    SettingWorld t;
    t.Switch(SceneType::Game);
    // Read after the switch to the game, so that only the cost of giving up lies between the two
    // counts.
    int hearts = t.player()->HeartCount();
    PopupSetting* p = t.Open(UIOptionButton::OptionMenuType::Game);
    p->OnPressGameQuit();
    EXPECT_EQ(t.player()->HeartCount(), hearts - 1);
    // Compares the requested scene, not the current one: no step runs after the press, so the
    // change of scene is still to come.
    EXPECT_EQ(t.scenes()->RequestedSceneType, SceneType::Lobby);
}

TEST(LobbySettings, TheOptionButtonOpensTheSettingsInTheGameAndInTheLobby) {
    SettingWorld t;
    auto* go = engine::CreateUIObject(t.w(), "Option");
    auto* button = go->AddComponent<UIOptionButton>();
    button->OnPressMainButton();
    EXPECT_EQ(t.TopType(), PopupType::PopupNone) << "the boot scene has no settings";
    t.EnterLobby();
    button->optionMenuType = UIOptionButton::OptionMenuType::Lobby;
    button->OnPressMainButton();
    // An ASSERT, because the cast below gives a null pointer for any other popup and the result is
    // used straight away.
    ASSERT_EQ(t.TopType(), PopupType::PopupSetting);
    auto* settings = dynamic_cast<PopupSetting*>(t.popups()->CurrentPopup.Get());
    EXPECT_TRUE(settings->buttonHome->ActiveSelf());
}

TEST(LobbyRating, ThePopupCountsItsOpeningsAndTheEventNamesThem) {
    struct Case {
        int openings;
        const char* type;
    };
    // A fresh world for each case starts the count at zero. The second and third openings share
    // the stem SECOND and differ by the digit at the end, so the name is not simply the count.
    for (Case c : {Case{1, "FIRST"}, Case{2, "SECOND1"}, Case{3, "SECOND2"}}) {
        LobbyTestWorld t;
        for (int i = 0; i < c.openings; ++i) {
            Popup* p = t.popups()->Create(PopupType::PopupRating, std::make_shared<PopupDataRating>(false));
            p->BaseOpen();
            t.hw.StepSeconds(0.8);
            // The last opening stays on screen, because the rating button is pressed on it
            // afterwards. For three openings the popup is closed twice.
            if (i + 1 < c.openings) {
                p->OnEventClose();
                t.hw.StepSeconds(0.8);
            }
        }
        EXPECT_EQ(t.player()->GetRatingOpenCount(), c.openings);
        auto* rating = dynamic_cast<PopupRating*>(t.popups()->CurrentPopup.Get());
        ASSERT_NE(rating, nullptr);
        rating->OnPressRating();
        t.hw.StepSeconds(0.8);
        EXPECT_EQ(t.player()->GetRating(), 1);
        auto sent = t.hw.analytics().Named("RATING_POPUP");
        ASSERT_EQ(sent.size(), 1u);
        // The name comes from the count of openings, which had already gone up when the popup
        // opened: with one opening the count is 1 and the event says FIRST.
        EXPECT_EQ(std::get<std::string>(sent[0].params.at("RATING_POPUP_TYPE")), c.type);
        EXPECT_EQ(engine::Device::Of(t.w()).OpenedURLs().size(), 1u);
    }
}

TEST(LobbyRating, TheLayoutFollowsTheDataOrWhatTheOpenerSet) {
    LobbyTestWorld t;
    // Created without popup data, so the layout chosen by the opener before BaseOpen is kept. The
    // second popup gets data that says false and the same call with true, and there the data
    // decides.
    auto* a = t.popups()->CreateAs<PopupRating>(PopupType::PopupRating);
    a->IsTypeA(true);
    a->BaseOpen();
    t.hw.Step(2);
    EXPECT_TRUE(a->objTypeA->ActiveSelf());
    EXPECT_FALSE(a->objTypeB->ActiveSelf());
    t.popups()->CloseAllPopup(false);
    t.hw.Step();
    auto* b =
        t.popups()->CreateAs<PopupRating>(PopupType::PopupRating, std::make_shared<PopupDataRating>(false));
    b->IsTypeA(true);
    b->BaseOpen();
    t.hw.Step(2);
    EXPECT_FALSE(b->objTypeA->ActiveSelf()) << "the popup data wins";
    EXPECT_TRUE(b->objTypeB->ActiveSelf());
}

TEST(LobbyFanPage, TheRewardIsPaidOnceAndThePageOpensEveryTime) {
    LobbyTestWorld t;
    auto settings = std::make_shared<DeploySettings>();
    settings->Set(PopupLikfeFanpage::kFanPageUrlKey, "https://fans.example.org/vren");
    // The page address comes from the deploy settings, so they have to be registered with the
    // world before the link is pressed.
    t.w().SetService<DeploySettings>(settings);
    int soft = t.player()->SoftCoin();
    float firstX = 0;
    for (int visit = 0; visit < 2; ++visit) {
        auto* p = t.popups()->CreateAs<PopupLikfeFanpage>(PopupType::PopupLikeFanPage);
        p->BaseOpen();
        t.hw.Step(2);
        // The first visit shows the reward. On the second it is hidden and the button text sits at
        // x 30; the check after the loop that the first position was different proves that the
        // text really moved.
        EXPECT_EQ(p->ObjReward->ActiveSelf(), visit == 0);
        float x = p->TextButton->Rect()->AnchoredPosition().x;
        if (visit == 0)
            firstX = x;
        else
            EXPECT_FLOAT_EQ(x, 30);
        p->OnEventPressLink();
        t.hw.StepSeconds(1);
        t.popups()->CloseAllPopup(false);
        t.hw.Step();
    }
    EXPECT_NE(firstX, 30);
    // Two presses open the page twice but add 200 only once. The saved preference of 1 marks the
    // reward as taken and is what outlasts the closed popup.
    EXPECT_EQ(t.player()->SoftCoin(), soft + 200);
    EXPECT_EQ(t.w().Prefs().GetInt(PopupLikfeFanpage::KEY_CLICK_FAN_PAGE, 0), 1);
    EXPECT_EQ(engine::Device::Of(t.w()).OpenedURLs().size(), 2u);
}

// The arrival asks for an update when the app is older than the option's version and the player is past
// its level; a missing or unreadable version asks for nothing.
TEST(LobbyForceUpdate, TheArrivalChecksTheMinimumVersionAndLevel) {
    struct Case {
        const char* minVersion;
        int minLevel, level;
        bool opens;
    };
    int app = GlobalSetting::ConfigData.AppVersionNumber;
    // Both strings live outside the loop because the cases keep only pointers to their characters.
    // The one named older holds the app's own number, so it shows that an equal version asks for
    // nothing.
    std::string newer = std::to_string(app + 1), older = std::to_string(app);
    // The level must be greater than the minimum: 6 against 5 opens the popup, 5 against 5 does
    // not. The fourteen nines are digits but do not fit a 32-bit int, so they count as unreadable,
    // just like "abc", rather than as a very new version.
    for (const Case& c :
         {Case{newer.c_str(), 5, 6, true}, Case{newer.c_str(), 5, 5, false}, Case{older.c_str(), 0, 9, false},
          Case{"", 0, 9, false}, Case{"abc", 0, 9, false}, Case{"99999999999999", 0, 9, false}}) {
        LobbyTestWorld t;
        // The options and the level are set before EnterLobby, because the arrival itself makes
        // the check.
        ServerDataTable::Instance()->UPDATE_ALARM_MIN_VERSION = c.minVersion;
        ServerDataTable::Instance()->UPDATE_ALARM_MIN_LEVEL = c.minLevel;
        t.player()->CurrentLevelNo = c.level;
        t.EnterLobby();
        EXPECT_EQ(t.TopType() == PopupType::PopupForceUpdate, c.opens) << c.minVersion << " " << c.level;
        if (c.opens) {
            dynamic_cast<PopupForceUpdate*>(t.popups()->CurrentPopup.Get())->OnEventPressLink();
            EXPECT_EQ(engine::Device::Of(t.w()).OpenedURLs().size(), 1u);
        }
    }
}

}  // namespace
}  // namespace vren::test

/*
 * Drives a UIManager in a headless world and checks the currency bar, the back key, the loading
 * veil, the input switch, the shop buttons and the reward icons. Each test builds its own
 * ShellWorld, steps it before acting, then calls the manager or sets public state directly and
 * reads the result back. Tests of the bar hand over the panel before the first step, because that
 * step is what hides it. Slides take several frames, so those tests step by seconds and compare
 * positions on the way and at the end. State reached through statics or shared instances is put
 * back by the test that changes it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/DeploySettings.h"
#include "core/IRVManager.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "core/ServerDataTable.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "liveops/AppEventManager.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/Popup.h"
#include "ui/PopupList.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplates.h"
#include "ui/SoundSFX.h"
#include "ui/UIManager.h"

namespace {

// Stands in for an open popup. The override only counts and does not call the base, so the object
// stays where it is and its counter can still be read after a close.
class RecordingPopup : public Popup {
public:
    int closes = 0;
    void OnEventClose() override { ++closes; }
};

// A UI manager with a bar: the camera under its own parent and a panel at the top edge.
class ShellWorld {
public:
    // The settings are registered before the UIManager is created, so they are already there
    // whenever the component first asks for them. That is why a test picks its platform through
    // this argument and not afterwards.
    explicit ShellWorld(const std::string& platform = "android") {
        auto settings = std::make_shared<DeploySettings>();
        settings->Set(UIManager::kPlatformKey, platform);
        settings->Set(UIManager::kStoreDetailsBaseUrlKey, "https://store.example/");
        settings->Set(UIManager::kBundleNameKey, "com.example.vren");
        w.SetService<DeploySettings>(settings);
        scenes = SceneControlManager::Instance();
        // Stays open until the constructor returns, so the manager, the camera with its parent and
        // the placed panel are all built inside one scope.
        engine::World::BuildScope scope(w);
        engine::GameObject* go = w.CreateGameObject("UIManager");
        ui = go->AddComponent<UIManager>();
        cameraRoot = w.CreateGameObject("CoinCurrencyLayer", go);
        ui->CoinCurrencyCamera =
            w.CreateGameObject("CoinCurrencyCamera", cameraRoot)->AddComponent<engine::Camera>();
        panel = engine::CreateUIObject(w, "CoinCurrencyPanel", go);
        // The bar's shown position: y -45 is where a finished show slide must end, against 80 when
        // hidden. The x of 12 is not zero, so a hide that reset x would be noticed.
        panelRect()->SetAnchoredPosition({12, -45});
    }

    engine::RectTransform* panelRect() { return engine::RectOf(panel); }
    PopupManager* popups() { return PopupManager::Instance(); }
    bool QuitRequested() { return engine::Device::Of(w).QuitRequested(); }
    void PressBack() {
        engine::Input::Of(w).PushKeyDown("Escape");
        hw.Step();
        engine::Input::Of(w).PushKeyUp("Escape");
        hw.Step();
    }

    // Must stay declared above w: members are initialised in declaration order, and w is a
    // reference into the world this object holds.
    vren::test::HeadlessWorld hw;
    engine::World& w = hw.world();
    SceneControlManager* scenes = nullptr;
    UIManager* ui = nullptr;
    engine::GameObject* cameraRoot = nullptr;
    // Not given to the manager here. A test that needs the bar assigns it to ObjCoinCurrencyPanel
    // itself, before its first step.
    engine::GameObject* panel = nullptr;
};

TEST(UIManagerShell, StartHidesTheBarAtOnce) {
    ShellWorld s;
    s.ui->ObjCoinCurrencyPanel = s.panel;
    // A single step has to be enough: the panel goes from -45 to 80 with no slide, since a slide
    // would still be on its way after one frame.
    s.hw.Step();
    EXPECT_TRUE(s.ui->IsInit);
    EXPECT_FALSE(s.panel->ActiveSelf());
    EXPECT_FALSE(s.ui->IsActiveCoinCurrencyMenuLayer());
    EXPECT_FLOAT_EQ(s.panelRect()->AnchoredPosition().y, 80);
    EXPECT_FLOAT_EQ(s.panelRect()->AnchoredPosition().x, 12) << "x is kept";
}

TEST(UIManagerShell, BarDepthFollowsThePopupLayerChoice) {
    ShellWorld s;
    s.ui->ObjCoinCurrencyPanel = s.panel;
    s.hw.Step();
    // Switched off by hand so that the later check proves the show call itself turned the parent
    // on.
    s.cameraRoot->SetActive(false);

    s.ui->SetCoinCurrencyMenuLayer(true);
    EXPECT_TRUE(s.ui->IsCoinCurrencyMenuLayerOverPopup());
    EXPECT_FLOAT_EQ(s.ui->CoinCurrencyCamera->depth, 13);
    EXPECT_TRUE(s.cameraRoot->ActiveSelf()) << "the camera's parent is switched on";
    EXPECT_TRUE(s.ui->IsActiveCoinCurrencyMenuLayer());
    // The way from 80 to -45 is 125 units. After 0.25 s the bar must be strictly between the two
    // ends, and after 0.55 s in total exactly at -45. The midway value is not pinned, so the
    // easing may change but the duration must stay inside that window.
    s.hw.StepSeconds(0.25);
    float mid = s.panelRect()->AnchoredPosition().y;
    EXPECT_LT(mid, 80);
    EXPECT_GT(mid, -45);
    s.hw.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(s.panelRect()->AnchoredPosition().y, -45);

    s.ui->SetCoinCurrencyMenuLayer(false);
    EXPECT_FALSE(s.ui->IsCoinCurrencyMenuLayerOverPopup());
    EXPECT_FLOAT_EQ(s.ui->CoinCurrencyCamera->depth, 10);

    // The call before left the flag down at depth 10, so only this 13 can raise it again.
    s.ui->SetCoinCurrencyMenuLayer(13);
    EXPECT_TRUE(s.ui->IsCoinCurrencyMenuLayerOverPopup()) << "a plain depth of 13 counts as over the popups";
}

TEST(UIManagerShell, HideSlidesOnceAndAHiddenBarStaysPut) {
    ShellWorld s;
    s.ui->ObjCoinCurrencyPanel = s.panel;
    s.hw.Step();
    s.ui->SetCoinCurrencyMenuLayer(false);
    // Longer than a whole slide, so the bar rests at -45 before the hide begins.
    s.hw.StepSeconds(0.6);

    s.ui->HideCoinCurrencyMenuLayer(true);
    EXPECT_FALSE(s.ui->IsActiveCoinCurrencyMenuLayer());
    s.hw.StepSeconds(0.25);
    EXPECT_GT(s.panelRect()->AnchoredPosition().y, -45);
    EXPECT_LT(s.panelRect()->AnchoredPosition().y, 80);
    s.hw.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(s.panelRect()->AnchoredPosition().y, 80);

    // A y of 5 is neither the shown nor the hidden position, so a second hide that moved the bar
    // to 80 would be seen.
    s.panelRect()->SetAnchoredPosition({0, 5});
    s.ui->HideCoinCurrencyMenuLayer(false);
    EXPECT_FLOAT_EQ(s.panelRect()->AnchoredPosition().y, 5) << "hiding a hidden bar does nothing";
}

TEST(UIManagerShell, ShowStopsARunningHideSlide) {
    ShellWorld s;
    s.ui->ObjCoinCurrencyPanel = s.panel;
    s.hw.Step();
    s.ui->SetCoinCurrencyMenuLayer(false);
    s.hw.StepSeconds(0.6);
    s.ui->HideCoinCurrencyMenuLayer(true);
    // Leaves the hide partway. The show must cancel it, or two slides would pull the same panel
    // towards 80 and -45. The 0.6 s that follow outlast both.
    s.hw.StepSeconds(0.2);
    s.ui->SetCoinCurrencyMenuLayer(true);
    s.hw.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(s.panelRect()->AnchoredPosition().y, -45);
}

TEST(UIManagerShell, AnInstantHideStopsARunningShowSlide) {
    ShellWorld s;
    s.ui->ObjCoinCurrencyPanel = s.panel;
    s.hw.Step();
    s.ui->SetCoinCurrencyMenuLayer(false);
    s.hw.StepSeconds(0.2);
    // Read without a step in between, so the jump to 80 must happen inside the call. The later 0.6
    // s give a show slide that was left running time to drag the bar back down.
    s.ui->HideCoinCurrencyMenuLayer(false);
    EXPECT_FLOAT_EQ(s.panelRect()->AnchoredPosition().y, 80);
    s.hw.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(s.panelRect()->AnchoredPosition().y, 80) << "the bar does not slide back on screen";
}

TEST(UIManagerShell, TheStarterPackRoadToTheCoinShopMarksTheSessionRecord) {
    ShellWorld s;
    s.hw.Step();
    // Both fields start with values other than the expected ones, so the checks pass only if the
    // call writes them.
    AppEventManager::m_TempBox.coinCategory = AppEventManager::CoinCategory::Heart;
    AppEventManager::m_TempBox.adAccessedBy = AppEventManager::AdAccessedBy::Etc;
    s.ui->StarterPackCloseEventAfterShopCoinButtonPress();
    EXPECT_EQ(AppEventManager::m_TempBox.coinCategory, AppEventManager::CoinCategory::Null);
    EXPECT_EQ(AppEventManager::m_TempBox.adAccessedBy, AppEventManager::AdAccessedBy::Coin_Store_Popup);
    // The record is static and outlives this world, so it is reset for the tests that follow.
    AppEventManager::m_TempBox = AppEventTempBox();
}

TEST(UIManagerShell, ArrivingFromTheMapToolLeavesTheBarAlone) {
    ShellWorld s;
    s.ui->ObjCoinCurrencyPanel = s.panel;
    s.hw.Step();
    // A depth of 3 is neither the 10 nor the 13 that the show calls set, so any write to the
    // camera would be visible.
    s.ui->CoinCurrencyCamera->depth = 3;
    s.scenes->OldSceneType = SceneType::MapTool;
    s.ui->SetCoinCurrencyMenuLayer(true);
    s.hw.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(s.ui->CoinCurrencyCamera->depth, 3);
    EXPECT_FALSE(s.ui->IsActiveCoinCurrencyMenuLayer());
    EXPECT_FLOAT_EQ(s.panelRect()->AnchoredPosition().y, 80);
}

// One back-key case: what is on screen, and what the release of the key must do.
struct BackKeyCase {
    const char* name;
    std::string platform = "android";
    bool veil = false;
    PopupType popupType = PopupType::PopupNone;
    // Kept apart from popupType because the manager holds the type and the object separately. The
    // last case sets a type without an object, and the key must then act as if no popup were open.
    bool popupExists = false;
    bool disableBackKey = false;
    SceneType scene = SceneType::Lobby;
    bool loadingScene = false;
    int closes = 0;
    bool quits = false;
};

TEST(UIManagerShell, BackKeyTable) {
    const BackKeyCase cases[] = {
        {.name = "popup on top closes",
         .popupType = PopupType::PopupShopCoin,
         .popupExists = true,
         .closes = 1},
        {.name = "popup with the back key disabled",
         .popupType = PopupType::PopupShopCoin,
         .popupExists = true,
         .disableBackKey = true},
        {.name = "story dialog on top", .popupType = PopupType::PopupEpisodeDialog, .popupExists = true},
        {.name = "lobby without popup quits", .quits = true},
        {.name = "game scene without popup", .scene = SceneType::Game},
        {.name = "lobby during a scene switch", .loadingScene = true},
        {.name = "veil over a popup",
         .veil = true,
         .popupType = PopupType::PopupShopCoin,
         .popupExists = true},
        {.name = "veil over the lobby", .veil = true},
        {.name = "desktop platform setting", .platform = "desktop"},
        {.name = "desktop platform with a popup",
         .platform = "desktop",
         .popupType = PopupType::PopupShopCoin,
         .popupExists = true},
        {.name = "type set but the popup gone, in the lobby",
         .popupType = PopupType::PopupShopCoin,
         .quits = true},
    };
    for (const BackKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so a quit request or popup from one row cannot leak into the
        // next.
        ShellWorld s(c.platform);
        s.hw.Step();
        s.scenes->CurrentSceneType = c.scene;
        s.scenes->IsLoadingScene = c.loadingScene;
        if (c.veil) s.ui->ShowLoading();
        RecordingPopup* popup = nullptr;
        if (c.popupExists) {
            popup = s.w.CreateGameObject("Popup")->AddComponent<RecordingPopup>();
            popup->DisableBackKey = c.disableBackKey;
            s.popups()->CurrentPopup = popup;
        }
        s.popups()->CurrentPopupType = c.popupType;

        engine::Input::Of(s.w).PushKeyDown("Escape");
        // Three frames with the key held would expose a reaction to the press or to holding it.
        s.hw.Step(3);
        EXPECT_FALSE(s.QuitRequested()) << "pressing alone does nothing";
        if (popup) EXPECT_EQ(popup->closes, 0);

        engine::Input::Of(s.w).PushKeyUp("Escape");
        // The recording popup stays current after its close, so a handler that fired on every
        // frame after the release would count 3 where the table wants 1.
        s.hw.Step(3);
        EXPECT_EQ(s.QuitRequested(), c.quits);
        if (popup) EXPECT_EQ(popup->closes, c.closes) << "acts once, on the release frame";
    }
}

TEST(UIManagerShell, VeilFlagGuardsDoubleShowsAndHides) {
    ShellWorld s;
    s.hw.Step();
    s.ui->HideLoading();
    EXPECT_FALSE(s.ui->IsModalLoading);
    s.ui->ShowLoading();
    // The veil is a flag and not a counter: two shows are undone by the single hide below.
    s.ui->ShowLoading();
    EXPECT_TRUE(s.ui->IsModalLoading);
    s.ui->HideLoading();
    EXPECT_FALSE(s.ui->IsModalLoading);
}

TEST(UIManagerShell, InputGateRemembersTheSystemItSwitchedOff) {
    ShellWorld s;
    auto* es = s.w.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    s.hw.Step();
    s.ui->EnableEventSystem();
    EXPECT_TRUE(es->Enabled()) << "enable without a disable changes nothing";
    s.ui->DisableEventSystem();
    // The second call finds the system already off and must not lose the remembered one, or the
    // enable below would have nothing to switch back on.
    s.ui->DisableEventSystem();
    EXPECT_FALSE(es->Enabled());
    EXPECT_EQ(s.ui->currentEventSystem.Get(), es);
    s.ui->EnableEventSystem();
    EXPECT_TRUE(es->Enabled());
}

TEST(UIManagerShell, CoinPlusWithoutAShopLeavesTheButtonUsable) {
    for (bool online : {false, true}) {
        SCOPED_TRACE(online ? "online, no shop template" : "offline");
        ShellWorld s;
        s.hw.Step();
        ASSERT_NE(IRVManager::Instance(), nullptr);
        if (online)
            s.w.GetService<engine::ReachabilityVerifier>()->SetStatus(
                engine::ReachabilityStatus::NetVerified);
        auto* button = engine::CreateUIObject(s.w, "Plus")->AddComponent<engine::Button>();
        s.hw.Step();
        // Drops whatever played during setup, so the count of one belongs to the press alone.
        s.hw.sound().played.clear();
        s.ui->OnPopupShopCoin(button);
        EXPECT_TRUE(button->interactable);
        ASSERT_EQ(s.hw.sound().played.size(), 1u);
        EXPECT_EQ(s.hw.sound().played[0], SoundSFX::ClipName(SFXIndex::ButtonClick));
    }
}

TEST(UIManagerShell, ShopCloseMakesTheRememberedButtonInteractable) {
    ShellWorld s;
    auto* button = engine::CreateUIObject(s.w, "Plus")->AddComponent<engine::Button>();
    s.hw.Step();
    s.ui->OffPopupShopCoin();  // nothing remembered yet
    button->interactable = false;
    s.ui->buttonAddCoin = button;
    s.ui->OffPopupShopCoin();
    EXPECT_TRUE(button->interactable);
}

TEST(UIManagerShell, RewardIconsComeFromTheTableTheOptionChooses) {
    ShellWorld s;
    s.hw.Step();
    s.ui->SpriteRewardItemType = {"coin", "bomb"};
    s.ui->SpriteRewardItemTypeB = {"coinB", "bombB"};
    auto* table = ServerDataTable::Instance();
    // The table is shared, so its flag is restored at the end. EXPECT failures do not leave the
    // test, so the restore is still reached after one.
    bool saved = table->IsSpecialUlvoColorAbled;

    table->IsSpecialUlvoColorAbled = false;
    // Coin reads entry 0 and BonusSimpleBomb entry 1. With two entries in each table, BonusHBomb
    // falls past the end and None before the start, and both must be handled without reading
    // outside.
    EXPECT_EQ(s.ui->GetServerRewardItemTypeSprite(ServerItemIndex::Coin), "coin");
    EXPECT_EQ(s.ui->GetServerRewardItemTypeSprite(ServerItemIndex::BonusSimpleBomb), "bomb");
    table->IsSpecialUlvoColorAbled = true;
    EXPECT_EQ(s.ui->GetServerRewardItemTypeSprite(ServerItemIndex::Coin), "coinB");
    EXPECT_EQ(s.ui->GetServerRewardItemTypeSprite(ServerItemIndex::BonusHBomb), "") << "past the table";
    EXPECT_EQ(s.ui->GetServerRewardItemTypeSprite(ServerItemIndex::None), "") << "before the table";

    // The flag is still true, so table B is the one chosen, and a "filler" result would show that
    // it had been read.
    s.ui->SpriteRewardItemTypeB.assign(40, "filler");
    EXPECT_EQ(s.ui->GetServerRewardItemTypeSprite(ServerItemIndex::SeasonEventCoin), "")
        << "the season coin ignores both tables (no season runs)";
    table->IsSpecialUlvoColorAbled = saved;
}

TEST(UIManagerShell, StoreLinkAndSwitches) {
    ShellWorld s;
    s.hw.Step();
    // Joins the base address and bundle name that ShellWorld put in the settings around a fixed
    // path. The base already ends in a slash, so the join must not add another.
    EXPECT_EQ(UIManager::StoreURL(), "https://store.example/store/apps/details?id=com.example.vren");
    EXPECT_TRUE(s.ui->ABTestTypeA());
    s.ui->SetABUITestType(false);
    EXPECT_TRUE(s.ui->ABTestTypeA()) << "A stays on for the run";
    // Raised first, otherwise the false read below would prove nothing about the setter.
    s.ui->abTestTypePROBA = true;
    s.ui->SetABUITestTypeProb(true);
    EXPECT_FALSE(s.ui->ABTestTypeProbA()) << "the setter clears it whatever it is given";
}

TEST(UIManagerShell, HeartPlusOpensTheHeartShopOnlyInTheLobbyWithNoHeartLeft) {
    struct Case {
        SceneType scene;
        int hearts;
        PopupType want;
    };
    // The second and third rows each change one condition of the first, the scene or the heart
    // count, so each condition is shown to block the shop on its own.
    const Case cases[] = {{SceneType::Lobby, 0, PopupType::PopupShopHeart},
                          {SceneType::Game, 0, PopupType::PopupNone},
                          {SceneType::Lobby, 1, PopupType::PopupNone}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SceneTypeName(c.scene)) + ", hearts " + std::to_string(c.hearts));
        ShellWorld s;
        // The heart shop itself, so that a press that should open nothing is seen to open nothing.
        PopupList::RegisterTemplate(s.w, PopupType::PopupShopHeart, "TestHeartShop", [](engine::World& w) {
            auto* p = PopupLook::Root<Popup>(w, "TestHeartShop");
            p->MainView = PopupLook::Panel(w, p->GetGameObject(), "MainView", {400, 300});
            return p->GetGameObject();
        });
        s.hw.Step();
        // With an argument this sets the number of hearts.
        PlayerDataManager::Instance()->HeartCount(c.hearts);
        s.scenes->CurrentSceneType = c.scene;
        s.ui->OnPressHeartShop();
        // Read with no step after the press, so the type must already be set when the call
        // returns.
        EXPECT_EQ(s.popups()->CurrentPopupType, c.want);
    }
}

}  // namespace

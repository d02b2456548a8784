/*
 * Runs the settings popup, whose home and quit buttons swap by the menu type handed to Open. On
 * activation the sound toggles are filled from the player's options; a toggle press then stores
 * the option, applies it to the sound service, saves it and updates the icon. The support button
 * gathers player and device facts into a SupportData, from which the query and URL helpers build
 * the address that is opened.
 */
#include "lobby/PopupSetting.h"

#include "core/BuildNumber.h"
#include "core/DeploySettings.h"
#include "core/GameConfigValue.h"
#include "core/GlobalSetting.h"
#include "core/IRVManager.h"
#include "core/Language.h"
#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "core/Utils.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Sound.h"
#include "engine/World.h"
#include "engine/http/FormEncoding.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "liveops/AppEventManager.h"
#include "liveops/AppEventTempBox.h"
#include "ui/PopupManager.h"
#include "ui/SoundSFX.h"

namespace {

// Depth-first search below go, which is itself not tested. A child is checked before its own
// subtree and before its later siblings, so with duplicate names the first in that order wins. The
// argument must not be null; the result is null when nothing matches.
engine::GameObject* FindNamed(engine::GameObject* go, const std::string& name) {
    for (const auto& c : go->Children()) {
        if (c->Name() == name) return c.get();
        if (engine::GameObject* f = FindNamed(c.get(), name)) return f;
    }
    return nullptr;
}

// Gives the text for the Market field of the support query; a market without a case here is
// reported as "Unknown".
const char* StoreMarketName(StoreMarket m) {
    switch (m) {
        case StoreMarket::GooglePlay:
            return "GooglePlay";
        case StoreMarket::AppStore:
            return "AppStore";
        case StoreMarket::AmazonStore:
            return "AmazonStore";
        case StoreMarket::OneStore:
            return "OneStore";
        case StoreMarket::Canvas:
            return "Canvas";
        default:
            return "Unknown";
    }
}

}  // namespace

void PopupSetting::SetImageChange(engine::GameObject* obj, bool on) {
    if (!obj) return;
    // The icon may sit at any depth under obj; a toggle without one is left as it is.
    if (engine::GameObject* icon = FindNamed(obj, "icon")) icon->SetActive(on);
}

void PopupSetting::Open(UIOptionButton::OptionMenuType menuType) {
    BaseOpen();
    // Must be set before ShowVersionAndButtons, which reads it to choose between the home and quit
    // buttons.
    type = menuType;
    if (engine::Text* t = deviceID.Get()) t->text = PlayerDataManager::GetDeviceID();
    ShowVersionAndButtons();
    if (engine::GameObject* group = ObjGroupOption.Get()) group->GetTransform()->SetLocalPosition({0, 0, 0});
}

void PopupSetting::OnRefresh() {
    // Replaces the device id that Open put in this label with the player's Uid and a localized
    // hint to tap for copying.
    if (engine::Text* t = deviceID.Get())
        t->text = std::to_string(PlayerDataManager::Instance()->Uid) + " " +
                  LocalizingStringManager::Instance()->GetLangValue("SETTING_TAP_TO_COPY");
    ShowVersionAndButtons();
}

void PopupSetting::ShowVersionAndButtons() {
    if (engine::Text* v = DebugBuildVersion.Get()) {
        if (engine::GameObject* parent = v->GetGameObject()->Parent()) parent->SetActive(true);
        // With AppVersion 1.4.0, build 27 and hash abc123 the label reads "Ver : 1.4.0-27.abc123".
        v->text = "Ver : " + GlobalSetting::ConfigData.AppVersion + "-" + BuildNumber::GetBuildVersion() +
                  "." + BuildNumber::GetGitLashHash();
    }
    // Exactly one of the two buttons is shown: quit for the Game type, home for any other.
    bool game = type == UIOptionButton::OptionMenuType::Game;
    if (engine::GameObject* home = buttonHome.Get()) home->SetActive(!game);
    if (engine::GameObject* quit = buttonQuit.Get()) quit->SetActive(game);
}

void PopupSetting::OnActivated() {
    auto* player = PlayerDataManager::Instance();
    if (engine::Toggle* t = ToggleSoundBGMButton.Get()) {
        // The toggles are inverted: on means muted, so the option is negated here while the icon
        // takes it unchanged. Setting without notify keeps the toggle's change handler from
        // running, which would play a click and save the options again.
        t->SetIsOnWithoutNotify(!player->IsOnSoundBGM);
        SetImageChange(t->GetGameObject(), player->IsOnSoundBGM);
    }
    if (engine::Toggle* t = ToggleSoundEffectButton.Get()) {
        t->SetIsOnWithoutNotify(!player->IsOnSoundEffect);
        SetImageChange(t->GetGameObject(), player->IsOnSoundEffect);
    }
}

void PopupSetting::OnToggleSoundBGMButton(bool changed) {
    SoundSFX::Play(SFXIndex::ButtonClick);
    auto* player = PlayerDataManager::Instance();
    // A toggle that has just been switched on arrives as true and turns the music off, giving
    // volume 0.
    player->IsOnSoundBGM = !changed;
    if (auto* sound = GetWorld().GetService<engine::ISoundPlayer>())
        sound->SetMusicVolume(player->IsOnSoundBGM ? 1.0f : 0.0f);
    player->SaveOptionSound();
    if (engine::Toggle* t = ToggleSoundBGMButton.Get())
        SetImageChange(t->GetGameObject(), player->IsOnSoundBGM);
}

void PopupSetting::OnToggleSoundEffectButton(bool changed) {
    auto* player = PlayerDataManager::Instance();
    player->IsOnSoundEffect = !changed;
    if (auto* sound = GetWorld().GetService<engine::ISoundPlayer>()) {
        // Takes the off flag, so the toggle value passes straight through, unlike the music volume
        // above.
        sound->SetEffectsOff(changed);
        // Cuts effects that are already playing when the player mutes them.
        if (changed) sound->StopAllEffects();
    }
    player->SaveOptionSound();
    // After the switch, so the click is silent when effects were just switched off.
    SoundSFX::Play(SFXIndex::ButtonClick);
    if (engine::Toggle* t = ToggleSoundEffectButton.Get())
        SetImageChange(t->GetGameObject(), player->IsOnSoundEffect);
}

void PopupSetting::OnPressCopyToClipboard() {
    engine::Device& device = engine::Device::Of(GetWorld());
    // The clipboard gets the Uid with its "Uid : " prefix, not the bare number.
    device.SetClipboardText("Uid : " + std::to_string(PlayerDataManager::Instance()->Uid));
    device.ShowToast(LocalizingStringManager::Instance()->GetLangValue("COMMON_SYSTEM_COPY_UID"));
}

const char* PopupSetting::LanguageEnglishName(int systemLanguage) {
    // There is no default case: Other breaks out, and a number that matches no case skips the
    // switch, so both end at "Unknown" below.
    switch (static_cast<SystemLanguage>(systemLanguage)) {
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::Indonesian:
            return "Indonesian";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Arabic:
            return "Arabic";
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::Thai:
            return "Thai";
        case SystemLanguage::Finnish:
            return "Finnish";
        case SystemLanguage::Dutch:
            return "Dutch";
        case SystemLanguage::Turkish:
            return "Turkish";
        case SystemLanguage::Vietnamese:
            return "Vietnamese";
        case SystemLanguage::Ukrainian:
            return "Ukrainian";
        case SystemLanguage::Polish:
            return "Polish";
        case SystemLanguage::Other:
            break;
    }
    return "Unknown";
}

// Text values go through e to be URL-encoded, so an & or = inside a device model cannot split the
// query. Numbers need no encoding and go through n. The result starts with "?", so it has to
// follow a path that has no query yet.
std::string PopupSetting::SupportQuery(const SupportData& d) {
    auto e = [](const std::string& v) { return engine::UrlEncode(v); };
    auto n = [](long long v) { return std::to_string(v); };
    std::string q;
    q += "?access_key=" + e(d.accessKey);
    q += "&secret_key=" + e(d.secretKey);
    // The brand depends on whether the running bundle name equals the configured package id; a
    // mismatch sends "default".
    q += "&brand_key1=" + e(d.bundleName == d.packageId ? "sorvanta" : "default");
    q += "&GameName=" + e(d.productName);
    q += "&Market=" + e(d.market);
    q += "&AppVersion=" + e(d.appVersion);
    // Carries the player's Uid, not the id that GetDeviceID returns.
    q += "&deviceId=" + n(d.uid);
    q += "&deviceModel=" + e(d.deviceModel);
    q += "&systemLanguage=" + e(d.systemLanguage);
    q += "&operatingSystem=" + e(d.operatingSystem);
    q += "&CurrentPlayLevel=" + n(d.currentLevel);
    q += "&CurrentEpisode=" + n(d.currentEpisode);
    q += "&Coin=" + n(d.coin);
    q += "&SoftCoin=" + n(d.softCoin);
    q += std::string("&IsPayUser=") + (d.payUser ? "YES" : "NO");
    q += "&PlayerDaysSinceInstall=" + n(d.daysSinceInstall);
    return q;
}

std::string PopupSetting::SupportURL(const std::string& baseUrl, const SupportData& data) {
    // rfind with position 0 can match only at the start, so this is a case-sensitive prefix test.
    // An empty or non-https base gives an empty string, which OnPressSupport takes as a sign to
    // open nothing.
    if (baseUrl.rfind("https://", 0) != 0) return {};
    // Works on a copy to drop all trailing slashes, so a base ending in "//" and one with no slash
    // give the same URL.
    std::string base = baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + kSupportPath + SupportQuery(data);
}

void PopupSetting::OnPressSupport() {
    engine::World& w = GetWorld();
    const DeploySettings& settings = DeploySettings::Of(w);
    auto* player = PlayerDataManager::Instance();
    engine::Device& device = engine::Device::Of(w);
    SupportData d;
    d.accessKey = settings.Get(kSupportAccessKeyKey);
    d.secretKey = settings.Get(kSupportSecretKeyKey);
    d.bundleName = GameConfigValue::BundleName();
    d.packageId = settings.Get(kSupportPackageIdKey);
    d.productName = kProductName;
    d.market = StoreMarketName(GlobalSetting::storeMarket);
    d.appVersion = GlobalSetting::ConfigData.AppVersion;
    d.uid = player->Uid;
    d.deviceModel = device.Model();
    // The enum travels as an int because LanguageEnglishName takes one and casts it back.
    d.systemLanguage = LanguageEnglishName(static_cast<int>(DeviceLanguage::Of(w)));
    d.operatingSystem = device.OperatingSystem();
    d.currentLevel = player->CurrentLevelNo;
    d.currentEpisode = player->CurrentEpisodeNo;
    d.coin = player->Coin();
    d.softCoin = player->SoftCoin();
    d.payUser = player->IsPayUser();
    // Measured from the stored install time to the device's local time, so it follows the player's
    // clock setting.
    d.daysSinceInstall =
        Utils::GetDurationDay(AppEventManager::m_TempBox.installDateTime, w.Clock().LocalNow());
    std::string url = SupportURL(settings.Get(kSupportBaseUrlKey), d);
    if (!url.empty()) device.OpenURL(url);
}

// Despite its name this asks the device to quit the app; going back to the lobby is the job of
// OnPressGameQuit.
void PopupSetting::OnPressTitle() {
    SoundSFX::Play(SFXIndex::ButtonClick);
    engine::Device::Of(GetWorld()).Quit();
}

void PopupSetting::OnPressGameQuit() {
    SoundSFX::Play(SFXIndex::ButtonClick);
    auto* player = PlayerDataManager::Instance();
    // Leaving a running level costs a heart, charged against the current level before the lobby
    // scene is requested.
    player->DecreaseHeart(player->CurrentLevelNo);
    SceneControlManager::Instance()->LoadScene(SceneType::Lobby, SceneChangeEffect::Curtain);
}

void PopupSetting::OnPressButtonFacebook() {
    SoundSFX::Play(SFXIndex::ButtonClick);
    auto* irv = IRVManager::Instance();
    if (irv && irv->CurrentNetStatus() == engine::ReachabilityStatus::Offline)
        if (Popup* lost = PopupManager::Instance()->Create(PopupType::PopupConnectionLost)) lost->BaseOpen();
}

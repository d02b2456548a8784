#pragma once

#include <string>

#include "engine/Ref.h"
#include "ui/Popup.h"
#include "ui/UIOptionButton.h"

namespace engine {
class GameObject;
class Text;
class Toggle;
}  // namespace engine

// The settings screen: version line, music and effect switches, the player's id with copy, the support
// portal link and a leave button (quit the app in the lobby, give up the level in a game). A popup
// (opened by the bars' settings button) and also the lobby's settings tab page.
class PopupSetting : public Popup {
public:
    // Settings keys (deploy.json) of the support portal.
    static constexpr const char* kSupportBaseUrlKey = "support_portal_base_url";
    static constexpr const char* kSupportAccessKeyKey = "support_portal_access_key";
    static constexpr const char* kSupportSecretKeyKey = "support_portal_secret_key";
    static constexpr const char* kSupportPackageIdKey = "support_portal_package_id";
    static constexpr const char* kSupportPath = "/portals/finder";
    static constexpr const char* kProductName = "Vren";

    engine::Ref<engine::GameObject> buttonHome;
    engine::Ref<engine::GameObject> buttonQuit;
    engine::Ref<engine::Text> DebugBuildVersion;
    engine::Ref<engine::GameObject> ObjGroupOption;
    engine::Ref<engine::Toggle> ToggleSoundBGMButton;
    engine::Ref<engine::Toggle> ToggleSoundEffectButton;
    engine::Ref<engine::Text> deviceID;
    UIOptionButton::OptionMenuType type = UIOptionButton::OptionMenuType::Lobby;

    void Open(UIOptionButton::OptionMenuType menuType);
    // The lobby's tab page: the player's id instead of the device's.
    void OnRefresh();

    void OnToggleSoundBGMButton(bool changed);
    void OnToggleSoundEffectButton(bool changed);
    void OnPressCopyToClipboard();
    void OnPressSupport();
    void OnPressTitle();
    void OnPressGameQuit();
    void OnPressButtonFacebook();
    void OnPressRanking() {}
    void OnPressAchievements() {}
    void OnPressSignInOut() {}
    void OnPressFAQ() {}
    void UpdatePosition() {}

    // Shows or hides the first descendant of obj named "icon".
    static void SetImageChange(engine::GameObject* obj, bool on);

    // What the support link carries.
    struct SupportData {
        std::string accessKey, secretKey, bundleName, packageId, productName, market, appVersion;
        long long uid = 0;
        std::string deviceModel, systemLanguage, operatingSystem;
        int currentLevel = 0, currentEpisode = 0, coin = 0, softCoin = 0;
        bool payUser = false;
        int daysSinceInstall = 0;
    };
    // The query text of the support link: every value percent-encoded.
    static std::string SupportQuery(const SupportData& data);
    // The whole link; empty when the portal address is not an https address.
    static std::string SupportURL(const std::string& baseUrl, const SupportData& data);
    static const char* LanguageEnglishName(int systemLanguage);

    void OnEventClose() override { Popup::OnEventClose(); }

protected:
    void OnActivated() override;

private:
    void ShowVersionAndButtons();
};

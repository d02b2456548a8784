#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/SceneClass.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "liveops/AppEventManager.h"

namespace engine {
class Text;
class World;
}  // namespace engine
class PlayerDataManager;

// Root of the boot scene: loads the configuration, lets the player state store load, fixes the board
// options and the A/B user type, advances the episode when new content allows it, loads the playing
// episode's package, reports the session and asks for the Lobby behind the first-load transition.
class SceneFirstLoad : public SceneClass {
public:
    using SessionStartedAs = AppEventManager::SessionStartedAs;
    struct SessionStart {
        int durationHour = 0;
        SessionStartedAs sessionStartedAs = SessionStartedAs::Relaunched;
        bool operator==(const SessionStart&) const = default;
    };

    // The analytics events the boot reports.
    enum class BootEvent { DailyPlayerStatus, PlayerSessionStart, PlayerADSource, FailedLoadAssetBundle };

    static constexpr const char* KEY_LAST_LOGIN_TIME = "LastLoginTime";
    static constexpr double kOnlineWaitSeconds = 10;
    // A bundle manager that never reports itself initialised counts as a failed download after this.
    static constexpr double BundleManagerInitTimeoutSeconds = 30;

    engine::Ref<engine::GameObject> objLoading;
    engine::Ref<engine::Text> txtDownload;
    engine::Ref<engine::GameObject> objCharacter;
    bool forceTestType = true;
    int totalNetworkCnt = 0;
    int currentNetworkCnt = 0;
    int retryCount = 0;

    // The session-start event the boot sends: none when the last session ended (or, without an end,
    // started) less than sessionTimeMinute minutes ago. Texts are the store's session texts.
    static std::optional<SessionStart> ChooseSessionStart(bool isFirstAppInstall, const std::string& endText,
                                                          const std::string& startText,
                                                          const engine::DateTime& localNow,
                                                          int sessionTimeMinute);

    // Steps shared with the title scene: the daily status check with the stored login time, and the
    // session-start and ad-source events.
    static void CheckDailyLogin(engine::World& world);
    static void SendSessionEvents(engine::World& world);
    // The one place the boot reports to analytics.
    static void SendAppEvent(BootEvent event, int first = 0, int second = 0);

    // Join operations that nothing calls; each counts one start step.
    void CheckMobileVersion() { JoinStep(); }
    void CheckNetworkLoad() { JoinStep(); }
    void WaitMobileVersion() { JoinStep(); }
    void WaitAbtestUser() { JoinStep(); }

    void SetUserBoardType(const std::string& value, bool isForce);
    void SetUserBlockOption();

protected:
    void OnStarted() override;
    void OnDisposed() override;

private:
    void OnPlayerDataLoadComplete();
    void WaitNetworkRegister();
    void CheckAbTestVersion();
    void JoinStep();
    void NextSceneLoad();
    engine::Routine CheckingAssets();
    engine::Routine downloadAssetBundle();
    engine::Routine loadStreamingAssetBundle();
    void OpenConnectionLost();
    void CheckNextScene();
    void MoveCharacter();
    void Unsubscribe();

    engine::Ref<PlayerDataManager> subscribedStore_;
    engine::Event<>::Id subscription_ = 0;
};

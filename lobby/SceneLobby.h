#pragma once

#include <memory>
#include <string>
#include <vector>

#include "buildup/EpisodeTypes.h"
#include "core/SceneClass.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "liveops/ControllerFirstLobby.h"
#include "lobby/BaseLobbyIcon.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class ScrollRect;
class Text;
class Transform;
class TweenAnimation;
class VerticalLayoutGroup;
}  // namespace engine
namespace QelBuildUp {
class UIIconSelectMenu;
}  // namespace QelBuildUp
class Popup;
class PopupSetting;
class ScrollManager;
class ServerDailyMission;
class UIBottomMenu;
class UserLocalDailyMission;

// Root of the Lobby scene, the hub between levels: at start it brings the level into range and starts
// the music and the idle timer; shown, it loads the playing episode, flies in the last clear's soft
// coins and runs the arrival checks. Its buttons open the level start, the episode list and the task
// page; it pages through five tabs and reacts to the build events of the home build-up.
class SceneLobby : public SceneClass {
public:
    enum class eLobbyTransformPosition : int { Top = 0, Left = 1, Right = 2, Bottom = 3 };
    // A widget that slides off screen during builds.
    struct TransformPositionItem {
        eLobbyTransformPosition tpos = eLobbyTransformPosition::Top;
        engine::Ref<engine::Transform> tr;
        engine::Vector3 origionPos{};
    };
    struct LobbyObjectItem {
        int id = 0;
        engine::Ref<engine::GameObject> obj;
    };

    static constexpr float kSlideDistance = 600;
    static constexpr double kEpisodeLoadTimeoutSeconds = 30;
    static constexpr float kSlideOutSeconds = 0.5f;
    static constexpr float kSlideBackSeconds = 0.7f;

    // Set for the first lobby visit of the process only.
    inline static bool firstLobby = true;

    // Widgets.
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Image> ImageTavimorCrossPromotionButtonIcon;
    engine::Ref<engine::Camera> currentCamera;
    // The camera the episode's room is seen through.
    engine::Ref<engine::Camera> episodeCamera;
    std::vector<engine::Ref<Qel::BaseLobbyIcon>> icons;
    std::vector<TransformPositionItem> listPosition;
    engine::Ref<engine::Transform> trRewardPoint;
    engine::Ref<engine::GameObject> objUnTask;
    engine::Ref<engine::Text> txtTaskCount;
    engine::Ref<engine::GameObject> objAlertTask;
    engine::Ref<engine::GameObject> objNewEpisodeAlert;
    engine::Ref<engine::GameObject> objTaskTutorial;
    engine::Ref<engine::GameObject> objLevel;
    engine::Ref<engine::GameObject> objTask;
    // Daily mission widgets.
    engine::Ref<engine::GameObject> missionItem;
    engine::Ref<engine::GameObject> missionCommingSoon;
    engine::Ref<engine::GameObject> objDailyMissionBlocker;
    engine::Ref<engine::Transform> trDailyMission;
    engine::Ref<engine::Transform> trDailyMissionCollect;
    engine::Ref<engine::Transform> trDailyMissionReward;
    engine::Ref<engine::Canvas> cvDailyMission;
    // Layout.
    engine::Ref<engine::VerticalLayoutGroup> vlGroup;
    engine::Ref<engine::VerticalLayoutGroup> vRGroup;
    engine::Ref<UIBottomMenu> bottomMenu;
    engine::Ref<ScrollManager> scManager;
    engine::Ref<QelBuildUp::UIIconSelectMenu> selectMenu;
    engine::Ref<Popup> tabEpisode;
    engine::Ref<Popup> tabCoin;
    engine::Ref<PopupSetting> tabSetting;
    engine::Ref<engine::ScrollRect> scrollrect;
    std::vector<LobbyObjectItem> listlobbyItems;
    int DEFALUT_VERTICAL_LEFT_ICON_POSITION_Y = 0;
    int EVENT_VERTICAL_LEFT_ICON_POSITION_Y = 130;
    std::vector<engine::Ref<engine::GameObject>> listObj;
    // State.
    int bottomNaviId = 2;
    bool isAbleClick = false;
    bool isPlayTutorial = false;
    bool isPlayStartButtonTutorial = false;
    bool isFirstGameStart = false;
    float noPointDownTime = 0;
    float limitPointDownTime = 10;
    bool isPressEmphasis = false;
    // Made at every lobby start: switches the timed events by their windows.
    std::unique_ptr<ControllerFirstLobby> controllerFirstLobby;
    // Meant for the daily-mission widget; nothing assigns them yet.
    ServerDailyMission* sMission = nullptr;
    UserLocalDailyMission* lMission = nullptr;

    engine::Camera* LobbyCamera() const;
    engine::Camera* SceneCamera() const override { return LobbyCamera(); }
    bool IsPlayTutorial() const { return isPlayTutorial || isAbleClick || isPlayStartButtonTutorial; }
    int BottomNaviId() const { return bottomNaviId; }
    engine::Transform* GetTrDailyMission() const;
    bool IsClickAbled() const { return isAbleClick && !isPlayTutorial && !isPlayStartButtonTutorial; }

    engine::Routine OnSceneShow() override;
    void OnSceneHideStart() override;
    void OnSceneHideEnd() override {}
    // A press anywhere on the lobby restarts the idle count.
    void OnPointerDown() { noPointDownTime = 0; }

    // Buttons.
    void OnPressPlay();
    void OnPressEpisode();
    void OnPressTask(bool callFlag);
    void OnPressDailyMission();
    void OnPressIcon(Qel::BaseLobbyIcon::eLobbyIconType type);
    void OnPressDailyBonus() {}
    void OnClosePlay() {}

    // Build events of the home build-up, by their numbers.
    void OnBuildUpEvent(int type);
    void AddToBuildUpEvent();
    void RemoveBuildUpEvent();

    // Pager and tab bar.
    void OnChangeScrollIndex(int page);
    void OnChangeBottom(int tab);
    void AddToEvent();
    void RemoveToEvent();
    void ChangeLockScroll(bool unlocked);

    // Arrival.
    void CompleteReward();
    void CheckForceUpdate();
    void CheckNewEpisode();
    void CheckOpenPopup();
    void ShowRatingPopup();
    void CheckAlertTask();
    void CheckEventPopup();
    // The timed events at this lobby start; on the first one of the run a fresh daily mission takes
    // the configured mission type.
    void CheckEvent();

    void CheckSelectIcon(bool show);
    void HideTransformPosition(bool hide);
    void DrawNextLevel();
    // Opens the object's story dialog with the callback when it has one, else runs the callback.
    void CheckDialog(int objectId, std::function<void()> callback, bool hide);

    void CheckTutorialLobby() { isPlayTutorial = true; }
    void StartCollectEvent();
    void EndCollectEvent();
    void SyncCoinEffect();
    void ChangeNextDailyMission();
    void CheatUpdateCoin();
    void CheatUpdateDailyMission();
    void ChangeAbledClick(bool value) { isAbleClick = value; }
    void ShowDailyBonus() {}
    void ShowStarterPack() {}

    // The playing episode's preference keys.
    static std::string EpisodeKey(const char* suffix);

    // The object the variant chooser was opened for.
    int selectMenuObjectId = 0;

protected:
    void OnStarted() override { Start(); }
    void OnDisposed() override;
    virtual void Start();
    // Shared by both roots' start.
    void StartCommon(bool full);

    engine::Routine CoroutineRewardCoin();
    engine::Routine CheckLobbyIconTime();
    engine::Routine IconTick();
    engine::Routine CheckEpisodeComplete();

private:
    void SlideOut(TransformPositionItem& item);
    void SlideBack(TransformPositionItem& item);
    // The playing episode's progress in percent.
    int EpisodeProgress() const;

    engine::Event<QelBuildUp::eBuildEventType>::Id buildUpListener_ = 0;
    engine::Event<int>::Id scrollListener_ = 0;
    engine::Event<int>::Id bottomListener_ = 0;
    std::vector<engine::Event<Qel::BaseLobbyIcon::eLobbyIconType>::Id> iconListeners_;
};

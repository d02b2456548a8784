/*
 * Declares the component behind a pooled reward popup: the state it holds, the animator states it
 * names and the coroutines that run it. Activation and a fresh spawn share one entry point,
 * OnSpawned. The object tree and the references into it are filled by BuildDailyMissionBox, while
 * the rewards arrive later as the argument of CoroutineDailyMissionBoxGet.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/ServerItemIndex.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "liveops/ServerDailyMission.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The reward box of a finished daily mission: it opens on a tap, spreads up to eight reward slots,
// pays them and fades away.
class DailyMissionBoxGet : public engine::Component {
public:
    // BuildDailyMissionBox fills this by position (id, count, object, image, text), so a change in
    // field order must be made there too.
    struct EpisodeCompleteItem {
        ServerItemIndex id = ServerItemIndex::None;
        int cnt = 0;
        engine::Ref<engine::GameObject> objTarget;
        engine::Ref<engine::Image> img;
        engine::Ref<engine::Text> txtCnt;
    };

    // BuildDailyMissionBox registers the animator's states from these four constants, which keeps
    // the names played and the names registered the same.
    static constexpr const char* kOpenState = "UIPopupEpisodeCompleteReward_Open";
    static constexpr const char* kIdleState = "UIPopupEpisodeCompleteReward_Idle";
    static constexpr const char* kRewardState = "UIPopupEpisodeCompleteReward_Reward";
    static constexpr const char* kRewardIdleState = "UIPopupEpisodeCompleteReward_Reward_Idle";

    engine::Vector2 DefaultPosition{-5, -300};
    std::map<int, std::vector<engine::Vector2>> PlacePosition = DefaultPlacePositions();
    std::vector<EpisodeCompleteItem> listItem;
    engine::Ref<engine::CanvasGroup> cg;
    engine::Ref<engine::Text> txtTapToOpen;
    engine::Ref<engine::Animator> animReward;
    engine::Ref<engine::GameObject> objDimd;
    engine::Ref<engine::GameObject> objEffect;
    bool isPreeAbled = false;
    int activeCnt = 0;
    std::vector<ServerDailyMission::Reward> listReward;
    bool isCompleteReward = false;

    static std::map<int, std::vector<engine::Vector2>> DefaultPlacePositions();

    // Taken from the pool again.
    void OnSpawned();
    // The list comes by value because a coroutine keeps its parameters in its own frame; a
    // reference could dangle once the caller's list is gone.
    engine::Routine CoroutineDailyMissionBoxGet(std::vector<ServerDailyMission::Reward> rewards);
    void OnPressAcceptReward();
    void OnEventClose() { isCompleteReward = true; }
    void CheckAnimEnd(const std::string& state, std::function<void()> next);

protected:
    void OnActivated() override { OnSpawned(); }
    void OnStarted() override;

private:
    engine::Routine CheckPlayAniAndCallback(std::string state, std::function<void()> next);
    engine::Routine OpenRoutine();
};

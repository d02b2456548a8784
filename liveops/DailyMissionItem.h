#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "liveops/ServerDailyMission.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The lobby's daily-mission widget: what to collect, a progress gauge, the mission's reward icons and
// the time left.
class DailyMissionItem : public engine::Component {
public:
    struct MissionIconItem {
        int min = 0;  // shown for reward counts from min (included) ...
        int max = 0;  // ... to max (excluded)
        engine::Ref<engine::GameObject> obj;
        engine::Ref<engine::Image> rewardImage;
        engine::Ref<engine::Text> txtCount;
    };
    using Rewards = std::vector<ServerDailyMission::Reward>;

    engine::Ref<engine::Image> imgGauge;
    engine::Ref<engine::Text> txtPercent;
    engine::Ref<engine::Image> imgCollect;
    engine::Ref<engine::GameObject> objCompleteReward;
    engine::Ref<engine::GameObject> objCurrentReward;
    engine::Ref<engine::GameObject> objFxDailyMission;
    engine::Ref<engine::Text> txtTimer;
    std::vector<MissionIconItem> listIcon;
    std::vector<MissionIconItem> listCompleteIcon;

    static constexpr const char* kRewardState = "FX_DailyMission_Reward";
    static constexpr const char* kChangeState = "FX_DailyMission_Reward_Change";

    void Set(const std::string& collectIcion, int current, int max, const Rewards& rewards, bool isComplete);
    void Set(const std::string& collectIcion, int percent, const Rewards& rewards);
    void SetActionProgress(float percent, float time);
    void SetActionProgress(int current, int max, float time);
    // 0 the current reward, 1 the completed one, anything else neither.
    void ChangeViewReward(int isView);
    void GetReward();
    void GetMission();
    void SetAlert();
    void Tick(const std::string& remainTime);

    // Minutes-based kinds write their count followed by "m".
    static std::string RewardCountText(ServerItemIndex id, int count);

private:
    void SetIcons(std::vector<MissionIconItem>& icons, const Rewards& rewards);
    engine::Routine AlertRoutine();
};

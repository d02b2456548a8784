#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The three-step achievement gauge of party time: a fill, the reward of the step reached and "step/3".
class PopupItemWinningStreak : public engine::Component {
public:
    struct WinningStreakRewardItem {
        int step = 0;
        engine::Ref<engine::GameObject> obj;
    };
    engine::Ref<engine::Image> imageGauge;
    std::vector<WinningStreakRewardItem> listItem;
    engine::Ref<engine::Text> txtBoosterCount;
    engine::Ref<engine::GameObject> objChangeReward;

    void Set(int defaultValue);
    void Set(int endValue, bool isMotion);
    void ChangeItem(int step);
    void ChangeBoosterCount(int step);
    void ChangeEffItem(bool isShow);
};

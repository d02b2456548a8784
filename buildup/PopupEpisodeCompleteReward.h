#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ServerItemIndex.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/Popup.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class World;
}  // namespace engine

namespace QelBuildUp {

// The episode's reward: a closed chest that opens on a tap, spreads the reward items, pays them and
// marks the episode as ended, then announces the next episode.
class PopupEpisodeCompleteReward : public Popup {
public:
    struct EpisodeCompleteItem {
        ServerItemIndex id = ServerItemIndex::None;
        int cnt = 0;
        engine::Ref<engine::GameObject> objTarget;
        engine::Ref<engine::Image> img;
        engine::Ref<engine::Text> txtCnt;
    };

    static constexpr const char* kOpenState = "UIPopupEpisodeCompleteReward_Open";
    static constexpr const char* kIdleState = "UIPopupEpisodeCompleteReward_Idle";
    static constexpr const char* kRewardState = "UIPopupEpisodeCompleteReward_Reward";

    engine::Vector2 DefaultPosition{-5, -300};
    std::map<int, std::vector<engine::Vector2>> PlacePosition = MakePlacePosition();
    std::vector<EpisodeCompleteItem> listItem;
    engine::Ref<engine::CanvasGroup> cg;
    engine::Ref<engine::Text> txtTapToOpen;
    engine::Ref<engine::Animator> animReward;
    engine::Ref<engine::GameObject> objDimd;
    bool isPreeAbled = false;
    int activeCnt = 0;

    // Item positions by the number of items shown, in item order.
    static std::map<int, std::vector<engine::Vector2>> MakePlacePosition();

    void SetDefaultPosition();
    void SetRewardPage();
    void CheckAnimEnd(const std::string& state, std::function<void()> next);
    void CallbackCompleteOpen();
    void OnPressAcceptReward();

    static void RegisterTemplate(engine::World& world);

protected:
    void OnStarted() override;

private:
    engine::Routine CheckPlayAniAndCallback(std::string state, std::function<void()> next);
    engine::Routine CoroutineShowEffect();
    engine::Routine CoroutineDelayClose();
    void GrantReward();
};

}  // namespace QelBuildUp

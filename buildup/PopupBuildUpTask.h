#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/Popup.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
class Transform;
class World;
}  // namespace engine

namespace QelBuildUp {

class EpisodePrefabData;
class TaskListItem;

// The task page: the offered objects of the playing episode, bought for soft coins, and the acceptance of
// a paid object when the page reopens after its build.
class PopupBuildUpTask : public Popup {
public:
    static constexpr const char* kRowTemplateA = "TaskListA";
    static constexpr const char* kRowTemplate = "TaskList";

    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Image> imgProgress;
    engine::Ref<engine::Text> txtProgress;
    engine::Ref<engine::Transform> trTaskParent;
    engine::Ref<engine::CanvasGroup> canvasGp;
    float defaultAlpha = 1;
    engine::Vector2 DistanceY_A{0, 140};
    engine::Vector2 DistanceY{0, 140};
    engine::Vector2 StartPosition_A{295, -70};
    engine::Vector2 StartPosition{285, -70};
    std::vector<engine::Ref<TaskListItem>> listTask;
    bool IsBuildUpEffectUsed = false;
    bool isTutorial = false;
    bool isDialog = false;

    void OnEventClose() override;
    void EventOnPressTask(int pressId);
    void OnPressRewardItem();
    void CallbackEpisodeComplete();
    void CheckTutorial() { isTutorial = false; }
    void CheckDialog(int id, std::function<void()> callback, bool isHide);
    void ForcePrevData(int prevId);
    TaskListItem* RemoveListItemIndexByPop();
    TaskListItem* GetListItem(int id) const;
    void OnEpisodeCompleteReward() {}
    void CheckFinish();

    // Row i's local place under the row parent.
    engine::Vector3 GetStartPosition(int i) const;
    // Where a new row first appears: under the last row, or at the first place of an empty list.
    engine::Vector3 GetNewPosition() const;
    void MotionOrigionPosition(bool isMotion);
    // The label counts from its current number (none: 0) to target as "{0}%".
    static void TweenTargetValue(engine::Text* label, float target, float duration);

    static void RegisterTemplates(engine::World& world);

protected:
    void OnStarted() override;

private:
    void FillList();
    void ShowProgress(int percent);
    TaskListItem* SpawnRow(const EpisodePrefabData& data, int position, bool asNew);
    void ReturnRow(TaskListItem* row, float delay);
    std::vector<TaskListItem*> GetNewProbObjectOrNull();
    TaskListItem* TakeRow(int id);
    engine::Routine UsedSoftCoinEffect(int index, int price, int defaultVariant);
    engine::Routine AcceptTaskReward(int pendingId);
    engine::Routine ReturnTaskPage();
    void SendBuildReport(int index);
};

}  // namespace QelBuildUp

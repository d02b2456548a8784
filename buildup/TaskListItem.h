#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace QelBuildUp {

// One row of the task page: an offered object's icon, name and price. Rows are pooled in "BuildUpPool".
class TaskListItem : public engine::Component {
public:
    using EventTask = engine::Event<int>;

    static constexpr const char* kIdleState = "FXA_Task_Idle";
    static constexpr const char* kCompleteState = "FXA_TaskList";

    EventTask OnPressTask;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtDesc;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::GameObject> objTask;
    engine::Ref<engine::Animator> animator;
    // Shown over the row while its completion plays.
    engine::Ref<engine::GameObject> objDone;
    int Id = 0;

    void Initlize(int id, const std::string& sprite, const std::string& desc, int price);
    // The pool hands the row out again.
    void OnSpawned();
    void OnPressTaskButton();
    engine::Transform* GetCoinPosition() const;
    void PlayCompleteMotion(std::function<void()> callback);
    void MotionCreate(float delay);
    void MotionHit(float duration, int count, float delay);
    void MotionComplete(std::function<void(int)> callback);
    void MotionCompleteVlog();

private:
    engine::Routine HitRoutine(float duration, int count, float delay);
};

}  // namespace QelBuildUp

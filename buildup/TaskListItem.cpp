/*
 * Fills a pooled task row, reports presses on it and plays its motions. Initlize writes the
 * content, OnSpawned resets what earlier motions left on the inner objects, and the motion methods
 * start tweens that go on after the call returns.
 */
#include "buildup/TaskListItem.h"

#include <utility>

#include "core/LocalizingStringManager.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/PopupTextLabel.h"

namespace QelBuildUp {

void TaskListItem::Initlize(int id, const std::string& sprite, const std::string& desc, int price) {
    Id = id;
    if (engine::Image* icon = imgIcon.Get()) icon->sprite = sprite;
    if (engine::Text* t = txtDesc.Get()) {
        if (auto* texts = LocalizingStringManager::Instance()) texts->SetFont(PopupTextLabel(t));
        t->text = desc;
    }
    if (engine::Text* t = txtPrice.Get()) t->text = std::to_string(price);
}

// MotionHit and MotionCompleteVlog leave objTask at scale 0, so a reused row would stay invisible
// without this reset. MotionComplete shrinks the row itself instead, which MotionCreate grows
// back.
void TaskListItem::OnSpawned() {
    if (engine::GameObject* task = objTask.Get()) task->GetTransform()->SetLocalScale({1, 1, 1});
    if (engine::GameObject* done = objDone.Get()) done->SetActive(false);
    if (engine::Animator* a = animator.Get()) a->Play(kIdleState);
}

void TaskListItem::OnPressTaskButton() {
    if (!OnPressTask.Empty()) OnPressTask.Invoke(Id);
}

engine::Transform* TaskListItem::GetCoinPosition() const {
    engine::Text* t = txtPrice.Get();
    return t ? t->GetGameObject()->GetTransform() : nullptr;
}

void TaskListItem::PlayCompleteMotion(std::function<void()>) {
    if (engine::Animator* a = animator.Get()) {
        a->SetEnabled(true);
        a->Play(kCompleteState);
    }
    // The animator keeps the state only; the row poses its completion itself: a check over the price.
    if (engine::GameObject* done = objDone.Get()) {
        done->SetActive(true);
        done->GetTransform()->SetLocalScale({0.3f, 0.3f, 1});
        // OutBack overshoots, so the check swells slightly past full size before it settles at 1.
        engine::Tweens::Scale(done->GetTransform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    }
}

// Tweens from the row's current scale, so the growth shows only if the row was shrunk beforehand.
void TaskListItem::MotionCreate(float delay) {
    engine::Tweens::Scale(GetGameObject()->GetTransform(), 1.0f, 0.3f).SetDelay(delay);
}

void TaskListItem::MotionHit(float duration, int count, float delay) {
    StartRoutine(HitRoutine(duration, count, delay));
}

engine::Routine TaskListItem::HitRoutine(float duration, int count, float delay) {
    co_await engine::WaitSeconds(duration);
    co_await engine::WaitSeconds(count * delay);
    co_await engine::WaitSeconds(0.15);
    if (engine::GameObject* task = objTask.Get()) engine::Tweens::Scale(task->GetTransform(), 0.0f, 0.2f);
}

void TaskListItem::MotionComplete(std::function<void(int)> callback) {
    // Copied now, so the callback reports this task even if the pooled row gets another Id before
    // the tween ends.
    int id = Id;
    engine::Tweens::Scale(GetGameObject()->GetTransform(), 0.0f, 0.3f).OnComplete([callback, id] {
        if (callback) callback(id);
    });
}

void TaskListItem::MotionCompleteVlog() {
    if (engine::GameObject* task = objTask.Get()) engine::Tweens::Scale(task->GetTransform(), 0.0f, 0.3f);
}

}  // namespace QelBuildUp

/*
 * Shows the soft coin balance and can animate it in two ways: a smooth tween to the stored
 * balance, or a count in fixed steps to a target given by the caller. The late-frame refresh
 * writes the balance whenever the hold flag is clear, so either animation needs the flag set to
 * remain visible.
 */
#include "ui/UpdateSoftCoin.h"

#include "core/PlayerDataManager.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/UpdateCurrencyText.h"

void UpdateSoftCoin::OnStarted() {
    text = GetGameObject()->GetComponent<engine::Text>();
}

void UpdateSoftCoin::OnLateFrame() {
    engine::Text* label = text.Get();
    if (!label || UIManager::holdOnUpdateSoftCoin) return;
    if (auto* store = PlayerDataManager::Instance())
        label->text = Utils::GetCurrencyNumberString(store->SoftCoin());
}

void UpdateSoftCoin::TweenTargetValue(int, float duration, float delay) {
    auto* store = PlayerDataManager::Instance();
    if (!store) return;
    engine::Ease ease = engine::Ease::InCubic;
    UpdateCurrencyText::TweenToBalance(text.Get(), store->SoftCoin(), duration, delay, &ease);
}

void UpdateSoftCoin::TweenTargetValueStep(int targetValue, int step, float delay) {
    // Comes before the active check, so an earlier count ends even when no new one can start.
    StopAllRoutines();
    if (!IsActiveAndEnabled()) return;
    StartRoutine(StepRoutine(targetValue, step, delay));
}

engine::Routine UpdateSoftCoin::StepRoutine(int targetValue, int step, float delay) {
    engine::Text* label = text.Get();
    // Counts on from the number shown, or from 0 without a label.
    long long running = label ? UpdateCurrencyText::ParseShownNumber(label->text) : 0;
    // A step of 0 would never get there: the count ends at once on the target.
    if (step == 0 && running != targetValue) {
        if (label) label->text = Utils::GetCurrencyNumberString(static_cast<std::int64_t>(targetValue));
        co_return;
    }
    while (running != targetValue) {
        // The wait comes before each step, the first included; a delay of 0 or less means one step
        // per frame.
        if (delay > 0)
            co_await engine::WaitSeconds(delay);
        else
            co_await engine::NextFrame{};
        // Computed in 64 bits because the distance between two ints can exceed the int range.
        long long left = static_cast<long long>(targetValue) - running;
        // A step that would pass the target, or leads away from it, lands on the target so the count ends.
        bool towards = (left > 0 && step > 0) || (left < 0 && step < 0);
        // From 100 to 130 in steps of 12 the label shows 112, 124, then 130, as only 6 are left.
        // With step -12 it goes to 130 after one wait.
        if (towards && (left > 0 ? step <= left : step >= left))
            running += step;
        else
            running = targetValue;
        // Looked up again because the label may have gone during the wait.
        if (auto* t = text.Get())
            t->text = Utils::GetCurrencyNumberString(static_cast<std::int64_t>(running));
    }
}

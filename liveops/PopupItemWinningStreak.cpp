/*
 * Drives a small step gauge: a bar that fills by step over goal count, a reward object for the
 * step reached and a label with both numbers. The immediate Set changes them at once, while the
 * animated one lets the bar arrive first and updates the rest on completion.
 */
#include "liveops/PopupItemWinningStreak.h"

#include <string>

#include "core/LocalizingStringManager.h"
#include "engine/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/ServerDataPartyTime.h"
#include "ui/PopupTextLabel.h"

namespace {
// Float, so that step 2 of 3 fills 0.67; integer division would give 0.
constexpr float kSteps = static_cast<float>(ServerDataPartyTime::MAXACHIEVEMENTGOALCOUNT);
}

void PopupItemWinningStreak::Set(int defaultValue) {
    if (engine::Image* g = imageGauge.Get()) g->SetFillAmount(static_cast<float>(defaultValue) / kSteps);
    ChangeItem(defaultValue);
    ChangeEffItem(false);
}

void PopupItemWinningStreak::Set(int endValue, bool isMotion) {
    engine::Image* g = imageGauge.Get();
    if (!isMotion || !g) {
        Set(endValue);
        ChangeEffItem(false);
        return;
    }
    // The component can go away during the 0.2 second tween, so the callback holds a Ref and tests
    // it.
    engine::UiTweens::Fill(g, static_cast<float>(endValue) / kSteps, 0.2f)
        .OnComplete([self = engine::Ref<PopupItemWinningStreak>(this), endValue] {
            if (!self) return;
            self->ChangeItem(endValue);
            self->ChangeEffItem(true);
        });
}

void PopupItemWinningStreak::ChangeItem(int step) {
    // Hides every item whose step differs, so a step with no entry leaves none showing.
    for (auto& item : listItem)
        if (engine::GameObject* go = item.obj.Get()) go->SetActive(item.step == step);
    ChangeBoosterCount(step);
}

void PopupItemWinningStreak::ChangeBoosterCount(int step) {
    engine::Text* label = txtBoosterCount.Get();
    if (!label) return;
    if (auto* texts = LocalizingStringManager::Instance()) texts->SetFont(PopupTextLabel(label));
    label->text = std::to_string(step) + "/" + std::to_string(ServerDataPartyTime::MAXACHIEVEMENTGOALCOUNT);
}

void PopupItemWinningStreak::ChangeEffItem(bool isShow) {
    if (engine::GameObject* go = objChangeReward.Get()) go->SetActive(isShow);
}

/*
 * Runs the veil's fades as a small state machine: FadeIn and FadeOut only set the state, clock and
 * callback, and OnFrame moves the alpha on by each frame's delta time. Both fades share one state
 * and one clock, so starting one cuts off the other, whose callback then does not run.
 */
#include "core/UIModalLoading.h"

#include <algorithm>

#include "engine/World.h"

void UIModalLoading::SetAlpha(float a) {
    if (auto* g = PanelObject.Get()) g->alpha = a;
}

void UIModalLoading::FadeIn(std::function<void()> onEventFadeInEnd) {
    fadeDeltaTime = 0;
    SetAlpha(0);
    OnCompleteFadeIn = std::move(onEventFadeInEnd);
    CurFadeState = FadeState::FadeIn;
    GetGameObject()->SetActive(true);
}

void UIModalLoading::FadeOut(std::function<void()> onEventFadeOutEnd) {
    fadeDeltaTime = 0;
    SetAlpha(1);
    OnCompleteFadeOut = std::move(onEventFadeOutEnd);
    CurFadeState = FadeState::FadeOut;
}

void UIModalLoading::OnFrame() {
    float dt = GetWorld().GetTime().deltaTime;
    switch (CurFadeState) {
        case FadeState::FadeIn: {
            // The clamp makes the last quotient exactly 1, which the equality test below relies
            // on: 0.39 s plus a 0.02 s frame counts as 0.4 s.
            fadeDeltaTime = std::min(FadeInTimes, fadeDeltaTime + dt);
            float alpha = fadeDeltaTime / FadeInTimes;
            SetAlpha(alpha);
            if (alpha == 1) {
                CurFadeState = FadeState::None;
                // Copied first: the callback may start a new fade and replace it.
                auto cb = OnCompleteFadeIn;
                if (cb) cb();
            }
            break;
        }
        case FadeState::FadeOut: {
            fadeDeltaTime = std::min(FadeOutTimes, fadeDeltaTime + dt);
            float alpha = 1 - fadeDeltaTime / FadeOutTimes;
            SetAlpha(alpha);
            if (alpha == 0) {
                GetGameObject()->SetActive(false);
                // Cleared before the callback runs, so a fade started from the callback is not
                // overwritten.
                CurFadeState = FadeState::None;
                auto cb = OnCompleteFadeOut;
                if (cb) cb();
            }
            break;
        }
        case FadeState::None:
            break;
    }
}

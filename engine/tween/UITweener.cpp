/*
 * Advances a clamped factor frame by frame: Start resets it and begins play, OnFrame waits out the
 * delay and then adds dt / duration, and Sample passes the result to the subclass.
 */
#include "engine/tween/UITweener.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

void UITweener::ResetToBeginning() {
    factor_ = 0;
    waited_ = 0;
}

void UITweener::PlayForward() {
    playing_ = true;
    SetEnabled(true);
}

void UITweener::Sample(float factor, bool isFinished) {
    factor_ = std::clamp(factor, 0.0f, 1.0f);
    OnUpdate(factor_, isFinished || factor_ >= 1);
}

void UITweener::Start(float seconds) {
    duration = seconds;
    ResetToBeginning();
    if (duration <= 0) {
        Sample(1, true);
        playing_ = false;
        SetEnabled(false);
        return;
    }
    PlayForward();
}

void UITweener::OnActivated() {
    ResetToBeginning();
    playing_ = true;
}

void UITweener::OnFrame() {
    if (!playing_) return;
    const Time& t = GetWorld().GetTime();
    float dt = ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime;
    // Time beyond the delay is not carried over: with a delay of 0.1 and frames of 0.06, two
    // frames only wait and the third moves the factor.
    if (waited_ < delay) {
        waited_ += dt;
        return;
    }
    float next = duration > 0 ? factor_ + dt / duration : 1;
    if (next >= 1) {
        Sample(1, true);
        playing_ = false;
        SetEnabled(false);
        return;
    }
    Sample(next, false);
}

}  // namespace engine

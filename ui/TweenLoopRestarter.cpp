/*
 * Restarts the object's TweenAnimation in an endless routine, which ends at once when there is
 * none at start.
 */
#include "ui/TweenLoopRestarter.h"

#include "engine/tween/TweenAnimation.h"

void TweenLoopRestarter::OnStarted() {
    StartRoutine(Loop());
}

engine::Routine TweenLoopRestarter::Loop() {
    if (!GetComponent<engine::TweenAnimation>()) co_return;
    while (true) {
        // Read anew each round, so a changed delay counts from the next wait.
        co_await engine::WaitSeconds(delay);
        if (auto* animation = GetComponent<engine::TweenAnimation>()) animation->Restart();
    }
}

#pragma once

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

// Ticks the scroll sound while a scroll view moves: the faster it scrolls, the more often.
class PlayScrollSound : public engine::Component {
public:
    // The scroll view's vertical velocity (units a second), read on every tick; the owner of the scroll
    // view sets it. Unset reads as standing still.
    std::function<float()> scrollVelocity;
    // The tick interval is speed / |velocity| seconds.
    std::int32_t speed = 100;

    // The scroll view's begin-drag event: restarts the ticking.
    void OnBeginDrag();

private:
    engine::Routine Ticking();

    engine::RoutineHandle curCoroutine;
};

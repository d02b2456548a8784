#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

// Restarts the tween animation on its own object every `delay` seconds, so a one-shot flourish repeats.
class TweenLoopRestarter : public engine::Component {
public:
    float delay = 1;

protected:
    void OnStarted() override;

private:
    engine::Routine Loop();
};

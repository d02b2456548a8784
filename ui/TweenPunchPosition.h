#pragma once

#include "ui/PunchTweener.h"

// Punches an object's position (its world position with worldSpace, else its local one).
class TweenPunchPosition : public PunchTweener {
public:
    bool worldSpace = false;

    engine::Vector3 value() const override;
    void value(engine::Vector3 v) override;

    static TweenPunchPosition* Begin(engine::GameObject* go, float duration, engine::Vector3 target) {
        return BeginOn<TweenPunchPosition>(go, duration, target);
    }
};

/*
 * Plugs an object's local scale into the punch tweener by overriding its value pair, with (1, 1,
 * 1) as the initial `to`.
 */
#pragma once

#include "ui/PunchTweener.h"

// Punches an object's local scale.
class TweenPunchScale : public PunchTweener {
public:
    TweenPunchScale() { to = {1, 1, 1}; }

    engine::Vector3 value() const override;
    void value(engine::Vector3 v) override;

    static TweenPunchScale* Begin(engine::GameObject* go, float duration, engine::Vector3 target) {
        return BeginOn<TweenPunchScale>(go, duration, target);
    }

protected:
    void OnCreated() override { Target(); }
};

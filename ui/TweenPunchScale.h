#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/UITweener.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Punches an object's local scale around `from` towards `to`, as TweenPunchPosition does its position.
class TweenPunchScale : public engine::UITweener {
public:
    engine::Vector3 from{};
    engine::Vector3 to{1, 1, 1};
    engine::Ref<engine::Transform> mTrans;
    engine::Vector3 vecGap{};
    engine::Vector3 vecAmplitude{};
    float m_fPeriod = 0.3f;
    float m_fSpace = 0;

    engine::Vector3 value() const;
    void value(engine::Vector3 v);

    static TweenPunchScale* Begin(engine::GameObject* go, float duration, engine::Vector3 target);
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }
    void SetCurrentValueToStart() { value(from); }
    void SetCurrentValueToEnd() { value(to); }

protected:
    void OnCreated() override;
    void OnUpdate(float factor, bool isFinished) override;
};

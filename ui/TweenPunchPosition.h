#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/UITweener.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Punches an object's position: it swings around `from` towards `to` about three times with a
// decaying amplitude (period 0.3 of the tween) and ends exactly at `from`.
class TweenPunchPosition : public engine::UITweener {
public:
    engine::Vector3 from{};
    engine::Vector3 to{};
    bool worldSpace = false;
    engine::Ref<engine::Transform> mTrans;
    engine::Vector3 vecGap{};
    engine::Vector3 vecAmplitude{};
    float m_fPeriod = 0.3f;
    float m_fSpace = 0;

    engine::Vector3 value() const;
    void value(engine::Vector3 v);

    static TweenPunchPosition* Begin(engine::GameObject* go, float duration, engine::Vector3 target);
    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }
    void SetCurrentValueToStart() { value(from); }
    void SetCurrentValueToEnd() { value(to); }

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    engine::Transform* CachedTransform();
};

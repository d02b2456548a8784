#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/UITweener.h"

namespace engine {
class Transform;
}

// What the punch tweeners share: a value of a transform swings around `from` towards `to` with a decaying
// amplitude (one swing every `m_fPeriod` of the tween, about three in all) and ends exactly at `from`.
// Per axis a positive target punches by the gap, a negative one the other way, and a zero one keeps the
// axis's last amplitude. Subclasses name the value.
class PunchTweener : public engine::UITweener {
public:
    engine::Vector3 from{};
    engine::Vector3 to{};
    engine::Ref<engine::Transform> mTrans;
    engine::Vector3 vecGap{};
    engine::Vector3 vecAmplitude{};
    float m_fPeriod = 0.3f;
    float m_fSpace = 0;

    virtual engine::Vector3 value() const = 0;
    virtual void value(engine::Vector3 v) = 0;

    void SetStartToCurrentValue() { from = value(); }
    void SetEndToCurrentValue() { to = value(); }
    void SetCurrentValueToStart() { value(from); }
    void SetCurrentValueToEnd() { value(to); }

    static float Punch(float amplitude, float t, float period);

protected:
    // Gets or adds the tweener on the object and starts it from its current value towards target.
    template <class T>
    static T* BeginOn(engine::GameObject* go, float duration, engine::Vector3 target) {
        if (!go) return nullptr;
        T* tw = go->GetComponent<T>();
        if (!tw) tw = go->AddComponent<T>();
        tw->Restart(duration, target);
        return tw;
    }
    engine::Transform* Target();
    void OnUpdate(float factor, bool isFinished) override;

private:
    void Restart(float duration, engine::Vector3 target);
};

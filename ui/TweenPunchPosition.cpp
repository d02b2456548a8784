#include "ui/TweenPunchPosition.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/PunchCurve.h"

engine::Transform* TweenPunchPosition::CachedTransform() {
    if (!mTrans) mTrans = GetTransform();
    return mTrans.Get();
}

engine::Vector3 TweenPunchPosition::value() const {
    engine::Transform* t = mTrans ? mTrans.Get() : GetTransform();
    return worldSpace ? t->Position() : t->LocalPosition();
}

void TweenPunchPosition::value(engine::Vector3 v) {
    engine::Transform* t = CachedTransform();
    if (worldSpace)
        t->SetPosition(v);
    else
        t->SetLocalPosition(v);
}

TweenPunchPosition* TweenPunchPosition::Begin(engine::GameObject* go, float duration,
                                              engine::Vector3 target) {
    if (!go) return nullptr;
    auto* tw = go->GetComponent<TweenPunchPosition>();
    if (!tw) tw = go->AddComponent<TweenPunchPosition>();
    tw->from = tw->value();
    tw->to = target;
    tw->vecGap = tw->to - tw->from;
    tw->vecAmplitude = {};
    tw->m_fSpace = 0;
    tw->Start(duration);
    return tw;
}

void TweenPunchPosition::OnUpdate(float factor, bool) {
    vecGap = to - from;
    vecAmplitude = PunchCurve::Amplitude(vecAmplitude, to, vecGap, factor, m_fPeriod);
    value(from + vecAmplitude);
}

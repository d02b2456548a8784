#include "ui/TweenPunchScale.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "ui/PunchCurve.h"

void TweenPunchScale::OnCreated() {
    mTrans = GetTransform();
}

engine::Vector3 TweenPunchScale::value() const {
    engine::Transform* t = mTrans ? mTrans.Get() : GetTransform();
    return t->LocalScale();
}

void TweenPunchScale::value(engine::Vector3 v) {
    if (!mTrans) mTrans = GetTransform();
    mTrans->SetLocalScale(v);
}

TweenPunchScale* TweenPunchScale::Begin(engine::GameObject* go, float duration, engine::Vector3 target) {
    if (!go) return nullptr;
    auto* tw = go->GetComponent<TweenPunchScale>();
    if (!tw) tw = go->AddComponent<TweenPunchScale>();
    tw->from = tw->value();
    tw->to = target;
    tw->vecGap = tw->to - tw->from;
    tw->vecAmplitude = {};
    tw->m_fSpace = 0;
    tw->Start(duration);
    return tw;
}

void TweenPunchScale::OnUpdate(float factor, bool) {
    vecGap = to - from;
    vecAmplitude = PunchCurve::Amplitude(vecAmplitude, to, vecGap, factor, m_fPeriod);
    value(from + vecAmplitude);
}

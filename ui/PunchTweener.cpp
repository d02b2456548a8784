/*
 * Swings a transform's value around where it stood at the start: Restart stores that value as
 * from, and OnUpdate then writes from plus a freshly computed offset.
 */
#include "ui/PunchTweener.h"

#include <cmath>

#include "engine/Transform.h"

float PunchTweener::Punch(float amplitude, float t, float period) {
    if (t <= 0 || t >= 1 || period <= 0) return 0;
    // With period 0.3, t = 0.075 is a quarter swing: the sine is 1 and the decay leaves about 0.59
    // of the amplitude.
    return amplitude * std::pow(2.0f, -10 * t) * std::sin(2 * 3.14159265f * t / period);
}

engine::Transform* PunchTweener::Target() {
    if (!mTrans) mTrans = GetTransform();
    return mTrans.Get();
}

void PunchTweener::Restart(float duration, engine::Vector3 target) {
    from = value();
    to = target;
    vecGap = to - from;
    // Cleared so that an axis with a zero target stays still instead of keeping an earlier run's
    // offset.
    vecAmplitude = {};
    m_fSpace = 0;
    Start(duration);
}

void PunchTweener::OnUpdate(float factor, bool) {
    vecGap = to - from;
    auto axis = [&](float prev, float target, float gap) {
        if (target > 0) return Punch(gap, factor, m_fPeriod);
        if (target < 0) return -Punch(std::fabs(gap), factor, m_fPeriod);
        return prev;
    };
    vecAmplitude = {axis(vecAmplitude.x, to.x, vecGap.x), axis(vecAmplitude.y, to.y, vecGap.y),
                    axis(vecAmplitude.z, to.z, vecGap.z)};
    value(from + vecAmplitude);
}

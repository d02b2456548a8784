#pragma once

#include <cmath>

#include "engine/Math.h"

// The elastic punch of the punch tweeners: 0 at both ends, swinging around 0 with a decaying amplitude
// in between, one swing every `period` of the factor.
namespace PunchCurve {

inline float Punch(float amplitude, float t, float period) {
    if (t <= 0 || t >= 1 || period <= 0) return 0;
    return amplitude * std::pow(2.0f, -10 * t) * std::sin(2 * 3.14159265f * t / period);
}

// Per axis: a positive target punches by the gap, a negative one the other way, a zero one keeps the
// axis's previous amplitude.
inline engine::Vector3 Amplitude(engine::Vector3 previous, engine::Vector3 to, engine::Vector3 gap, float t,
                                 float period) {
    auto axis = [&](float prev, float target, float g) {
        if (target > 0) return Punch(g, t, period);
        if (target < 0) return -Punch(std::fabs(g), t, period);
        return prev;
    };
    return {axis(previous.x, to.x, gap.x), axis(previous.y, to.y, gap.y), axis(previous.z, to.z, gap.z)};
}

}  // namespace PunchCurve

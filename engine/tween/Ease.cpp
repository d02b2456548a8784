/*
 * Maps linear progress to eased progress and turns ease names into enum values. EvaluateEase with
 * two arguments passes NaN for both parameters and goes through the inline overload, which works
 * out OutQuad itself and hands the other eases to EvaluateOtherEase. That function settles the
 * ends first, then picks a formula, building many of them from the small power, bounce and elastic
 * helpers. Nothing is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four arcs of one parabola, each shifted to its own centre and raised so that neighbours meet.
// For t = 0.5 the second arc applies: t becomes about -0.0455, and 7.5625 * t * t + 0.75 gives
// about 0.7656.
float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The phase shift of an elastic ease; an amplitude below 1 cannot reach the end value, so it is raised to 1.
void ElasticShape(float& a, float p, float& s) {
    // Both branches choose s so that a * sin(2 * pi * s / p) is 1, which makes the OutElastic
    // formula start at 0. With a = 2, s is p / 12.
    if (a < 1) {
        a = 1;
        s = p / 4;
    } else {
        s = p / (2 * kPi) * std::asin(1 / a);
    }
}

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    return 1 - Pow(1 - t, n);
}
float InOutPow(float t, int n) {
    // The factor Pow(2, n - 1) brings the first half to 0.5 at the middle, where the second half
    // takes over: for n = 3, 4 * 0.125 = 0.5 and 1 - 1 / 2 = 0.5.
    return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return EvaluateEase(ease, t, nan, nan);
}

float detail::EvaluateOtherEase(Ease ease, float t, float overshootOrAmplitude, float period) {
    // The ends are returned outright because some formulas miss them: InExpo would give 2^-10 at
    // 0. It also keeps the square roots of the Circ eases off negative numbers.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const bool defaultParam = std::isnan(overshootOrAmplitude);
    // s is read by the Back eases alone; the Elastic eases take the same argument as an amplitude,
    // with their own default.
    const float s = defaultParam ? kDefaultOvershoot : overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:  // worked out inline by EvaluateEase
            // This does not loop: the inline overload computes OutQuad without calling back here.
            return EvaluateEase(ease, t, overshootOrAmplitude, period);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            // The in-out form widens the overshoot, so the default 1.70158 becomes about 2.595.
            // Below, u runs from 0 to 2 and v from -1 to 0.
            const float s2 = s * 1.525f;
            const float u = 2 * t;
            if (u < 1) return u * u * ((s2 + 1) * u - s2) / 2;
            const float v = u - 2;
            return (v * v * ((s2 + 1) * v + s2) + 2) / 2;
        }
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: {
            float a = defaultParam ? kDefaultAmplitude : overshootOrAmplitude;
            // A zero or negative period also falls back to the default, since p is a divisor
            // below.
            float p = std::isnan(period) || period <= 0 ? kDefaultPeriod : period;
            // Just the default is stretched, to 0.45; a period given by the caller is used as it
            // is.
            if (ease == Ease::InOutElastic && (std::isnan(period) || period <= 0)) p *= 1.5f;
            float shift = 0;
            ElasticShape(a, p, shift);
            const float w = 2 * kPi / p;
            if (ease == Ease::InElastic) {
                const float u = t - 1;
                return -(a * std::pow(2.0f, 10 * u) * std::sin((u - shift) * w));
            }
            if (ease == Ease::OutElastic) return a * std::pow(2.0f, -10 * t) * std::sin((t - shift) * w) + 1;
            // u runs from -1 to 1 and the swing is widest at the middle, where both halves give
            // 0.5.
            const float u = 2 * t - 1;
            if (u < 0) return -0.5f * a * std::pow(2.0f, 10 * u) * std::sin((u - shift) * w);
            return 0.5f * a * std::pow(2.0f, -10 * u) * std::sin((u - shift) * w) + 1;
        }
        case Ease::InBounce:
            // OutBounce mirrored in both time and value.
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;
}

bool ParseEase(const char* name, Ease& out) {
    // The position in this table is the enum value, so the order must match Ease exactly:
    // "OutBack" is at index 26, as is Ease::OutBack. A new ease has to go into both at the same
    // place. Matching is case-sensitive, and out is left untouched on failure.
    static const char* const kNames[] = {
        "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",
        "InBounce",  "OutBounce",  "InOutBounce"};
    if (!name) return false;
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i) {
        if (std::strcmp(kNames[i], name) == 0) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

}  // namespace engine

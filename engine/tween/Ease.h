#pragma once

namespace engine {

// Named easing functions. Back takes an overshoot, Elastic an amplitude and a period; the other eases take
// no parameters.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The overshoot of Back eases when none is given.
inline constexpr float kDefaultOvershoot = 1.70158f;
// The amplitude and period of Elastic eases when none is given (InOutElastic uses 1.5 times the period).
inline constexpr float kDefaultAmplitude = 1.0f;
inline constexpr float kDefaultPeriod = 0.3f;

// The eased value of t in [0, 1]: 0 at 0 and 1 at 1 for every ease. A NaN overshootOrAmplitude or period
// stands for the ease's default.
namespace detail {
// Every ease but the default one.
float EvaluateOtherEase(Ease ease, float t, float overshootOrAmplitude, float period);
}
// The default ease (OutQuad) is worked out inline: every tween that sets none runs it each frame.
inline float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float period) {
    if (ease != Ease::OutQuad) return detail::EvaluateOtherEase(ease, t, overshootOrAmplitude, period);
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float u = 1 - t;
    return 1 - u * u;
}
float EvaluateEase(Ease ease, float t);

// Parses a name such as "OutBack"; false when unknown.
bool ParseEase(const char* name, Ease& out);

}  // namespace engine

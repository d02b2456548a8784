#pragma once

#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

// A tween set up on an object by its scene or template: it is made when the object first becomes active,
// plays on activation, and stays alive at its end so it can be rewound and restarted.
class TweenAnimation : public Component {
public:
    enum class Kind {
        Move,
        LocalMove,
        Scale,
        Rotate,
        LocalRotate,
        PunchPosition,
        PunchScale,
        PunchRotation,
        ShakePosition,
        ShakeScale,
        ShakeRotation,
        // Made by `customBuilder` (for properties of other components, such as a colour or a fill).
        Custom,
    };

    Kind kind = Kind::LocalMove;
    // The end value, or the punch or shake strength (rotations read x).
    Vector3 to{};
    // When set, the property jumps to `from` as the tween is made.
    bool useFrom = false;
    Vector3 from{};
    bool relative = false;
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    std::optional<AnimationCurve> curve;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaledTime = false;
    int vibrato = 10;
    float elasticity = 1;
    float randomness = 90;
    bool playOnActivation = true;
    bool rewindOnDeactivation = false;
    std::function<Tween(TweenAnimation&)> customBuilder;
    std::function<void()> onComplete;

    void Play();
    void Pause();
    // From the beginning, delay included.
    void Restart();
    // Back to the start values, paused.
    void Rewind();
    void Complete();
    bool IsPlaying() const { return tween_.IsPlaying(); }
    const Tween& GetTween() const { return tween_; }

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnDisposed() override;

private:
    void Build();
    Tween Make();

    Tween tween_;
};

}  // namespace engine

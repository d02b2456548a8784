#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Object;
class TweenManager;

// A handle to a tween or sequence. It stays safe to use after the tween has ended: every call on an ended
// tween does nothing and the queries answer as for a dead tween. Setters chain.
class Tween {
public:
    Tween() = default;
    Tween(std::weak_ptr<TweenManager> manager, std::uint64_t id) : manager_(std::move(manager)), id_(id) {}

    std::uint64_t Id() const { return id_; }

    Tween& SetEase(Ease e);
    // overshootOrAmplitude: the overshoot of Back eases, the amplitude of Elastic eases.
    Tween& SetEase(Ease e, float overshootOrAmplitude,
                   float period = std::numeric_limits<float>::quiet_NaN());
    Tween& SetEase(AnimationCurve curve);
    Tween& SetDelay(float seconds);
    // loops -1: endless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: the tween runs on unscaled frame time, unaffected by the time scale.
    Tween& SetUpdate(bool unscaledTime);
    // False keeps the tween alive (paused) at its end, so it can be restarted.
    Tween& SetAutoKill(bool autoKill);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // The object whose destruction ends the tween silently, and that Kill(target) finds.
    Tween& SetTarget(const Object* target);
    // Turns the tween around: from the given value to the current one. The start is applied at once.
    Tween& From();

    Tween& OnStart(std::function<void()> f);
    Tween& OnUpdate(std::function<void()> f);
    Tween& OnStepComplete(std::function<void()> f);
    Tween& OnComplete(std::function<void()> f);
    Tween& OnKill(std::function<void()> f);

    // complete: jump to the end first, completion callback included.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    void Restart(bool includeDelay = true);
    // Back to the start values, paused.
    void Rewind(bool includeDelay = true);
    void Complete();
    // Sets the position (seconds, loops included) and keeps playing or pauses.
    void Goto(float seconds, bool andPlay = false);

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    float Delay() const;
    float Duration(bool includeLoops = true) const;
    // Seconds played, delay excluded.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

protected:
    TweenCore* Core() const;
    std::shared_ptr<TweenManager> Manager() const { return manager_.lock(); }

    std::weak_ptr<TweenManager> manager_;
    std::uint64_t id_ = 0;
};

// A timeline of tweens. Items are placed before it first runs; a tween put in a sequence is driven by the
// sequence and no longer on its own.
class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence(std::weak_ptr<TweenManager> manager, std::uint64_t id) : Tween(std::move(manager), id) {}

    Sequence& Append(const Tween& t);
    // At the start of the last appended, joined or inserted item.
    Sequence& Join(const Tween& t);
    Sequence& Insert(float at, const Tween& t);
    Sequence& Prepend(const Tween& t);
    Sequence& AppendCallback(std::function<void()> f);
    Sequence& InsertCallback(float at, std::function<void()> f);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);

private:
    SequenceCore* SeqCore() const;
};

}  // namespace engine

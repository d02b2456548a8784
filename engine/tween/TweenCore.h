#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/BlockPool.h"
#include "engine/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

class TweenManager;
class SequenceCore;

// The callbacks of a tween; most tweens have none, so they live apart from the timeline state.
struct TweenCallbacks {
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
};

// The timeline state of one tween or sequence. Owned by the manager (or by the sequence it was put in);
// game code holds `Tween` handles instead. Lives in the block pool.
class TweenCore : public PooledStorage {
public:
    virtual ~TweenCore() = default;

    // The tween's own span, one loop, delay excluded (a sequence's length).
    float Duration() const { return duration; }
    float FullDuration() const {
        return loops < 0 ? std::numeric_limits<float>::infinity() : Duration() * static_cast<float>(loops);
    }
    // False once its target, or the target of any tween in it, has been destroyed.
    bool TargetAlive() const { return (!hasTarget || life.Alive()) && (!isSequence || SequenceTargetsAlive()); }
    void SetTarget(const Object* o);

    // Moves to a point of the timeline (loops included, delay excluded), applies the values and raises
    // the update and loop callbacks when asked. True when this move reached the end.
    bool Goto(double pos, bool raiseCallbacks);
    // Back to the start values without callbacks; nothing happens before the first update.
    virtual void ResetToStart();
    // Captures start values now (From tweens apply their start at once).
    void EnsureStarted();
    float EaseValue(float t) const {
        if (curve) return curve->Evaluate(t);
        return EvaluateEase(ease, t, overshoot, period);
    }

    // The callbacks, made on first request.
    TweenCallbacks& Callbacks() {
        if (!callbacks) callbacks = std::make_unique<TweenCallbacks>();
        return *callbacks;
    }
    bool HasOnComplete() const { return callbacks && callbacks->onComplete; }
    void RaiseOnComplete() {
        if (HasOnComplete()) callbacks->onComplete();
    }

    // What each update reads comes first, together.
    bool killed = false;
    bool playing = true;
    bool complete = false;
    bool hasTarget = false;
    bool unscaled = false;
    bool initialized = false;
    bool startFired = false;
    bool autoKill = true;
    bool isSequence = false;
    LifeMark life;
    float duration = 0;
    float delay = 0;
    float delayElapsed = 0;
    int loops = 1;
    int loopIndex = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = std::numeric_limits<float>::quiet_NaN();
    float period = std::numeric_limits<float>::quiet_NaN();
    // In double precision: an endless loop's running time grows without end, and a float of it stops
    // advancing by a frame's step after a few days of play.
    double position = 0;
    // 1 / duration, for the duration it was taken of: a step inside a loop multiplies instead of dividing.
    double inverseOf = 0;
    double inverse = 0;
    std::shared_ptr<const AnimationCurve> curve;
    std::unique_ptr<TweenCallbacks> callbacks;
    const Object* target = nullptr;
    SequenceCore* owner = nullptr;
    std::uint64_t id = 0;
    bool isFrom = false;
    bool relative = false;

protected:
    bool SequenceTargetsAlive() const;
    virtual void Startup() {}
    // The loop at pos and the point within it, when pos lies inside the current loop or the next one;
    // false otherwise (the end of the last loop included), for the full computation.
    bool LoopAt(double pos, double d, int& index, float& local);
    // Shows the loop `index` at t in [0, 1] of that loop (already turned around for a yoyo's odd loops).
    virtual void ApplyLoop(int index, float t, int previousIndex, bool raiseCallbacks) = 0;
};

// A tween that eases one value between its start and end.
class TweenerCore : public TweenCore {
protected:
    void ApplyLoop(int index, float t, int previousIndex, bool raiseCallbacks) override;
    // e is the eased factor at the loop's raw factor t; increments is the count of whole changes to add
    // (incremental loops).
    virtual void ApplyValue(float e, float t, int increments) = 0;
};

// A timeline of tweens, intervals and callbacks.
class SequenceCore : public TweenCore {
public:
    SequenceCore() {
        ease = Ease::Linear;
        isSequence = true;
    }
    ~SequenceCore() override;

    void ResetToStart() override;

    // False once the sequence has started (its timeline is fixed then) or for a bad item.
    bool Insert(float at, std::unique_ptr<TweenCore> t);
    bool InsertCallback(float at, std::function<void()> cb);
    bool Append(std::unique_ptr<TweenCore> t);
    bool Join(std::unique_ptr<TweenCore> t);
    bool Prepend(std::unique_ptr<TweenCore> t);
    bool AppendInterval(float seconds);
    bool PrependInterval(float seconds);
    void ForEachChild(const std::function<void(TweenCore*)>& f) const;

protected:
    void Startup() override;
    void ApplyLoop(int index, float t, int previousIndex, bool raiseCallbacks) override;

private:
    struct Item {
        float start = 0;
        std::unique_ptr<TweenCore> tween;  // none for a callback
        std::function<void()> callback;
        float End() const;
    };
    void MoveTo(float lt, bool raiseCallbacks);
    void Shift(float by);

    friend class TweenCore;
    std::vector<Item> items_;
    float lastStart_ = 0;
    float cursor_ = 0;
    bool moved_ = false;
};

}  // namespace engine

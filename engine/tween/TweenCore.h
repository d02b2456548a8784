#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

class TweenManager;
class SequenceCore;

// The timeline state of one tween or sequence. Owned by the manager (or by the sequence it was put in);
// game code holds `Tween` handles instead.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // The tween's own span, one loop, delay excluded.
    virtual float Duration() const { return duration; }
    float FullDuration() const {
        return loops < 0 ? std::numeric_limits<float>::infinity() : Duration() * static_cast<float>(loops);
    }
    virtual bool TargetAlive() const { return !hasTarget || life.Alive(); }
    void SetTarget(const Object* o);

    // Moves to a point of the timeline (loops included, delay excluded), applies the values and raises
    // the update and loop callbacks when asked. True when this move reached the end.
    bool Goto(double pos, bool raiseCallbacks);
    // Back to the start values without callbacks; nothing happens before the first update.
    virtual void ResetToStart();
    // Captures start values now (From tweens apply their start at once).
    void EnsureStarted();
    float EaseValue(float t) const;

    std::uint64_t id = 0;
    const Object* target = nullptr;
    LifeMark life;
    bool hasTarget = false;

    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    float overshoot = std::numeric_limits<float>::quiet_NaN();
    float period = std::numeric_limits<float>::quiet_NaN();
    std::shared_ptr<const AnimationCurve> curve;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool autoKill = true;
    bool isFrom = false;
    bool relative = false;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    SequenceCore* owner = nullptr;
    bool playing = true;
    bool initialized = false;
    bool startFired = false;
    bool complete = false;
    bool killed = false;
    float delayElapsed = 0;
    // In double precision: an endless loop's running time grows without end, and a float of it stops
    // advancing by a frame's step after a few days of play.
    double position = 0;
    int loopIndex = 0;

protected:
    virtual void Startup() {}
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
    SequenceCore() { ease = Ease::Linear; }
    ~SequenceCore() override;

    float Duration() const override { return length_; }
    bool TargetAlive() const override;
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

    std::vector<Item> items_;
    float length_ = 0;
    float lastStart_ = 0;
    float cursor_ = 0;
    bool moved_ = false;
};

}  // namespace engine

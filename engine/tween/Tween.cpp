/*
 * Implements the chaining handles through which tweens and sequences are set up and controlled. A
 * handle holds a weak reference to the manager and an id, and looks the tween up again on each
 * call, so a call on an ended tween falls through. Timing settings are accepted until the tween is
 * initialized, while callbacks and easing can change later. Placing a tween in a sequence moves
 * its ownership from the manager to the sequence, after which its own pause, play, restart, rewind
 * and goto calls are ignored.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace engine {

// A tween already marked killed counts as gone even while the manager still finds it. The result
// is a borrowed pointer: use it within the current call and do not store it.
TweenCore* Tween::Core() const {
    auto m = manager_.lock();
    if (!m) return nullptr;
    TweenCore* t = m->Find(id_);
    return t && !t->killed ? t : nullptr;
}

// Drops a curve set earlier, so the ease replaces it. Overshoot and period keep the values of an
// earlier call.
Tween& Tween::SetEase(Ease e) {
    if (auto* t = Core()) {
        t->ease = e;
        t->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(Ease e, float overshootOrAmplitude, float period) {
    if (auto* t = Core()) {
        t->ease = e;
        t->curve.reset();
        t->overshoot = overshootOrAmplitude;
        t->period = period;
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (auto* t = Core()) t->curve = std::make_shared<const AnimationCurve>(std::move(curve));
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto* t = Core(); t && !t->initialized) t->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* t = Core(); t && !t->initialized) {
        // Every negative count becomes -1, endless, and 0 becomes 1.
        t->loops = loops < 0 ? -1 : std::max(loops, 1);
        t->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (auto* t = Core()) t->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* t = Core()) t->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto* t = Core(); t && !t->initialized) t->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (auto* t = Core()) t->SetTarget(target);
    return *this;
}

Tween& Tween::From() {
    // Sequences cannot be turned around. The flag is set before EnsureStarted so that starting
    // already sees it; with a dead target the flag is all that changes.
    if (auto* t = Core(); t && !t->initialized && !dynamic_cast<SequenceCore*>(t)) {
        t->isFrom = true;
        if (t->TargetAlive()) {
            t->EnsureStarted();
            t->ResetToStart();
        }
    }
    return *this;
}

// Each event has one slot, so a second call replaces the first callback instead of adding to it.
// The same holds for the four setters below.
Tween& Tween::OnStart(std::function<void()> f) {
    if (auto* t = Core()) t->Callbacks().onStart = std::move(f);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> f) {
    if (auto* t = Core()) t->Callbacks().onUpdate = std::move(f);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> f) {
    if (auto* t = Core()) t->Callbacks().onStepComplete = std::move(f);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> f) {
    if (auto* t = Core()) t->Callbacks().onComplete = std::move(f);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> f) {
    if (auto* t = Core()) t->Callbacks().onKill = std::move(f);
    return *this;
}

void Tween::Kill(bool complete) {
    // Holding the manager here keeps it alive until the call returns, even if a callback drops the
    // last other reference.
    auto m = Manager();
    if (auto* t = Core()) m->Kill(t, complete);
}

void Tween::Pause() {
    if (auto* t = Core(); t && !t->owner) t->playing = false;
}

void Tween::Play() {
    // A tween at its end ignores Play; use Restart to run it again.
    if (auto* t = Core(); t && !t->owner && !t->complete) t->playing = true;
}

void Tween::Restart(bool includeDelay) {
    auto* t = Core();
    if (!t || t->owner || !t->TargetAlive()) return;
    t->ResetToStart();
    // Skipping the delay means counting it as already spent: with a delay of 2, delayElapsed
    // starts at 2.
    t->delayElapsed = includeDelay ? 0 : t->delay;
    t->playing = true;
}

void Tween::Rewind(bool includeDelay) {
    auto* t = Core();
    if (!t || t->owner || !t->TargetAlive()) return;
    t->ResetToStart();
    t->delayElapsed = includeDelay ? 0 : t->delay;
    t->playing = false;
}

void Tween::Complete() {
    auto m = Manager();
    if (auto* t = Core()) m->Complete(t);
}

void Tween::Goto(float seconds, bool andPlay) {
    auto m = Manager();
    auto* t = Core();
    if (!t || t->owner || !t->TargetAlive()) return;
    // The position excludes the delay, so the delay is counted as spent.
    t->delayElapsed = t->delay;
    const bool done = t->Goto(std::max(seconds, 0.0f), true);
    // The jump may have killed the tween, so this is checked before going on, and again after the
    // completion callback below. The playing flag is settled before that callback, so a change the
    // callback makes to it is not overwritten.
    if (t->killed) return;
    t->playing = andPlay && !t->complete;
    if (done) t->RaiseOnComplete();
    if (done && !t->killed && t->autoKill) m->Kill(t, false);
}

bool Tween::IsActive() const {
    return Core() != nullptr;
}

bool Tween::IsPlaying() const {
    auto* t = Core();
    if (!t) return false;
    // Each level up to the outermost sequence must be playing. Completion stops the answer at the
    // outermost level alone, so a finished item counts as playing while its sequence still runs.
    for (const TweenCore* c = t; c; c = c->owner)
        if (!c->playing || (c->complete && !c->owner)) return false;
    return !t->complete || t->owner;
}

bool Tween::IsComplete() const {
    auto* t = Core();
    return t && t->complete;
}

float Tween::Delay() const {
    auto* t = Core();
    return t ? t->delay : 0;
}

float Tween::Duration(bool includeLoops) const {
    auto* t = Core();
    if (!t) return 0;
    return includeLoops ? t->FullDuration() : t->Duration();
}

float Tween::Elapsed(bool includeLoops) const {
    auto* t = Core();
    if (!t) return 0;
    if (includeLoops) return static_cast<float>(t->position);
    // Takes off the finished loops: at position 2.5 with a duration of 1 and loopIndex 2, the
    // result is 0.5.
    return static_cast<float>(t->position - static_cast<double>(t->loopIndex) * t->Duration());
}

int Tween::CompletedLoops() const {
    auto* t = Core();
    if (!t) return 0;
    // At completion loopIndex still names the last loop, so a tween of 3 loops has index 2 and
    // reports 3.
    return t->complete ? t->loopIndex + 1 : t->loopIndex;
}

// ---- sequence

SequenceCore* Sequence::SeqCore() const {
    return dynamic_cast<SequenceCore*>(Core());
}

namespace {
// Moves a tween from the manager into a sequence. The checks come before Adopt, so a sequence that
// is missing, already initialized or being added to itself leaves the tween where it was. Once
// adopted, a tween the sequence refuses is discarded by id.
template <class F>
void Place(const std::shared_ptr<TweenManager>& m, SequenceCore* s, const Tween& t, F&& put) {
    if (!m || !s || s->initialized || t.Id() == s->id) return;
    std::unique_ptr<TweenCore> core = m->Adopt(t.Id());
    if (!core) return;
    if (!put(std::move(core))) m->Discard(t.Id());
}
}  // namespace

Sequence& Sequence::Append(const Tween& t) {
    SequenceCore* s = SeqCore();
    // s may be null here; Place returns before calling the lambda in that case.
    Place(Manager(), s, t, [s](std::unique_ptr<TweenCore> c) { return s->Append(std::move(c)); });
    return *this;
}

Sequence& Sequence::Join(const Tween& t) {
    SequenceCore* s = SeqCore();
    Place(Manager(), s, t, [s](std::unique_ptr<TweenCore> c) { return s->Join(std::move(c)); });
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& t) {
    SequenceCore* s = SeqCore();
    Place(Manager(), s, t, [s, at](std::unique_ptr<TweenCore> c) { return s->Insert(at, std::move(c)); });
    return *this;
}

Sequence& Sequence::Prepend(const Tween& t) {
    SequenceCore* s = SeqCore();
    Place(Manager(), s, t, [s](std::unique_ptr<TweenCore> c) { return s->Prepend(std::move(c)); });
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> f) {
    // Placed at the length the sequence has now: after 2 seconds of items, the callback goes in at
    // 2.
    if (auto* s = SeqCore()) s->InsertCallback(s->Duration(), std::move(f));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> f) {
    if (auto* s = SeqCore()) s->InsertCallback(at, std::move(f));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = SeqCore()) s->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = SeqCore()) s->PrependInterval(seconds);
    return *this;
}

}  // namespace engine

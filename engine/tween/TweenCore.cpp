/*
 * Turns a running time into a loop and a point within it, then shows that point either as an eased
 * value or as a whole timeline of children. Goto is the way in: it starts the tween if needed,
 * finds the loop, stores the new state and calls ApplyLoop. A tweener passes the eased factor on
 * to ApplyValue, while a sequence calls MoveTo, which calls Goto on its children. A sequence is
 * built up before its first move, since starting it sorts the items and closes the timeline to
 * changes.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TweenCore::SetTarget(const Object* o) {
    target = o;
    // Kept apart from the life mark, because a tween without a target counts as alive.
    hasTarget = o != nullptr;
    life = o ? o->Life() : LifeMark{};
}

void TweenCore::EnsureStarted() {
    if (initialized) return;
    // Set before Startup, so a nested call from a getter does not capture the start twice.
    initialized = true;
    Startup();
}

bool TweenCore::Goto(double pos, bool raiseCallbacks) {
    EnsureStarted();
    // A silent move leaves onStart pending for the first move that raises callbacks.
    if (raiseCallbacks && !startFired) {
        startFired = true;
        if (callbacks && callbacks->onStart) callbacks->onStart();
    }
    const double d = Duration();
    const double full = loops < 0 ? std::numeric_limits<double>::infinity() : d * loops;
    pos = std::clamp(pos, 0.0, full);
    int index;
    float local;
    // A tween without length lands at the end of its last loop: 3 loops give index 2 and local 1.
    if (d <= 0) {
        index = loops < 0 ? 0 : std::max(loops - 1, 0);
        local = 1;
    } else if (!LoopAt(pos, d, index, local)) {
        const double whole = std::floor(pos / d);
        index = static_cast<int>(std::min(whole, static_cast<double>(std::numeric_limits<int>::max() - 1)));
        local = static_cast<float>(std::clamp((pos - whole * d) / d, 0.0, 1.0));
        // The exact end belongs to the last loop, not to one after it. With d 2 and 3 loops,
        // position 5 gives index 2 at 0.5, and position 6 gives index 3, brought back to 2 at 1.
        if (loops >= 0 && index >= loops) {
            index = loops - 1;
            local = 1;
        }
    }
    // The new state is stored before ApplyLoop, so setters and callbacks that look at the tween
    // see where it is now; the old values are kept for the comparisons below.
    const int previous = loopIndex;
    const bool wasComplete = complete;
    loopIndex = index;
    position = pos;
    complete = loops >= 0 && pos >= full;
    const bool backwards = loopType == LoopType::Yoyo && (index % 2) == 1;
    ApplyLoop(index, backwards ? 1 - local : local, previous, raiseCallbacks);
    if (raiseCallbacks && callbacks) {
        if (callbacks->onStepComplete) {
            // One call for each loop boundary crossed, so going from loop 0 to loop 2 raises two.
            // The last loop has no successor, so its call comes from the completion test. Moving
            // back raises none.
            for (int i = previous; i < index; ++i) callbacks->onStepComplete();
            if (complete && !wasComplete) callbacks->onStepComplete();
        }
        if (callbacks->onUpdate) callbacks->onUpdate();
    }
    return complete && !wasComplete;
}

bool TweenCore::LoopAt(double pos, double d, int& index, float& local) {
    // Most moves stay in the loop the tween is in or step into the next one: try those two without
    // dividing the whole running time. The loop and the point found are the full computation's, but within
    // rounding of a loop's end.
    if (loopIndex < 0 || loopIndex >= std::numeric_limits<int>::max() - 2) return false;
    const int last = loops < 0 ? loopIndex + 1 : std::min(loopIndex + 1, loops - 1);
    for (int candidate = loopIndex; candidate <= last; ++candidate) {
        const double rel = pos - static_cast<double>(candidate) * d;
        if (rel < 0) return false;
        if (rel < d) {
            // d is above zero here and inverseOf starts at 0, so the first call fills the cache.
            if (inverseOf != d) {
                inverseOf = d;
                inverse = 1 / d;
            }
            index = candidate;
            local = static_cast<float>(std::clamp(rel * inverse, 0.0, 1.0));
            return true;
        }
    }
    return false;
}

// Leaves initialized and startFired set, so a replay keeps the captured start values and does not
// raise onStart again.
void TweenCore::ResetToStart() {
    complete = false;
    position = 0;
    loopIndex = 0;
    if (initialized) ApplyLoop(0, 0, 0, false);
}

// ---- tweener

void TweenerCore::ApplyLoop(int index, float t, int previousIndex, bool raiseCallbacks) {
    const int increments = loopType == LoopType::Incremental ? index : 0;
    ApplyValue(EaseValue(t), t, increments);
}

// ---- sequence

SequenceCore::~SequenceCore() = default;

float SequenceCore::Item::End() const {
    return tween ? start + tween->FullDuration() : start;
}

// The cast holds because TargetAlive asks only when isSequence is set. Nested sequences are
// covered through the child's own TargetAlive.
bool TweenCore::SequenceTargetsAlive() const {
    for (auto& it : static_cast<const SequenceCore*>(this)->items_)
        if (it.tween && !it.tween->TargetAlive()) return false;
    return true;
}

void SequenceCore::ForEachChild(const std::function<void(TweenCore*)>& f) const {
    for (auto& it : items_) {
        if (!it.tween) continue;
        f(it.tween.get());
        if (auto* s = dynamic_cast<SequenceCore*>(it.tween.get())) s->ForEachChild(f);
    }
}

// Takes ownership in any case: a refused tween is destroyed along with the parameter.
bool SequenceCore::Insert(float at, std::unique_ptr<TweenCore> t) {
    if (initialized || !t || t.get() == this || t->owner) return false;
    // An endless child cannot sit on a timeline; it plays once.
    if (t->loops < 0) t->loops = 1;
    t->owner = this;
    t->playing = true;
    Item item;
    // The delay becomes part of the start, then is cleared so it does not count twice: at 1 with
    // delay 0.5 starts at 1.5.
    item.start = std::max(at, 0.0f) + t->delay;
    t->delay = 0;
    item.tween = std::move(t);
    // Recorded without the delay, so a joined tween counts its own delay from the same point.
    lastStart_ = std::max(at, 0.0f);
    duration = std::max(duration, item.End());
    items_.push_back(std::move(item));
    return true;
}

bool SequenceCore::InsertCallback(float at, std::function<void()> cb) {
    if (initialized) return false;
    Item item;
    item.start = std::max(at, 0.0f);
    item.callback = std::move(cb);
    duration = std::max(duration, item.start);
    items_.push_back(std::move(item));
    return true;
}

bool SequenceCore::Append(std::unique_ptr<TweenCore> t) {
    const float at = duration;
    return Insert(at, std::move(t));
}

bool SequenceCore::Join(std::unique_ptr<TweenCore> t) {
    const float at = lastStart_;
    return Insert(at, std::move(t));
}

void SequenceCore::Shift(float by) {
    for (auto& it : items_) it.start += by;
    duration += by;
    lastStart_ += by;
}

bool SequenceCore::Prepend(std::unique_ptr<TweenCore> t) {
    if (initialized || !t || t->owner) return false;
    // Measured before Insert, which clears the delay. An endless tween counts as one loop, since
    // Insert cuts it to one.
    const float span = t->delay + (t->loops < 0 ? t->Duration() : t->FullDuration());
    Shift(span);
    const float keepLast = lastStart_;
    const bool ok = Insert(0, std::move(t));
    lastStart_ = ok ? 0 : keepLast;
    return ok;
}

bool SequenceCore::AppendInterval(float seconds) {
    if (initialized) return false;
    duration += std::max(seconds, 0.0f);
    return true;
}

bool SequenceCore::PrependInterval(float seconds) {
    if (initialized) return false;
    Shift(std::max(seconds, 0.0f));
    return true;
}

void SequenceCore::Startup() {
    // Stable, so items with equal starts keep the order they were added in; MoveTo relies on this
    // order.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
    cursor_ = 0;
    moved_ = false;
}

void SequenceCore::MoveTo(float lt, bool raiseCallbacks) {
    const float from = cursor_;
    const bool first = !moved_;
    moved_ = true;
    cursor_ = lt;
    auto visit = [&](Item& it) {
        if (!it.tween) {
            if (!raiseCallbacks || !it.callback) return;
            // Moving forward fires callbacks in (from, lt], moving back those in [lt, from), so
            // none fires twice at a shared edge. The first move also takes in its starting point,
            // or a callback at 0 would be missed.
            const bool fire = lt >= from ? (first ? it.start <= lt : (it.start > from && it.start <= lt))
                                         : (it.start >= lt && it.start < from);
            if (fire) it.callback();
            return;
        }
        TweenCore* t = it.tween.get();
        // A child not yet reached stays unstarted, so it captures its start value after earlier
        // items have moved the property.
        if (lt < it.start && !t->initialized) return;
        const float local = std::clamp(lt - it.start, 0.0f, t->FullDuration());
        // A started child that would not move is skipped, so it does not write over what later
        // children set.
        if (t->initialized && local == t->position) return;
        // The manager does not finish owned children, so their onComplete is raised here.
        if (t->Goto(local, raiseCallbacks) && raiseCallbacks) t->RaiseOnComplete();
    };
    if (lt >= from) {
        for (std::size_t i = 0; i < items_.size(); ++i) visit(items_[i]);
    } else {
        // Going back visits later items first, so the earliest child's value is written last and
        // stands.
        for (std::size_t i = items_.size(); i-- > 0;) visit(items_[i]);
    }
}

void SequenceCore::ApplyLoop(int index, float t, int previousIndex, bool raiseCallbacks) {
    const float lt = EaseValue(t) * duration;
    if (index != previousIndex && moved_) {
        if (loopType == LoopType::Yoyo) {
            // Finish the previous pass where it turns around.
            MoveTo((previousIndex % 2) == 0 ? duration : 0, raiseCallbacks);
        } else {
            MoveTo(duration, raiseCallbacks);
            // Rewinds silently, then clears moved_ so that callbacks at 0 fire in the new pass
            // too.
            MoveTo(0, false);
            moved_ = false;
        }
    }
    MoveTo(lt, raiseCallbacks);
}

void SequenceCore::ResetToStart() {
    complete = false;
    position = 0;
    loopIndex = 0;
    if (!initialized) return;
    MoveTo(0, false);
    moved_ = false;
}

}  // namespace engine

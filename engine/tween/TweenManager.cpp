/*
 * Runs a world's tweens once a frame and decides when they finish, die and are freed. Add puts a
 * core in pending_, and Update moves it to active_, advances it past its delay and through Goto,
 * and finishes it when it reaches the end. Callbacks may add, kill or adopt tweens in the middle
 * of an update. For that reason killing only marks a core and counts it in dead_, and Compact
 * frees the marked ones after the loop. Handles refer to tweens by id, looked up in byId_.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Of(World& world) {
    if (auto* m = world.GetService<TweenManager>()) return *m;
    // Must be a shared_ptr, because the handles take weak_from_this. The service slot shares
    // ownership, while the hook keeps plain pointers.
    auto m = std::make_shared<TweenManager>();
    TweenManager* raw = m.get();
    world.SetService<TweenManager>(m);
    World* w = &world;
    world.AddStageHook(FrameStage::AfterRoutines, [raw, w] {
        const Time& t = w->GetTime();
        raw->Update(t.deltaTime, t.unscaledDeltaTime);
    });
    return *raw;
}

TweenManager* TweenManager::Current() {
    World* w = World::Current();
    return w ? &Of(*w) : nullptr;
}

Tween TweenManager::Add(std::unique_ptr<TweenCore> core) {
    if (!core) return {};
    // Ids start at 1, so 0 remains the mark of a core that was not added.
    core->id = ++nextId_;
    byId_[core->id] = core.get();
    if (auto* s = dynamic_cast<SequenceCore*>(core.get())) s->ease = Ease::Linear;
    std::uint64_t id = core->id;
    // Waiting in pending_ keeps active_ from growing while Update walks it.
    pending_.push_back(std::move(core));
    return Tween(weak_from_this(), id);
}

Sequence TweenManager::AddSequence() {
    Tween t = Add(std::make_unique<SequenceCore>());
    return Sequence(weak_from_this(), t.Id());
}

TweenCore* TweenManager::Find(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

std::unique_ptr<TweenCore> TweenManager::Adopt(std::uint64_t id) {
    TweenCore* t = Find(id);
    // Once started, a tween has captured its values and can no longer move to a timeline. An
    // adopted tween keeps its id in byId_, so its handle still finds it.
    if (!t || t->owner || t->killed || t->initialized) return nullptr;
    auto take = [t](std::vector<std::unique_ptr<TweenCore>>& list) -> std::unique_ptr<TweenCore> {
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (it->get() == t) {
                std::unique_ptr<TweenCore> out = std::move(*it);
                return out;
            }
        }
        return nullptr;
    };
    if (auto p = take(pending_)) {
        std::erase_if(pending_, [](auto& u) { return !u; });
        return p;
    }
    if (auto a = take(active_)) {
        // Update may be walking active_, so the emptied slot stays and is counted for Compact,
        // whereas pending_ can be cleaned at once.
        ++dead_;
        return a;
    }
    return nullptr;
}

void TweenManager::Forget(TweenCore* t) {
    byId_.erase(t->id);
    // Children kept their ids when adopted, so they leave the map with their sequence.
    if (auto* s = dynamic_cast<SequenceCore*>(t))
        s->ForEachChild([this](TweenCore* c) { byId_.erase(c->id); });
}

// Ignores children of a sequence, which live and die with their owner. The core itself stays
// allocated until Compact, so callers still holding t can read its flags.
void TweenManager::Kill(TweenCore* t, bool complete) {
    if (!t || t->killed || t->owner) return;
    if (complete && !t->complete) {
        Complete(t);
        // Complete may already have killed it, through autoKill or a callback.
        if (t->killed) return;
    }
    t->killed = true;
    t->playing = false;
    ++dead_;
    Forget(t);
    if (t->callbacks && t->callbacks->onKill) {
        // The flags are set by now, so a Kill from inside onKill returns at once. Moving the
        // function out also lets go of its captures after the call.
        auto f = std::move(t->callbacks->onKill);
        f();
    }
}

// Without autoKill the tween stays, stopped at its end, and can be found by id.
void TweenManager::Finish(TweenCore* t) {
    t->RaiseOnComplete();
    if (t->killed) return;
    if (t->autoKill)
        Kill(t, false);
    else
        t->playing = false;
}

void TweenManager::Complete(TweenCore* t) {
    if (!t || t->killed || t->owner || t->complete) return;
    if (!t->TargetAlive()) return;
    t->delayElapsed = t->delay;
    double end = t->FullDuration();
    if (t->loops < 0) {
        // An endless tween completes at the end of the loop it is in.
        t->loops = t->loopIndex + 1;
        end = t->FullDuration();
    }
    t->Goto(end, true);
    if (t->killed) return;
    Finish(t);
}

void TweenManager::Advance(TweenCore* t, float step) {
    if (t->delayElapsed < t->delay) {
        t->delayElapsed += step;
        if (t->delayElapsed < t->delay) return;
        // The time left over after the delay goes into the tween: delay 1, elapsed 0.9 and step
        // 0.3 leave 0.2 to play.
        step = t->delayElapsed - t->delay;
        t->delayElapsed = t->delay;
    }
    // A callback raised by Goto may have killed the tween, and then it must not finish as well.
    if (t->Goto(t->position + step, true) && !t->killed) Finish(t);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    for (auto& p : pending_) active_.push_back(std::move(p));
    pending_.clear();
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TweenCore* t = active_[i].get();
        // Adopt leaves empty slots, and a callback of an earlier tween may have killed this one.
        if (!t || t->killed) continue;
        if (!t->TargetAlive()) {
            // A destroyed target ends its tween without any callback.
            t->killed = true;
            ++dead_;
            Forget(t);
            continue;
        }
        // Comes after the target check, so paused and completed tweens are also dropped when their
        // target goes.
        if (!t->playing || t->complete) continue;
        Advance(t, t->unscaled ? unscaledDeltaTime : deltaTime);
    }
    Compact();
}

void TweenManager::Compact() {
    if (dead_ == 0) return;
    std::erase_if(active_, [](const std::unique_ptr<TweenCore>& t) { return !t || t->killed; });
    std::erase_if(pending_, [](const std::unique_ptr<TweenCore>& t) { return !t || t->killed; });
    dead_ = 0;
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    // Collected first, because callbacks run by Kill may add tweens and so move the storage of
    // pending_. Tweens inside a sequence are not matched by their own target.
    std::vector<TweenCore*> hits;
    for (auto* list : {&active_, &pending_})
        for (auto& t : *list)
            if (t && !t->killed && t->target == target && t->TargetAlive()) hits.push_back(t.get());
    for (TweenCore* t : hits) Kill(t, complete);
    return static_cast<int>(hits.size());
}

int TweenManager::KillAll(bool complete) {
    std::vector<TweenCore*> hits;
    for (auto* list : {&active_, &pending_})
        for (auto& t : *list)
            if (t && !t->killed) hits.push_back(t.get());
    for (TweenCore* t : hits) Kill(t, complete);
    return static_cast<int>(hits.size());
}

// Runs no callbacks, so it can change tweens while walking the lists. Tweens already paused are
// not counted.
int TweenManager::PauseAll() {
    int n = 0;
    for (auto* list : {&active_, &pending_})
        for (auto& t : *list)
            if (t && !t->killed && t->playing) {
                t->playing = false;
                ++n;
            }
    return n;
}

int TweenManager::PlayAll() {
    int n = 0;
    for (auto* list : {&active_, &pending_})
        for (auto& t : *list)
            if (t && !t->killed && !t->playing && !t->complete) {
                t->playing = true;
                ++n;
            }
    return n;
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    for (auto* list : {&active_, &pending_})
        for (auto& t : *list)
            if (t && !t->killed && t->target == target && t->playing && !t->complete) return true;
    return false;
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (auto* list : {&active_, &pending_})
        for (auto& t : *list)
            if (t && !t->killed) ++n;
    // Includes paused tweens and completed ones kept without autoKill.
    return n;
}

}  // namespace engine

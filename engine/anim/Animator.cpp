/*
 * Tracks one current state by name, with a normalized time that counts whole plays. Every late
 * frame calls Advance, which takes a triggered transition first, then moves time on, then raises
 * stateFinished and follows an end-of-state transition. Play, first activation and both kinds of
 * transition go through Enter, so each of them raises stateEntered.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

void Animator::AddState(std::string name, float length, bool loop, float stateSpeed) {
    for (auto& s : states_) {
        if (s.name == name) {
            s.length = length;
            s.loop = loop;
            s.speed = stateSpeed;
            return;
        }
    }
    states_.push_back({std::move(name), length, loop, stateSpeed});
}

void Animator::AddTransition(std::string from, std::string to, std::string trigger) {
    transitions_.push_back({std::move(from), std::move(to), std::move(trigger)});
}

const Animator::State* Animator::FindState(std::string_view name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animator::Enter(const State& s, float normalizedTime) {
    current_ = s.name;
    normalizedTime_ = normalizedTime;
    // Handlers get a local copy, because one that calls Play changes current_ while the event is
    // still being raised.
    std::string name = s.name;
    stateEntered.Invoke(name);
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer != 0) return;
    const State* s = FindState(state);
    if (!s) {
        Log::Warning("Animator: no state '" + std::string(state) + "' on " + Name());
        return;
    }
    Enter(*s, std::max(normalizedTime, 0.0f));
}

void Animator::SetTrigger(std::string_view name) {
    triggers_.insert(std::string(name));
}

void Animator::ResetTrigger(std::string_view name) {
    auto it = triggers_.find(name);
    if (it != triggers_.end()) triggers_.erase(it);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0) return info;
    if (const State* s = FindState(current_)) {
        info.name = s->name;
        info.length = s->length;
        info.loop = s->loop;
        info.normalizedTime = normalizedTime_;
    }
    return info;
}

void Animator::OnActivated() {
    // A state chosen before activation, or kept from an earlier one, is not replaced by the
    // default.
    if (!current_.empty() || states_.empty()) return;
    const State* s = defaultState.empty() ? &states_.front() : FindState(defaultState);
    if (s) Enter(*s, 0);
}

void Animator::OnLateFrame() {
    const Time& t = GetWorld().GetTime();
    Advance(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void Animator::Advance(float dt) {
    // Rows are tried in the order they were added and at most one is taken per call; a trigger
    // that no row can use yet stays set.
    for (const Transition& tr : transitions_) {
        if (tr.trigger.empty() || !IsTriggerSet(tr.trigger)) continue;
        if (!tr.from.empty() && tr.from != current_) continue;
        const State* to = FindState(tr.to);
        if (!to) continue;
        // Cleared before Enter, so a stateEntered handler can set the same trigger again without
        // losing it.
        ResetTrigger(tr.trigger);
        Enter(*to, 0);
        break;
    }
    const State* s = FindState(current_);
    if (!s) return;
    const float before = normalizedTime_;
    // A state without length goes straight to 1, so when entered at 0 it finishes on its first
    // advance.
    if (s->length > 0)
        normalizedTime_ += dt * speed * s->speed / s->length;
    else
        normalizedTime_ = std::max(normalizedTime_, 1.0f);
    if (std::floor(normalizedTime_) > std::floor(before) || (before < 1 && normalizedTime_ >= 1)) {
        std::string name = s->name;
        stateFinished.Invoke(name);
        // A handler that moved to another state has already chosen what comes next.
        if (current_ != name) return;
        for (const Transition& tr : transitions_) {
            if (!tr.trigger.empty() || tr.from != name) continue;
            if (const State* to = FindState(tr.to)) {
                // The time past the end carries into the next state.
                const float over = (normalizedTime_ - 1) * s->length;
                // For example, 1.05 plays of a 2 s state leave 0.1 s over, which enters a 0.5 s
                // state at 0.2.
                Enter(*to, to->length > 0 ? std::max(over, 0.0f) / to->length : 0);
            }
            break;
        }
    }
}

}  // namespace engine

/*
 * Plays keyframed clips by keeping a State beside each clip, matched by name, that holds its time
 * and flags. OnFrame advances the playing states, Sample turns the time of each enabled state into
 * a clip time, and SampleAt writes the curve values to the transforms. Time can also be driven by
 * hand: enable a state through GetState, set its time and call Sample.
 */
#include "engine/anim/LegacyAnimation.h"

#include <cmath>

#include "engine/World.h"

namespace engine {

void AnimationClip::SampleAt(GameObject* root, float t) const {
    if (!root) return;
    for (const Binding& b : bindings) {
        GameObject* go = b.path.empty() ? root : root->FindChild(b.path);
        if (!go) continue;
        Transform* tr = go->GetTransform();
        const float v = b.curve.Evaluate(t);
        // Position and scale are read afresh for each binding and only one axis is replaced, so
        // separate X and Y curves on the same object add up instead of undoing each other.
        Vector3 p = tr->LocalPosition();
        Vector3 s = tr->LocalScale();
        switch (b.property) {
            case AnimatedProperty::LocalPositionX:
                p.x = v;
                tr->SetLocalPosition(p);
                break;
            case AnimatedProperty::LocalPositionY:
                p.y = v;
                tr->SetLocalPosition(p);
                break;
            case AnimatedProperty::LocalPositionZ:
                p.z = v;
                tr->SetLocalPosition(p);
                break;
            case AnimatedProperty::LocalScaleX:
                s.x = v;
                tr->SetLocalScale(s);
                break;
            case AnimatedProperty::LocalScaleY:
                s.y = v;
                tr->SetLocalScale(s);
                break;
            case AnimatedProperty::LocalScaleZ:
                s.z = v;
                tr->SetLocalScale(s);
                break;
            case AnimatedProperty::LocalRotationZ:
                tr->SetLocalRotationZ(v);
                break;
            case AnimatedProperty::Active:
                // The animated object itself stays active so that it keeps sampling.
                if (go != root) go->SetActive(v > 0.5f);
                break;
        }
    }
}

void LegacyAnimation::AddClip(AnimationClip clip) {
    for (auto& c : clips_) {
        if (c.name == clip.name) {
            c = std::move(clip);
            // The replaced clip's state keeps its time and flags and only takes the new length.
            // The name is read from c because clip has been moved from.
            if (State* s = GetState(c.name)) s->length = c.length;
            return;
        }
    }
    State s;
    s.name = clip.name;
    s.length = clip.length;
    states_.push_back(s);
    clips_.push_back(std::move(clip));
}

const AnimationClip* LegacyAnimation::FindClip(std::string_view name) const {
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

// The pointer goes into states_, so adding a clip with a new name can invalidate it.
LegacyAnimation::State* LegacyAnimation::GetState(std::string_view name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool LegacyAnimation::Play(std::string_view name) {
    State* target = GetState(name);
    if (!target) return false;
    for (auto& s : states_) {
        s.enabled = s.playing = false;
    }
    // Only the time is reset here; the first pose is applied by the next OnFrame or Sample.
    target->time = 0;
    target->enabled = target->playing = true;
    return true;
}

// Rewinds every state without sampling, so the object keeps the pose it was last given.
void LegacyAnimation::Stop() {
    for (auto& s : states_) {
        s.enabled = s.playing = false;
        s.time = 0;
    }
}

bool LegacyAnimation::IsPlaying(std::string_view name) const {
    for (auto& s : states_)
        if (s.name == name) return s.playing;
    return false;
}

bool LegacyAnimation::IsPlaying() const {
    for (auto& s : states_)
        if (s.playing) return true;
    return false;
}

void LegacyAnimation::SetTime(std::string_view name, float seconds) {
    if (State* s = GetState(name)) s->time = seconds;
}

float LegacyAnimation::Length(std::string_view name) const {
    const AnimationClip* c = FindClip(name);
    return c ? c->length : 0;
}

void LegacyAnimation::Sample() {
    // States are applied in the order their clips were added, so when two enabled clips drive the
    // same property the later one wins.
    for (auto& s : states_) {
        if (!s.enabled) continue;
        const AnimationClip* c = FindClip(s.name);
        if (!c) continue;
        float t = s.time;
        // The state's own time is not wrapped, only the sampled one: 5.5 s into a 2 s loop samples
        // at 1.5 s. Other wrap modes hold at the clip's length.
        if (c->wrapMode == WrapMode::Loop && c->length > 0) t = std::fmod(std::max(t, 0.0f), c->length);
        c->SampleAt(GetGameObject(), std::min(t, c->length));
    }
}

void LegacyAnimation::OnFrame() {
    bool any = false;
    const Time& tm = GetWorld().GetTime();
    const float dt = unscaledTime ? tm.unscaledDeltaTime : tm.deltaTime;
    for (auto& s : states_) {
        if (!s.playing) continue;
        any = true;
        s.time += dt * s.speed;
    }
    // With nothing playing, states enabled by hand are left for the caller to sample.
    if (!any) return;
    Sample();
    // Finished clips are switched off only after sampling, so the end pose is applied: a 1 s clip
    // that steps from 0.98 to 1.01 is still sampled at 1. Disabling it first would leave the
    // object at the 0.98 pose.
    for (auto& s : states_) {
        if (!s.playing) continue;
        const AnimationClip* c = FindClip(s.name);
        if (c && c->wrapMode == WrapMode::Once && s.time >= c->length) {
            s.playing = false;
            s.enabled = false;
        }
    }
}

}  // namespace engine

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

class GameObject;

enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalRotationZ,
    // Above 0.5 is active.
    Active,
};

enum class WrapMode { Once, Loop, ClampForever };

// A keyframed clip: curves over time, each bound to a property of the object at `path` below the
// animated object ("" for the object itself, "a/b" for a descendant).
struct AnimationClip {
    struct Binding {
        std::string path;
        AnimatedProperty property = AnimatedProperty::LocalPositionX;
        AnimationCurve curve;
    };
    std::string name;
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<Binding> bindings;

    // Applies every binding at time t (seconds) to root and its descendants.
    void SampleAt(GameObject* root, float t) const;
};

// Stand-in for a legacy clip animation: its clips' times are set by hand (or advanced while played) and
// the values applied by Sample().
class LegacyAnimation : public Component {
public:
    struct State {
        std::string name;
        float time = 0;
        float speed = 1;
        // Enabled states are the ones Sample applies.
        bool enabled = false;
        // Playing states also advance with frame time.
        bool playing = false;
        float length = 0;
    };

    void AddClip(AnimationClip clip);
    bool HasClip(std::string_view name) const { return FindClip(name) != nullptr; }
    State* GetState(std::string_view name);
    // Starts the clip from its start and stops the others; false for an unknown clip.
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying(std::string_view name) const;
    bool IsPlaying() const;
    void SetTime(std::string_view name, float seconds);
    float Length(std::string_view name) const;
    // Applies every enabled state at its time.
    void Sample();
    bool unscaledTime = false;

protected:
    void OnFrame() override;

private:
    const AnimationClip* FindClip(std::string_view name) const;
    std::vector<AnimationClip> clips_;
    std::vector<State> states_;
};

}  // namespace engine

#pragma once

#include <vector>

namespace engine {

// A key of an animation curve: a value at a time, with the slopes on either side.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A curve through keyframes, cubic Hermite between neighbours; an infinite tangent holds the left key's
// value up to the next key. Before the first key and after the last, the end values hold.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // Keeps the keys ordered by time.
    void AddKey(Keyframe k);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    // Time of the last key (0 without keys).
    float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }

    float Evaluate(float t) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine

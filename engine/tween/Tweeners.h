/*
 * Defines the tweeners that turn an eased factor into a value and write it out. Startup runs once,
 * before the first value is applied, and resolves the inputs into a start and, where there is one,
 * an end or change. ApplyValue then computes from those stored values rather than reading the
 * property again, so outside writes do not shift the motion. The generic tweeners go through
 * getter and setter functions, while the transform tweener calls its transform directly. The
 * vector shapes share a base that captures their start.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Random;
// Declared without its values; a scoped enum is an int by default, so it is complete enough to be
// a member below.
enum class PathType;

namespace tween_math {
// ValueTweener picks these by overload. A new T needs all three, declared above the template
// unless argument-dependent lookup finds them.
inline float Add(float a, float b) {
    return a + b;
}
inline float Sub(float a, float b) {
    return a - b;
}
inline float Mul(float a, float s) {
    return a * s;
}
inline Vector2 Add(Vector2 a, Vector2 b) {
    return a + b;
}
inline Vector2 Sub(Vector2 a, Vector2 b) {
    return a - b;
}
inline Vector2 Mul(Vector2 a, float s) {
    return a * s;
}
inline Vector3 Add(Vector3 a, Vector3 b) {
    return a + b;
}
inline Vector3 Sub(Vector3 a, Vector3 b) {
    return a - b;
}
inline Vector3 Mul(Vector3 a, float s) {
    return a * s;
}
// Channels are not clamped, because a change between two colours may be negative.
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color Mul(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}
}  // namespace tween_math

// Eases a value of type T from its start to its end through a getter and setter.
template <class T>
class ValueTweener : public TweenerCore {
public:
    // Read once in Startup, and not at all with a fixed start. Without either, the current value
    // is T{}.
    std::function<T()> getter;
    std::function<void(T)> setter;
    // The value as given; Startup reads it as an absolute value or as an offset, depending on
    // relative.
    T endInput{};
    T start{}, end{}, change{};
    bool hasFixedStart = false;
    T fixedStart{};

protected:
    void Startup() override {
        using namespace tween_math;
        T current = hasFixedStart ? fixedStart : (getter ? getter() : T{});
        // With current 5 and input 2, a From tween runs 2 to 5, or 7 to 5 when relative; otherwise
        // it runs 5 to 2, or 5 to 7.
        if (isFrom) {
            end = current;
            start = relative ? Add(current, endInput) : endInput;
        } else {
            start = current;
            end = relative ? Add(current, endInput) : endInput;
        }
        change = Sub(end, start);
    }
    void ApplyValue(float e, float t, int increments) override {
        using namespace tween_math;
        if (!setter) return;
        // Each finished incremental loop adds one whole change: start 0, change 10, two loops done
        // and e 0.5 give 25.
        T base = increments ? Add(start, Mul(change, static_cast<float>(increments))) : start;
        setter(Add(base, Mul(change, e)));
    }
};

// Eases a vector property of a transform (position, local position, scale), read and written through the
// transform itself rather than through stored functions: the common tween, kept small and direct.
class TransformVectorTweener final : public TweenerCore {
public:
    enum class Property : std::uint8_t { Position, LocalPosition, LocalScale };
    // Not owned, and used without a null check, so it must be set before the tween starts.
    Transform* transform = nullptr;
    Vector3 start{}, change{};
    Property property = Property::LocalPosition;
    Vector3 endInput{};

protected:
    void Startup() override {
        const Vector3 current = Get();
        Vector3 end;
        if (isFrom) {
            end = current;
            start = relative ? current + endInput : endInput;
        } else {
            start = current;
            end = relative ? current + endInput : endInput;
        }
        change = end - start;
    }
    // The whole step in one call: no second dispatch for the value.
    void ApplyLoop(int index, float t, int, bool) override {
        // Repeats TweenerCore::ApplyLoop, so a change to the loop rules there has to be made here
        // too.
        ApplyValue(EaseValue(t), t, loopType == LoopType::Incremental ? index : 0);
    }
    void ApplyValue(float e, float, int increments) override {
        const Vector3 base = increments ? start + change * static_cast<float>(increments) : start;
        Set(base + change * e);
    }

private:
    Vector3 Get() const {
        switch (property) {
            case Property::Position:
                return transform->Position();
            case Property::LocalPosition:
                return transform->LocalPosition();
            case Property::LocalScale:
                // Handled after the switch, so the function returns a value on every path.
                break;
        }
        return transform->LocalScale();
    }
    void Set(Vector3 v) {
        switch (property) {
            case Property::Position:
                return transform->SetPosition(v);
            case Property::LocalPosition:
                return transform->SetLocalPosition(v);
            case Property::LocalScale:
                break;
        }
        transform->SetLocalScale(v);
    }
};

// Whole numbers round to the nearest step rather than truncate.
template <class I>
class IntTweener : public TweenerCore {
public:
    std::function<I()> getter;
    std::function<void(I)> setter;
    I endInput{};
    I start{}, end{};
    bool hasFixedStart = false;
    I fixedStart{};

protected:
    void Startup() override {
        I current = hasFixedStart ? fixedStart : (getter ? getter() : I{});
        if (isFrom) {
            end = current;
            start = relative ? current + endInput : endInput;
        } else {
            start = current;
            end = relative ? current + endInput : endInput;
        }
    }
    void ApplyValue(float e, float t, int increments) override {
        if (!setter) return;
        // Taken in double, so the difference of two far apart integers does not overflow I. Above
        // 2^53, doubles no longer hold every whole number.
        const double change = static_cast<double>(end) - static_cast<double>(start);
        const double v = static_cast<double>(start) + change * increments + change * e;
        // Halves round away from zero: 0 to 3 at e = 0.5 is 1.5 and gives 2.
        setter(static_cast<I>(std::llround(v)));
    }
};

// The Vector3 tweeners below share a getter/setter pair and capture the start at their first update.
class Vector3ShapeTweener : public TweenerCore {
public:
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    Vector3 start{};

protected:
    // Overrides call this first, since their own setup may build on start.
    void Startup() override { start = getter ? getter() : Vector3{}; }
};

// Ignores increments, so incremental loops repeat the same punch in place.
class PunchTweener : public Vector3ShapeTweener {
public:
    Vector3 punch{};
    int vibrato = 10;
    // Share of the punch used on the backward swings, held to 0 to 1; at 0 those swings stay at
    // the start.
    float elasticity = 1;

protected:
    void ApplyValue(float e, float t, int increments) override;
};

class ShakeTweener : public Vector3ShapeTweener {
public:
    Vector3 strength{};
    int vibrato = 10;
    // Largest stray in degrees, to either side of the half turn between swings.
    float randomness = 90;
    bool fadeOut = true;
    // Not owned. Without one the shake swings back and forth along x alone.
    Random* rng = nullptr;

protected:
    void Startup() override;
    void ApplyValue(float e, float t, int increments) override;

private:
    std::vector<Vector3> offsets_;
};

class JumpTweener : public Vector3ShapeTweener {
public:
    Vector3 endInput{};
    // Height added to y at the top of each hop, on top of the straight line to the end.
    float power = 0;
    int numJumps = 1;

protected:
    void Startup() override;
    void ApplyValue(float e, float t, int increments) override;

private:
    Vector3 end_{};
};

class PathTweener : public Vector3ShapeTweener {
public:
    std::vector<Vector3> waypoints;
    PathType type{};
    // Samples per segment. PointAt uses it to read lengths_, so it must not change after Startup.
    int resolution = 10;

    // The point at distance fraction e along the path.
    Vector3 PointAt(float e) const;

protected:
    void Startup() override;
    void ApplyValue(float e, float t, int increments) override;

private:
    // Needs i + 1 to be a valid index into points_.
    Vector3 Segment(std::size_t i, float u) const;
    // The captured start, followed by the waypoints in absolute terms.
    std::vector<Vector3> points_;
    std::vector<float> lengths_;  // cumulative length at each sample
    float total_ = 0;
};

}  // namespace engine

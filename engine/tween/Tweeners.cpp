/*
 * Computes the shapes of the punch, shake, jump and path tweens. Startup captures the start value
 * and prepares what can be worked out once, such as shake offsets or path lengths. ApplyValue then
 * turns the eased factor e and the raw factor t into a vector for the setter. At the ends of a
 * loop t decides, so the exact start or end is written whatever the ease returns there.
 */
#include "engine/tween/Tweeners.h"

#include <algorithm>
#include <numbers>

#include "engine/Random.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Vibrato counts swings per second: 10 over 0.5 seconds gives 5. Short tweens still get one, which
// keeps the divisions by n valid.
int Swings(int vibrato, float duration) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
}
}  // namespace

// Swing i of n reaches (n - i) / n of the punch: outward on even swings, back past the start (scaled by
// elasticity) on odd ones. Every swing starts and ends at the start value.
void PunchTweener::ApplyValue(float e, float t, int increments) {
    if (!setter) return;
    if (t <= 0 || t >= 1) {
        setter(start);
        return;
    }
    const int n = Swings(vibrato, duration);
    const float x = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(n);
    // At e = 1, x equals n, which would name a swing past the last. With n = 5 and e = 0.5, x is
    // 2.5: swing 2 at its peak, with decay 3/5, so 0.6 of the punch.
    const int i = std::min(static_cast<int>(x), n - 1);
    const float shape = std::sin(kPi * (x - static_cast<float>(i)));
    const float decay = static_cast<float>(n - i) / static_cast<float>(n);
    const float side = (i % 2 == 0) ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
    setter(start + punch * (shape * decay * side));
}

// Builds n swing points between two zero offsets, n + 2 in all. They are drawn once, so later
// loops repeat the same shake.
void ShakeTweener::Startup() {
    Vector3ShapeTweener::Startup();
    const int n = Swings(vibrato, duration);
    offsets_.clear();
    offsets_.push_back({});
    float angle = rng ? rng->Range(0.0f, 360.0f) : 0.0f;
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            const float stray = rng ? rng->Range(-randomness, randomness) : 0.0f;
            // Half a turn sends the next swing to the opposite side, and the stray keeps it off a
            // straight line.
            angle += 180 + stray;
        }
        const float decay = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
        const float rad = angle * kPi / 180;
        offsets_.push_back({std::cos(rad) * strength.x * decay, std::sin(rad) * strength.y * decay,
                            strength.z != 0 && rng ? rng->Range(-strength.z, strength.z) * decay : 0.0f});
    }
    offsets_.push_back({});
}

void ShakeTweener::ApplyValue(float e, float t, int increments) {
    if (!setter) return;
    if (t <= 0 || t >= 1 || offsets_.size() < 2) {
        setter(start);
        return;
    }
    const float x = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(offsets_.size() - 1);
    // The last pair starts at size - 2, so i + 1 stays in range when e is 1.
    const std::size_t i = std::min(static_cast<std::size_t>(x), offsets_.size() - 2);
    const float u = x - static_cast<float>(i);
    setter(start + Vector3::LerpUnclamped(offsets_[i], offsets_[i + 1], u));
}

void JumpTweener::Startup() {
    Vector3ShapeTweener::Startup();
    end_ = relative ? start + endInput : endInput;
}

void JumpTweener::ApplyValue(float e, float t, int increments) {
    if (!setter) return;
    if (t >= 1) {
        setter(end_);
        return;
    }
    // The ease shapes the travel, but the hops follow raw t and so take equal time.
    Vector3 p = Vector3::LerpUnclamped(start, end_, e);
    const int n = std::max(numJumps, 1);
    const float hop = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(n);
    const float f = hop - std::floor(hop);
    // 4f(1 - f) is 0 at both ends of a hop and 1 in the middle: with 2 jumps, t = 0.25 gives f =
    // 0.5 and the full power.
    p.y += power * 4 * f * (1 - f);
    setter(p);
}

void PathTweener::Startup() {
    Vector3ShapeTweener::Startup();
    points_.clear();
    points_.push_back(start);
    // Relative waypoints are offsets from the start, not from the waypoint before.
    for (Vector3 w : waypoints) points_.push_back(relative ? start + w : w);
    lengths_.clear();
    total_ = 0;
    const int res = std::max(resolution, 1);
    // The leading 0 makes lengths_ hold segments * res + 1 entries; PointAt finds the segment from
    // that layout.
    lengths_.push_back(0);
    for (std::size_t s = 0; s + 1 < points_.size(); ++s) {
        Vector3 prev = points_[s];
        for (int k = 1; k <= res; ++k) {
            Vector3 p = Segment(s, static_cast<float>(k) / static_cast<float>(res));
            total_ += (p - prev).Magnitude();
            lengths_.push_back(total_);
            prev = p;
        }
    }
}

// Catmull-Rom through p1 at u = 0 and p2 at u = 1. At the path's ends the missing neighbour is
// replaced by the end point itself.
Vector3 PathTweener::Segment(std::size_t i, float u) const {
    const Vector3 p1 = points_[i];
    const Vector3 p2 = points_[i + 1];
    if (type == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, u);
    const Vector3 p0 = i > 0 ? points_[i - 1] : p1;
    const Vector3 p3 = i + 2 < points_.size() ? points_[i + 2] : p2;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * u3) *
           0.5f;
}

Vector3 PathTweener::PointAt(float e) const {
    if (points_.empty()) return start;
    if (points_.size() == 1) return points_[0];
    if (e <= 0) return points_.front();
    if (e >= 1 || total_ <= 0) return e >= 1 ? points_.back() : points_.front();
    const float target = e * total_;
    // Finds the sample step holding the target distance, so equal changes of e cover about equal
    // lengths. With res 10, k = 13 means segment 1, between its samples 2 and 3.
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
    std::size_t k = static_cast<std::size_t>(std::max<std::ptrdiff_t>(it - lengths_.begin(), 1));
    const float l0 = lengths_[k - 1];
    const float l1 = lengths_[k];
    // Samples at the same place have no length between them, so the division is skipped.
    const float frac = l1 > l0 ? (target - l0) / (l1 - l0) : 0;
    const int res = std::max(resolution, 1);
    const std::size_t seg = (k - 1) / static_cast<std::size_t>(res);
    const float u =
        (static_cast<float>((k - 1) % static_cast<std::size_t>(res)) + frac) / static_cast<float>(res);
    return Segment(std::min(seg, points_.size() - 2), u);
}

void PathTweener::ApplyValue(float e, float t, int increments) {
    if (!setter) return;
    // Goto runs Startup first, so points_ holds at least the start here.
    setter(t >= 1 ? points_.back() : PointAt(e));
}

}  // namespace engine

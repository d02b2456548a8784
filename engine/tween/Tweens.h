#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Transform;

enum class PathType { Linear, CatmullRom };

// Tween factories on the current world's tween manager. Each tween starts on the next tween update with
// the manager's default ease (OutQuad) and captures its start value then. A tween bound to an object (a
// transform's object, or the target given) dies silently, without completion, when that object is
// destroyed. Without a world they return an empty handle.
namespace Tweens {

// ---- transforms (the target is the transform's object)
Tween Move(Transform* t, Vector3 to, float duration);
Tween MoveX(Transform* t, float to, float duration);
Tween MoveY(Transform* t, float to, float duration);
Tween LocalMove(Transform* t, Vector3 to, float duration);
Tween LocalMoveX(Transform* t, float to, float duration);
Tween LocalMoveY(Transform* t, float to, float duration);
Tween Scale(Transform* t, Vector3 to, float duration);
Tween Scale(Transform* t, float to, float duration);
Tween ScaleX(Transform* t, float to, float duration);
Tween ScaleY(Transform* t, float to, float duration);
// Z rotation in degrees, world and local; the angle is tweened as a number, so 0 to 360 is a full turn.
Tween Rotate(Transform* t, float toDegrees, float duration);
Tween LocalRotate(Transform* t, float toDegrees, float duration);

// Swings away from the start by punch and back, `vibrato` swings per second (at least one), each smaller
// than the last; elasticity (0 to 1) is how far the swings back overshoot the start. Ends exactly at the
// start value.
Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform* t, float punchDegrees, float duration, int vibrato = 10, float elasticity = 1);
// Random offsets up to strength on x and y, `vibrato` per second; randomness (0 to 180 degrees) is how far
// each direction may stray from the reverse of the last. Ends exactly at the start value.
Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakeRotation(Transform* t, float duration, float strengthDegrees, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
// Moves to end while hopping numJumps times, each peaking `power` above the straight line.
Tween Jump(Transform* t, Vector3 end, float power, int numJumps, float duration);
Tween LocalJump(Transform* t, Vector3 end, float power, int numJumps, float duration);
// Moves along the waypoints from the current position at an even speed; resolution is the number of
// samples per segment used to measure the curve.
Tween Path(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::CatmullRom,
           int resolution = 10);
Tween LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                PathType type = PathType::CatmullRom, int resolution = 10);

// ---- values with a getter and setter, bound to target (or to nothing when it is none). T is one of
// float, int, std::int64_t, Vector2, Vector3, Color; integers round to the nearest whole number.
template <class T>
Tween To(const Object* target, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T end, float duration);
Tween Punch(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
            Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween Shake(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
            float duration, Vector3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
Tween Jump(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
           Vector3 end, float power, int numJumps, float duration);
Tween Path(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
           std::vector<Vector3> waypoints, float duration, PathType type = PathType::CatmullRom,
           int resolution = 10);
// A number from `from` to `to`, handed to the setter on every step.
Tween Float(const Object* target, float from, float to, float duration, std::function<void(float)> setter);
// A whole-number count (a text label counting up), handed to the setter on every step.
Tween Counter(const Object* target, std::int64_t from, std::int64_t to, float duration,
              std::function<void(std::int64_t)> setter);
// Calls back after delay seconds.
Tween DelayedCall(float delay, std::function<void()> callback, bool unscaledTime = false);
Sequence CreateSequence();

int Kill(const Object* target, bool complete = false);
int Kill(const Transform* t, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const Object* target);

}  // namespace Tweens
}  // namespace engine

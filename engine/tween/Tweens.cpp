/*
 * Turns a request such as "move this transform there" into a tweener core and hands it to the
 * current world's TweenManager. The factories taking a transform reduce it to an owner object plus
 * a way to read and write one property; those taking a getter and setter store them as given.
 * Launch then adds the settings common to every core and returns the handle. No property is read
 * or written while a tween is being built, since the closures are only stored for the tweener to
 * call later. Kill, KillAll and IsTweening are passed on to the same manager.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweeners.h"

namespace engine::Tweens {
namespace {

// Takes ownership of the core and must be the last step of a factory, because the core is moved
// into the manager and can't be filled in afterwards. Without a manager the core is destroyed on
// return, along with the closures it holds, and the caller gets an empty handle.
template <class C>
Tween Launch(std::unique_ptr<C> core, const Object* target, float duration) {
    TweenManager* m = TweenManager::Current();
    if (!m) return {};
    core->SetTarget(target);
    // A negative duration counts as zero: -0.5 becomes 0.
    core->duration = std::max(duration, 0.0f);
    // This replaces any ease the core already had, so a different ease has to be set on the
    // returned handle and not in a factory before Launch.
    core->ease = m->defaultEase;
    return m->Add(std::move(core));
}

// For values that can take fractions; whole-number types go through MakeInt, which differs only in
// the tweener it creates.
template <class T>
Tween MakeValue(const Object* target, std::function<T()> getter, std::function<void(T)> setter, T end,
                float duration) {
    auto core = std::make_unique<ValueTweener<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endInput = end;
    return Launch(std::move(core), target, duration);
}

template <class I>
Tween MakeInt(const Object* target, std::function<I()> getter, std::function<void(I)> setter, I end,
              float duration) {
    auto core = std::make_unique<IntTweener<I>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endInput = end;
    return Launch(std::move(core), target, duration);
}

// The factories and Kill(const Transform*) both use this mapping, so a tween made through a
// transform can be found again through that transform. A null transform gives a null target.
const Object* Owner(const Transform* t) {
    return t ? static_cast<const Object*>(t->GetGameObject()) : nullptr;
}

Tween TransformVector(Transform* t, Vector3 to, float duration, TransformVectorTweener::Property property) {
    // Checked before the core is made, since Owner would turn a null transform into a null target
    // and the tween would run bound to nothing.
    if (!t) return {};
    auto core = std::make_unique<TransformVectorTweener>();
    core->transform = t;
    core->property = property;
    core->endInput = to;
    return Launch(std::move(core), Owner(t), duration);
}

// One axis of a vector property; the other axes keep whatever they hold at each step.
Tween TransformAxis(Transform* t, int axis, float to, float duration, Vector3 (Transform::*get)() const,
                    void (Transform::*set)(Vector3)) {
    if (!t) return {};
    return MakeValue<float>(
        Owner(t),
        [t, get, axis] {
            Vector3 v = (t->*get)();
            // Axis 0 is x and every other value means y, so z can't be tweened this way.
            return axis == 0 ? v.x : v.y;
        },
        [t, get, set, axis](float x) {
            // The vector is read afresh for each write, which lets MoveX and MoveY run together:
            // if MoveY has just set y to 7, this step writes the new x with y still 7.
            Vector3 v = (t->*get)();
            (axis == 0 ? v.x : v.y) = x;
            (t->*set)(v);
        },
        to, duration);
}

// The closure keeps a raw transform pointer, so the tween must be bound to the transform's object
// in order to end with it.
std::function<Vector3()> Getter(Transform* t, Vector3 (Transform::*get)() const) {
    return [t, get] { return (t->*get)(); };
}
std::function<void(Vector3)> Setter(Transform* t, void (Transform::*set)(Vector3)) {
    return [t, set](Vector3 v) { (t->*set)(v); };
}
// Packs the angle into x so that the Vector3 punch and shake tweeners can drive a rotation;
// RotationSetter reads x back and ignores y and z.
std::function<Vector3()> RotationGetter(Transform* t) {
    return [t] { return Vector3(t->LocalRotationZ(), 0, 0); };
}
std::function<void(Vector3)> RotationSetter(Transform* t) {
    return [t](Vector3 v) { t->SetLocalRotationZ(v.x); };
}

}  // namespace

Tween Move(Transform* t, Vector3 to, float duration) {
    return TransformVector(t, to, duration, TransformVectorTweener::Property::Position);
}
Tween MoveX(Transform* t, float to, float duration) {
    return TransformAxis(t, 0, to, duration, &Transform::Position, &Transform::SetPosition);
}
Tween MoveY(Transform* t, float to, float duration) {
    return TransformAxis(t, 1, to, duration, &Transform::Position, &Transform::SetPosition);
}
Tween LocalMove(Transform* t, Vector3 to, float duration) {
    return TransformVector(t, to, duration, TransformVectorTweener::Property::LocalPosition);
}
Tween LocalMoveX(Transform* t, float to, float duration) {
    return TransformAxis(t, 0, to, duration, &Transform::LocalPosition, &Transform::SetLocalPosition);
}
Tween LocalMoveY(Transform* t, float to, float duration) {
    return TransformAxis(t, 1, to, duration, &Transform::LocalPosition, &Transform::SetLocalPosition);
}
Tween Scale(Transform* t, Vector3 to, float duration) {
    return TransformVector(t, to, duration, TransformVectorTweener::Property::LocalScale);
}
// Uniform on all three axes, z included: 2 gives (2, 2, 2).
Tween Scale(Transform* t, float to, float duration) {
    return Scale(t, Vector3(to, to, to), duration);
}
Tween ScaleX(Transform* t, float to, float duration) {
    return TransformAxis(t, 0, to, duration, &Transform::LocalScale, &Transform::SetLocalScale);
}
Tween ScaleY(Transform* t, float to, float duration) {
    return TransformAxis(t, 1, to, duration, &Transform::LocalScale, &Transform::SetLocalScale);
}
// The angle does not take the shorter way round: from a start read as 350, a toDegrees of 10 turns
// back through 340 degrees instead of forward through 20.
Tween Rotate(Transform* t, float toDegrees, float duration) {
    if (!t) return {};
    return MakeValue<float>(
        Owner(t), [t] { return t->RotationZ(); }, [t](float v) { t->SetRotationZ(v); }, toDegrees, duration);
}
Tween LocalRotate(Transform* t, float toDegrees, float duration) {
    if (!t) return {};
    return MakeValue<float>(
        Owner(t), [t] { return t->LocalRotationZ(); }, [t](float v) { t->SetLocalRotationZ(v); }, toDegrees,
        duration);
}

Tween Punch(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
            Vector3 punch, float duration, int vibrato, float elasticity) {
    auto core = std::make_unique<PunchTweener>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->punch = punch;
    core->vibrato = vibrato;
    core->elasticity = elasticity;
    return Launch(std::move(core), target, duration);
}
// Works on the local position, so a parent that moves during the punch still carries the object
// along.
Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!t) return {};
    return Punch(Owner(t), Getter(t, &Transform::LocalPosition), Setter(t, &Transform::SetLocalPosition),
                 punch, duration, vibrato, elasticity);
}
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!t) return {};
    return Punch(Owner(t), Getter(t, &Transform::LocalScale), Setter(t, &Transform::SetLocalScale), punch,
                 duration, vibrato, elasticity);
}
Tween PunchRotation(Transform* t, float punchDegrees, float duration, int vibrato, float elasticity) {
    if (!t) return {};
    // A punch of 30 degrees becomes (30, 0, 0), matching the x slot that the rotation getter and
    // setter use.
    return Punch(Owner(t), RotationGetter(t), RotationSetter(t), Vector3(punchDegrees, 0, 0), duration,
                 vibrato, elasticity);
}

Tween Shake(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
            float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    auto core = std::make_unique<ShakeTweener>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->strength = strength;
    core->vibrato = vibrato;
    // Keeps the angle within half a turn: 200 becomes 180 and -10 becomes 0.
    core->randomness = std::clamp(randomness, 0.0f, 180.0f);
    core->fadeOut = fadeOut;
    // The core borrows the world's generator and does not own it, so shakes draw from the same
    // random sequence as other users of that generator. Without a current world the pointer keeps
    // its initial value.
    if (World* w = World::Current()) core->rng = &w->Rng();
    return Launch(std::move(core), target, duration);
}
Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut) {
    if (!t) return {};
    return Shake(Owner(t), Getter(t, &Transform::LocalPosition), Setter(t, &Transform::SetLocalPosition),
                 duration, strength, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                 bool fadeOut) {
    if (!t) return {};
    return Shake(Owner(t), Getter(t, &Transform::LocalScale), Setter(t, &Transform::SetLocalScale), duration,
                 strength, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform* t, float duration, float strengthDegrees, int vibrato, float randomness,
                    bool fadeOut) {
    if (!t) return {};
    // Only x carries a strength, because RotationSetter drops whatever arrives in y and z.
    return Shake(Owner(t), RotationGetter(t), RotationSetter(t), duration, Vector3(strengthDegrees, 0, 0),
                 vibrato, randomness, fadeOut);
}

Tween Jump(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
           Vector3 end, float power, int numJumps, float duration) {
    auto core = std::make_unique<JumpTweener>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endInput = end;
    core->power = power;
    // At least one hop: 0 or -3 becomes 1.
    core->numJumps = std::max(numJumps, 1);
    return Launch(std::move(core), target, duration);
}
// Hops in world space, whereas LocalJump hops relative to the parent and so follows it when it
// moves.
Tween Jump(Transform* t, Vector3 end, float power, int numJumps, float duration) {
    if (!t) return {};
    return Jump(Owner(t), Getter(t, &Transform::Position), Setter(t, &Transform::SetPosition), end, power,
                numJumps, duration);
}
Tween LocalJump(Transform* t, Vector3 end, float power, int numJumps, float duration) {
    if (!t) return {};
    return Jump(Owner(t), Getter(t, &Transform::LocalPosition), Setter(t, &Transform::SetLocalPosition), end,
                power, numJumps, duration);
}

Tween Path(const Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
           std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    auto core = std::make_unique<PathTweener>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->waypoints = std::move(waypoints);
    core->type = type;
    // Each segment gets at least one sample, whatever the caller passes.
    core->resolution = std::max(resolution, 1);
    return Launch(std::move(core), target, duration);
}
// The waypoint list is taken by value and moved through both overloads into the core, so passing a
// temporary copies no points.
Tween Path(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    if (!t) return {};
    return Path(Owner(t), Getter(t, &Transform::Position), Setter(t, &Transform::SetPosition),
                std::move(waypoints), duration, type, resolution);
}
Tween LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    if (!t) return {};
    return Path(Owner(t), Getter(t, &Transform::LocalPosition), Setter(t, &Transform::SetLocalPosition),
                std::move(waypoints), duration, type, resolution);
}

// The type_identity_t parameters take no part in deduction, so T comes from end alone and plain
// lambdas convert to std::function. An end of 5 therefore selects int, while 5.0f selects float.
template <class T>
Tween To(const Object* target, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    // The choice is made at compile time and the other branch is not instantiated, so no
    // IntTweener is ever built for a vector or colour.
    if constexpr (std::is_integral_v<T>)
        return MakeInt<T>(target, std::move(getter), std::move(setter), end, duration);
    else
        return MakeValue<T>(target, std::move(getter), std::move(setter), end, duration);
}

// The template body is visible only in this source file, so other files can link just the types
// listed here; supporting a new T needs another line.
template Tween To<float>(const Object*, std::function<float()>, std::function<void(float)>, float, float);
template Tween To<int>(const Object*, std::function<int()>, std::function<void(int)>, int, float);
template Tween To<std::int64_t>(const Object*, std::function<std::int64_t()>,
                                std::function<void(std::int64_t)>, std::int64_t, float);
template Tween To<Vector2>(const Object*, std::function<Vector2()>, std::function<void(Vector2)>, Vector2,
                           float);
template Tween To<Vector3>(const Object*, std::function<Vector3()>, std::function<void(Vector3)>, Vector3,
                           float);
template Tween To<Color>(const Object*, std::function<Color()>, std::function<void(Color)>, Color, float);

// Has no getter, so the start can't be read from anywhere: hasFixedStart marks fixedStart as the
// value to begin from.
Tween Float(const Object* target, float from, float to, float duration, std::function<void(float)> setter) {
    auto core = std::make_unique<ValueTweener<float>>();
    core->setter = std::move(setter);
    core->hasFixedStart = true;
    core->fixedStart = from;
    core->endInput = to;
    return Launch(std::move(core), target, duration);
}

// Fixed start as in Float, but held in 64-bit integers, since a float can't represent every whole
// number above 16777216.
Tween Counter(const Object* target, std::int64_t from, std::int64_t to, float duration,
              std::function<void(std::int64_t)> setter) {
    auto core = std::make_unique<IntTweener<std::int64_t>>();
    core->setter = std::move(setter);
    core->hasFixedStart = true;
    core->fixedStart = from;
    core->endInput = to;
    return Launch(std::move(core), target, duration);
}

namespace {
// A tween with nothing to move: the span of a delayed call.
class EmptyTweener : public TweenerCore {
protected:
    // Ignores its arguments, leaving the delay and the completion callback as the tween's only
    // effects.
    void ApplyValue(float, float, int) override {}
};
}  // namespace

// The span itself is zero, so completion falls due as soon as the delay has passed. The null
// target means that no object's destruction cancels the call: whatever the callback captures must
// outlive the delay, or the caller must kill the tween through the handle.
Tween DelayedCall(float delay, std::function<void()> callback, bool unscaledTime) {
    Tween t = Launch(std::make_unique<EmptyTweener>(), nullptr, 0);
    // Setting these after the tween has been added is in time, because it starts only on the next
    // tween update.
    t.SetDelay(delay).SetUpdate(unscaledTime).OnComplete(std::move(callback));
    return t;
}

// Sequences are created by the manager itself and don't pass through Launch, so none of the
// settings made there apply to them.
Sequence CreateSequence() {
    TweenManager* m = TweenManager::Current();
    return m ? m->AddSequence() : Sequence();
}

// With no manager there is nothing to stop and the result is 0.
int Kill(const Object* target, bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->Kill(target, complete) : 0;
}
int Kill(const Transform* t, bool complete) {
    return Kill(Owner(t), complete);
}
int KillAll(bool complete) {
    TweenManager* m = TweenManager::Current();
    return m ? m->KillAll(complete) : 0;
}
bool IsTweening(const Object* target) {
    TweenManager* m = TweenManager::Current();
    // The null test must come first; without a manager the answer is false.
    return m && m->IsTweening(target);
}

}  // namespace engine::Tweens

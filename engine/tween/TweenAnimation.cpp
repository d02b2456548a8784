/*
 * Builds one tween from the component's fields and ties it to the object's activation. Make picks
 * the tween for the kind, Build applies the shared settings, and the other methods work through
 * the tween_ handle. Build runs when that handle is inactive, so fields changed later do not
 * affect a tween that is still alive.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tween TweenAnimation::Make() {
    Transform* t = GetTransform();
    if (!t) return {};
    // Applied before the tween is made. Punch, shake and custom kinds ignore the from value.
    if (useFrom) {
        switch (kind) {
            case Kind::Move:
                t->SetPosition(from);
                break;
            case Kind::LocalMove:
                t->SetLocalPosition(from);
                break;
            case Kind::Scale:
                t->SetLocalScale(from);
                break;
            case Kind::Rotate:
                t->SetRotationZ(from.x);
                break;
            case Kind::LocalRotate:
                t->SetLocalRotationZ(from.x);
                break;
            default:
                break;
        }
    }
    switch (kind) {
        case Kind::Move:
            return Tweens::Move(t, to, duration);
        case Kind::LocalMove:
            return Tweens::LocalMove(t, to, duration);
        case Kind::Scale:
            return Tweens::Scale(t, to, duration);
        case Kind::Rotate:
            return Tweens::Rotate(t, to.x, duration);
        case Kind::LocalRotate:
            return Tweens::LocalRotate(t, to.x, duration);
        case Kind::PunchPosition:
            return Tweens::PunchPosition(t, to, duration, vibrato, elasticity);
        case Kind::PunchScale:
            return Tweens::PunchScale(t, to, duration, vibrato, elasticity);
        case Kind::PunchRotation:
            return Tweens::PunchRotation(t, to.x, duration, vibrato, elasticity);
        case Kind::ShakePosition:
            // Shakes take the duration before the strength, the reverse of punches.
            return Tweens::ShakePosition(t, duration, to, vibrato, randomness);
        case Kind::ShakeScale:
            return Tweens::ShakeScale(t, duration, to, vibrato, randomness);
        case Kind::ShakeRotation:
            return Tweens::ShakeRotation(t, duration, to.x, vibrato, randomness);
        case Kind::Custom:
            return customBuilder ? customBuilder(*this) : Tween();
    }
    return {};
}

void TweenAnimation::Build() {
    // Ends the previous tween first, so that two do not drive the same property.
    tween_.Kill();
    tween_ = Make();
    if (!tween_.IsActive()) return;
    if (curve)
        tween_.SetEase(*curve);
    else
        tween_.SetEase(ease);
    // These settings, the ease and the completion callback replace whatever customBuilder set.
    // Delay, loops and relative are ignored if its tween is already initialized. Without auto-kill
    // the handle stays active at the end, so Restart can reuse it.
    tween_.SetDelay(delay).SetLoops(loops, loopType).SetUpdate(unscaledTime).SetAutoKill(false);
    if (relative) tween_.SetRelative();
    Ref<TweenAnimation> self(this);
    // onComplete is read when the tween ends, so a function assigned after Build still runs.
    tween_.OnComplete([self] {
        if (self && self->onComplete) self->onComplete();
    });
    if (!playOnActivation) tween_.Pause();
}

void TweenAnimation::Play() {
    if (!tween_.IsActive()) {
        Build();
        // Needed because Build leaves the tween paused when playOnActivation is false.
        tween_.Play();
        return;
    }
    tween_.Play();
}

void TweenAnimation::Pause() {
    tween_.Pause();
}

void TweenAnimation::Restart() {
    if (!tween_.IsActive()) {
        Build();
        tween_.Play();
        return;
    }
    tween_.Restart();
}

void TweenAnimation::Rewind() {
    tween_.Rewind();
}

void TweenAnimation::Complete() {
    tween_.Complete();
}

void TweenAnimation::OnActivated() {
    if (!tween_.IsActive()) {
        Build();
        return;
    }
    // Resumes from where deactivation left it, or from the start if it was rewound; a finished
    // tween stays at its end.
    if (playOnActivation) tween_.Play();
}

// Either branch leaves the tween paused, so OnActivated decides whether it runs again.
void TweenAnimation::OnDeactivated() {
    if (rewindOnDeactivation)
        tween_.Rewind();
    else
        tween_.Pause();
}

void TweenAnimation::OnDisposed() {
    tween_.Kill();
}

}  // namespace engine

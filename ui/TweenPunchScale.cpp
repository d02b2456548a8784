/*
 * Gives the punch tweener its read and write access to a local scale.
 */
#include "ui/TweenPunchScale.h"

#include "engine/Transform.h"

engine::Vector3 TweenPunchScale::value() const {
    engine::Transform* t = mTrans ? mTrans.Get() : GetTransform();
    return t->LocalScale();
}

void TweenPunchScale::value(engine::Vector3 v) {
    Target()->SetLocalScale(v);
}

/*
 * Gives the punch tweener its read and write access to a position, world or local as worldSpace
 * says.
 */
#include "ui/TweenPunchPosition.h"

#include "engine/Transform.h"

engine::Vector3 TweenPunchPosition::value() const {
    engine::Transform* t = mTrans ? mTrans.Get() : GetTransform();
    return worldSpace ? t->Position() : t->LocalPosition();
}

void TweenPunchPosition::value(engine::Vector3 v) {
    if (worldSpace)
        Target()->SetPosition(v);
    else
        Target()->SetLocalPosition(v);
}

#include "engine/Transform.h"

#include <cmath>

#include "engine/GameObject.h"

namespace engine {
namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Transform* Transform::Parent() const {
    GameObject* p = owner_->Parent();
    return p ? p->GetTransform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = Rotate(Vector3::Scale(local, localScale_), localRotationZ_) + localPosition_;
    if (Transform* parent = Parent()) return parent->TransformPoint(p);
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = world;
    if (Transform* parent = Parent()) p = parent->InverseTransformPoint(world);
    p = Rotate(p - localPosition_, -localRotationZ_);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

Vector3 Transform::Position() const {
    if (Transform* parent = Parent()) return parent->TransformPoint(localPosition_);
    return localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    if (Transform* parent = Parent())
        localPosition_ = parent->InverseTransformPoint(world);
    else
        localPosition_ = world;
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    if (Transform* parent = Parent()) s = Vector3::Scale(s, parent->LossyScale());
    return s;
}

float Transform::RotationZ() const {
    float r = localRotationZ_;
    if (Transform* parent = Parent()) r += parent->RotationZ();
    return r;
}

void Transform::SetRotationZ(float degrees) {
    float parentRot = 0;
    if (Transform* parent = Parent()) parentRot = parent->RotationZ();
    localRotationZ_ = degrees - parentRot;
}

}  // namespace engine

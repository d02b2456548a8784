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
float SafeDiv(float a, float b) {
    return b == 0 ? 0.0f : a / b;
}
}  // namespace

Transform* Transform::Parent() const {
    GameObject* p = owner_->Parent();
    return p ? p->GetTransform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = Rotate(Vector3::Scale(local, localScale_), localRotationZ_) + LocalPosition();
    if (Transform* parent = Parent()) return parent->TransformPoint(p);
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = world;
    if (Transform* parent = Parent()) p = parent->InverseTransformPoint(world);
    p = Rotate(p - LocalPosition(), -localRotationZ_);
    return {SafeDiv(p.x, localScale_.x), SafeDiv(p.y, localScale_.y), SafeDiv(p.z, localScale_.z)};
}

Vector3 Transform::TransformVector(Vector3 local) const {
    Vector3 v = Rotate(Vector3::Scale(local, localScale_), localRotationZ_);
    if (Transform* parent = Parent()) return parent->TransformVector(v);
    return v;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    Vector3 v = world;
    if (Transform* parent = Parent()) v = parent->InverseTransformVector(world);
    v = Rotate(v, -localRotationZ_);
    return {SafeDiv(v.x, localScale_.x), SafeDiv(v.y, localScale_.y), SafeDiv(v.z, localScale_.z)};
}

Vector3 Transform::Position() const {
    if (Transform* parent = Parent()) return parent->TransformPoint(LocalPosition());
    return LocalPosition();
}

void Transform::SetPosition(Vector3 world) {
    if (Transform* parent = Parent())
        SetLocalPosition(parent->InverseTransformPoint(world));
    else
        SetLocalPosition(world);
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

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_->SetParent(parent ? parent->owner_ : nullptr, worldPositionStays);
}

std::size_t Transform::ChildCount() const {
    return owner_->ChildCount();
}

Transform* Transform::GetChild(std::size_t i) const {
    GameObject* c = owner_->Child(i);
    return c ? c->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* c = owner_->FindChild(path);
    return c ? c->GetTransform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return owner_->SiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    owner_->SetSiblingIndex(index);
}
void Transform::SetAsFirstSibling() {
    owner_->SetAsFirstSibling();
}
void Transform::SetAsLastSibling() {
    owner_->SetAsLastSibling();
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    if (!ancestor) return false;
    return owner_ == ancestor->owner_ || owner_->IsChildOf(ancestor->owner_);
}

}  // namespace engine

#pragma once

#include <string_view>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class GameObject;

// Position, z rotation (degrees) and scale of an object relative to its parent. The tree itself (parent,
// children, sibling order) lives on GameObject; the calls here are shortcuts to it. Sibling order is draw
// order: later siblings are drawn over earlier ones. A Ref to a transform empties when its object goes
// or when the object swaps in another transform.
class Transform : public Object {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    virtual ~Transform() = default;

    GameObject* GetGameObject() const { return owner_; }
    Transform* Parent() const;

    // Virtual because a rect transform derives its local position from its anchors.
    virtual Vector3 LocalPosition() const { return localPosition_; }
    virtual void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    float LocalRotationZ() const { return localRotationZ_; }
    void SetLocalRotationZ(float degrees) { localRotationZ_ = degrees; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Vector3 LossyScale() const;
    float RotationZ() const;
    void SetRotationZ(float degrees);
    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }

    // World point of a local point, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Directions and vectors: rotation (and scale for vectors) without translation.
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;

    // Tree shortcuts (see GameObject).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const;
    Transform* GetChild(std::size_t i) const;
    // A descendant by a "a/b/c" path of names; nullptr when a step is missing.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;

protected:
    Vector3 StoredLocalPosition() const { return localPosition_; }

private:
    friend class GameObject;
    GameObject* owner_;
    Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
    float localRotationZ_ = 0;
};

}  // namespace engine

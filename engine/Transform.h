#pragma once

#include "engine/Math.h"

namespace engine {

class GameObject;

// Position, z rotation (degrees) and scale of an object relative to its parent.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    virtual ~Transform() = default;

    GameObject* GetGameObject() const { return owner_; }
    Transform* Parent() const;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    float LocalRotationZ() const { return localRotationZ_; }
    void SetLocalRotationZ(float degrees) { localRotationZ_ = degrees; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Vector3 LossyScale() const;
    float RotationZ() const;
    void SetRotationZ(float degrees);

    // World point of a local point, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

private:
    GameObject* owner_;
    Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
    float localRotationZ_ = 0;
};

}  // namespace engine

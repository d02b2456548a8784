#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Camera;
class GameObject;

// What a pointer hit: the object, where, and through which camera (none for overlay UI).
struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector3 worldPosition{};
    Ref<Camera> camera;
    bool isUI = false;
    bool IsValid() const { return static_cast<bool>(gameObject); }
};

// The state of one pointer as handlers see it. Screen positions are pixels from the bottom left.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{};
    Vector2 delta{};
    Vector2 pressPosition{};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object that received the press (its handler object), the object under the pointer at the press,
    // and the object receiving drag events.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerEnter;
    bool eligibleForClick = false;
    bool dragging = false;
    int clickCount = 0;
    double clickTime = -1;
    // A handler may mark the event used; nothing in the routing depends on it.
    bool used = false;

    // The camera of the press, for mapping positions into the pressed object's world.
    Camera* PressEventCamera() const { return pointerPressRaycast.camera.Get(); }
    Camera* EnterEventCamera() const { return pointerCurrentRaycast.camera.Get(); }
};

}  // namespace engine

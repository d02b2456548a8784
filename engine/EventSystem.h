#pragma once

#include <map>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/input/EventHandlers.h"
#include "engine/input/PointerEventData.h"

namespace engine {

// Routes pointer input to the scene. It can be switched off (Enabled false) and stays the current one
// while off, so whoever switched it off can switch it back on.
//
// Each frame (FrameStage::BeforeFrame) the current event system takes the frame's pointer events from
// Input, in order. The target under a pointer is the topmost hit: UI raycast targets first (overlay
// canvases over camera canvases, then higher camera depth, higher sorting order, later in draw order),
// then enabled 2D colliders seen through the active cameras from the highest depth down, on the layers in
// each camera's culling mask (topmost per Physics2D). A press goes to the nearest object up from the hit
// with a pointer-down handler (else one with a click handler); its release goes to that same object, even
// when the hit has moved or its collider was switched off meanwhile, and reaches nothing when its handler
// is gone. A click follows when the release lands over the pressed object's click handler and no drag
// took the pointer. Drags start once the pointer has moved pixelDragThreshold pixels from the press.
//
// While switched off it starts nothing: presses, moves and taps are dropped. A press that began before
// still gets its release (pointer up and end of drag, never a click), so nothing is left held.
class EventSystem : public Component {
public:
    // The event system of the running world that was created last and still exists.
    static EventSystem* Current();

    float pixelDragThreshold = 10;

    // Everything under a screen point, topmost first, and the topmost alone.
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    RaycastResult RaycastTopmost(Vector2 screen) const;
    // Whether the pointer is over a UI raycast target.
    bool IsPointerOverUI(int pointerId = 0) const;
    // The pointer's data while it is pressed, else nullptr.
    const PointerEventData* PointerData(int pointerId = 0) const;

    // Handles this frame's pointer input; the world's frame hook calls it on the current system.
    void Process();

    // The first object from go up its ancestors with an active handler of kind H, or nullptr.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go);
    // Calls fn on every active handler of kind H on go itself; true when there was one.
    template <class H, class F>
    static bool Execute(GameObject* go, F&& fn);
    // Execute on the first object from go upwards that has a handler; returns that object.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& fn);

protected:
    void OnCreated() override;
    void OnDisposed() override;

private:
    void Press(PointerEventData& d, Vector2 pos);
    void Move(PointerEventData& d, Vector2 pos);
    void Release(PointerEventData& d, Vector2 pos, bool allowClick);
    void HandleEnterExit(PointerEventData& d, GameObject* newEnter);

    std::map<int, PointerEventData> pointers_;
    struct LastClick {
        Ref<GameObject> target;
        double time = -1;
        int count = 0;
    };
    std::map<int, LastClick> lastClick_;
    Event<>::Id hook_ = 0;
    World* hookWorld_ = nullptr;
};

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->Parent())
        for (Component* c : g->GetComponents<Component>())
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return g;
    return nullptr;
}

template <class H, class F>
bool EventSystem::Execute(GameObject* go, F&& fn) {
    if (!go) return false;
    std::vector<Ref<Component>> targets;
    for (Component* c : go->GetComponents<Component>())
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) targets.emplace_back(c);
    // Handlers may destroy or switch off each other; each is checked again before its call.
    for (auto& r : targets) {
        Component* c = r.Get();
        if (c && c->IsActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
    }
    return !targets.empty();
}

template <class H, class F>
GameObject* EventSystem::ExecuteHierarchy(GameObject* go, F&& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
}

}  // namespace engine

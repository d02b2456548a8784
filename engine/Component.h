#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

namespace detail {
std::size_t NextTypeSlot();
}

// A small number per type, the same for the whole run: an index for per-type tables on hot paths, in place
// of comparing type names.
template <class T>
std::size_t TypeSlot() {
    static const std::size_t slot = detail::NextTypeSlot();
    return slot;
}

class GameObject;
class Transform;
class World;

// Base of every behaviour. Only the World calls the hooks, in the documented frame order.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;
    World& GetWorld() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const { return active_; }
    bool Started() const { return started_; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs the routine at once up to its first wait; it ends when this object is deactivated or
    // destroyed. An inactive object cannot start routines.
    RoutineHandle StartRoutine(Routine r);
    void StopRoutine(const RoutineHandle& h);
    void StopAllRoutines();

    // The per-frame hooks, for the world's lists.
    static constexpr int kHookFrame = 0, kHookLateFrame = 1, kHookFixedStep = 2, kHookKinds = 3;

protected:
    virtual void OnCreated() {}
    virtual void OnStarted() {}
    // The base per-frame hooks only note that the component has none, so the world stops calling them.
    // An override must not call these base versions.
    virtual void OnFrame() { noHook_ |= 1u << kHookFrame; }
    virtual void OnLateFrame() { noHook_ |= 1u << kHookLateFrame; }
    virtual void OnFixedStep() { noHook_ |= 1u << kHookFixedStep; }
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    virtual void OnDisposed() {}
    virtual void OnAppPause(bool paused) {}
    virtual void OnAppFocus(bool focused) {}
    virtual void OnAppQuit() {}

private:
    friend class World;
    friend class GameObject;

    // The whole component base fits one cache line, the first members beside the object header: the
    // flags, and the object's transform and world, kept here so reaching them does not go through the
    // object.
    bool active_ : 1 = false;
    bool started_ : 1 = false;
    bool destroying_ : 1 = false;
    bool enabled_ : 1 = true;
    bool created_ : 1 = false;
    bool awaitingBuild_ : 1 = false;
    bool startQueued_ : 1 = false;
    unsigned noHook_ : kHookKinds = 0;
    std::uint32_t typeSlot_ = 0;  // of the concrete class it was added as
    Transform* transform_ = nullptr;
    World* world_ = nullptr;
    GameObject* gameObject_ = nullptr;
    std::uint32_t worldIndex_ = 0;
    std::uint32_t hookIndex_[kHookKinds] = {};
};
static_assert(sizeof(Component) <= 64, "a component without members of its own takes one cache line");

}  // namespace engine

#include "engine/GameObject.h"

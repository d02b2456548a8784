#pragma once

#include <cstddef>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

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

protected:
    virtual void OnCreated() {}
    virtual void OnStarted() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}
    virtual void OnDisposed() {}
    virtual void OnAppPause(bool paused) {}
    virtual void OnAppFocus(bool focused) {}
    virtual void OnAppQuit() {}

private:
    friend class World;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    std::size_t worldIndex_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool awaitingBuild_ = false;
    bool active_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
};

}  // namespace engine

#include "engine/GameObject.h"

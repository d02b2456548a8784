#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
}

// Base of every scene root. A root registers itself as the current scene when it is created.
class SceneClass : public engine::Component {
public:
    // Keep flag, set in the scene data: a switch away deactivates this root instead of destroying it.
    bool DontDestroyAtSceneChange = false;

    // Runs after the switch has made this the current scene. The base waits one frame.
    virtual engine::Routine OnSceneShow();
    virtual void OnSceneHideStart() {}
    virtual void OnSceneHideEnd() {}
    // The camera that shows this scene's own objects, through which other subsystems place effects on
    // them; none for a scene without one.
    virtual engine::Camera* SceneCamera() const { return nullptr; }

protected:
    void OnCreated() override;
};

#pragma once

#include <string>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// A layer for full-screen celebrations, active only while an effect shows on it: each effect counts
// itself in and out, and the last one out switches the layer off.
class UIOverlayEffectManager : public MonoSingleton<UIOverlayEffectManager> {
public:
    engine::Ref<engine::Transform> posParent;
    int showObjCount = 0;
    engine::Ref<engine::Camera> uiCamera;
    std::string PrefabEffectRibbonFireworks;

    // Seconds the ribbon fireworks stay.
    static constexpr float kRibbonFireworksSeconds = 3.2f;

    void Reset();
    void StartEffect();
    void EndEffect();
    // Ribbons and fireworks over the screen for a few seconds.
    void ShowEffectRibbonFireworks();

protected:
    void OnStarted() override;

private:
    engine::Routine RibbonFireworks();
};

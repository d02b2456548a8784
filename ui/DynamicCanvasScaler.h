#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class CanvasScaler;
class RectTransform;
}  // namespace engine

// Gives the canvas scaler of its object the reference resolution, and a new one whenever its event is
// raised; converts screen and viewport points into the canvas's own units.
class DynamicCanvasScaler : public engine::Component {
public:
    using EventChangeResolution = engine::Event<engine::Vector2>;

    engine::Vector2 referenceResolution{720, 1280};
    EventChangeResolution eventChangeResolution;
    engine::Ref<engine::CanvasScaler> scaler;
    engine::Ref<engine::RectTransform> RT;

    void SetResolution(engine::Vector2 resolution);
    engine::Vector2 ScreenToCansvasPos(engine::Vector2 screenPos) const;
    engine::Vector2 ViewPortToCansvasPos(engine::Vector2 viewportPos) const;

protected:
    void OnCreated() override;
    void OnDisposed() override;

private:
    EventChangeResolution::Id subscription_ = 0;
};

/*
 * Sets the reference resolution on the canvas scaler of its own object, once at creation and again
 * whenever the resolution event is raised. The two converters stretch a point to the current size
 * of the object's rectangle, so their results depend on the layout at the time of the call.
 */
#include "ui/DynamicCanvasScaler.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

void DynamicCanvasScaler::OnCreated() {
    scaler = GetComponent<engine::CanvasScaler>();
    RT = engine::RectOf(GetGameObject());
    if (engine::CanvasScaler* s = scaler.Get()) s->referenceResolution = referenceResolution;
    subscription_ = eventChangeResolution.Add([this](engine::Vector2 r) { SetResolution(r); });
}

void DynamicCanvasScaler::OnDisposed() {
    eventChangeResolution.Remove(subscription_);
}

// Changes the scaler only; the referenceResolution field keeps its value.
void DynamicCanvasScaler::SetResolution(engine::Vector2 resolution) {
    if (engine::CanvasScaler* s = scaler.Get()) s->referenceResolution = resolution;
}

engine::Vector2 DynamicCanvasScaler::ScreenToCansvasPos(engine::Vector2 screenPos) const {
    const engine::Screen& s = engine::Screen::Of(GetWorld());
    engine::RectTransform* rt = RT.Get();
    // The size checks keep the divisions below from dividing by zero.
    if (!rt || s.width <= 0 || s.height <= 0) return {};
    engine::Vector2 size = rt->Size();
    // An x of 540 on a screen 1080 wide, with a rectangle 720 wide, gives 360.
    return {screenPos.x / static_cast<float>(s.width) * size.x,
            screenPos.y / static_cast<float>(s.height) * size.y};
}

engine::Vector2 DynamicCanvasScaler::ViewPortToCansvasPos(engine::Vector2 viewportPos) const {
    engine::RectTransform* rt = RT.Get();
    if (!rt) return {};
    engine::Vector2 size = rt->Size();
    return {viewportPos.x * size.x, viewportPos.y * size.y};
}

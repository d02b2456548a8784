/*
 * Turns a pixel size into a canvas scale factor, and refreshes the canvas on the same object when
 * the scaler is switched on or off or its match changes.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(Vector2 pixelSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Zero or negative sizes would leave the logarithms below without a finite value.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || pixelSize.x <= 0 || pixelSize.y <= 0)
        return 1;
    float m = Clamp01(matchWidthOrHeight);
    float logW = std::log2(pixelSize.x / referenceResolution.x);
    float logH = std::log2(pixelSize.y / referenceResolution.y);
    // At 1440x1280 against 720x1280 the logs are 1 and 0, so match 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

void CanvasScaler::SetMatchWidthOrHeight(float m) {
    matchWidthOrHeight = m;
    RefreshCanvas();
}

void CanvasScaler::OnActivated() {
    RefreshCanvas();
}
void CanvasScaler::OnDeactivated() {
    RefreshCanvas();
}

void CanvasScaler::RefreshCanvas() {
    if (auto* c = GetComponent<Canvas>()) c->Refresh();
}

}  // namespace engine

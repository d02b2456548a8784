#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// Sets the scale factor of the canvas on its object. ScaleWithScreenSize scales the reference resolution
// to the screen, matching its width (match 0), its height (match 1) or a blend taken in log space, so
// that halving one side and doubling the other at match 0.5 keeps the scale at 1. Switching the scaler
// off leaves the canvas at scale 1; switching it on lays the canvas out again.
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;  // for ConstantPixelSize
    Vector2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0;
    float referencePixelsPerUnit = 100;

    float ScaleFactorFor(Vector2 pixelSize) const;
    // Sets the match and lays the canvas out again.
    void SetMatchWidthOrHeight(float m);

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void RefreshCanvas();
};

}  // namespace engine

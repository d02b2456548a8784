#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of everything a canvas draws. The drawn colour is color times the tint of a selectable that
// targets this graphic, with alpha further multiplied by crossFadeAlpha and the canvas groups above.
class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether pointer raycasts can hit this graphic.
    bool raycastTarget = true;
    // Set by selectables (state colours) and toggles (check mark); not by game code.
    Color tint = Color::White();
    float crossFadeAlpha = 1;

    RectTransform* Rect() const;
    // The nearest canvas above (or on) this object.
    Canvas* GetCanvas() const;
    Color EffectiveColor() const;
    // Whether a pointer at this screen point hits the graphic: inside its rectangle and inside every
    // enabled mask on it or above it. Does not look at raycastTarget or canvas groups.
    virtual bool HitsScreenPoint(Vector2 screen) const;
    // The same test for a screen point already mapped into world space through the canvas's camera (any
    // z: cameras look along z and rectangles only turn about it).
    virtual bool HitsWorldPoint(Vector3 world) const;

protected:
    void OnCreated() override;
};

// Clips the pointer (and drawing) of its subtree to its own rectangle.
class Mask : public Component {
public:
    // Whether the mask's own graphic is drawn.
    bool showMaskGraphic = true;
};

}  // namespace engine

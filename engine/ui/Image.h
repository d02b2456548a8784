#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite drawn into its rectangle, tinted by its colour. A filled image shows only fillAmount of it:
// Horizontal and Vertical cut the rectangle from the origin side (origin 0 left/bottom, 1 right/top);
// radial methods sweep an angle around a corner, an edge midpoint or the centre.
class Image : public Graphic {
public:
    // Sprite name in the sprite catalogue; empty draws the plain colour.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Read through FillAmount(), which keeps it in 0..1.
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float FillAmount() const { return Clamp01(fillAmount); }
    void SetFillAmount(float f) { fillAmount = Clamp01(f); }
    // The part of the local rectangle a Horizontal or Vertical fill shows (the whole rectangle otherwise).
    engine::Rect FilledLocalRect() const;
    // Sizes the rectangle to the sprite's pixel size; false when the size is unknown (no sprite, or no
    // sprite catalogue knows it).
    bool SetNativeSize();
};

}  // namespace engine

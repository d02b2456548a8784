#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// Pixel work behind the catalogue's drawn entries: pictures fitted from a glyph and dressed with a tint,
// hue shift, outline and drop shadow; and the skin's panels (rounded, gradient, border, soft shadow).
// Everything here runs once per sprite, when the catalogue first builds it.

struct ArtShadow {
    Vector2 offset{0, 3};  // pixels, y down
    float blur = 3;
    Color color{0, 0, 0, 0.35f};
};

struct ArtOutline {
    float width = 3;
    Color color = Color::White();
};

// The bounding box of the pixels with alpha above a small threshold; nullopt when all are transparent.
std::optional<Rect> OpaqueBounds(const Texture& image);
// Scales the source region into box of target (aspect kept, centred), averaging source pixels when
// shrinking (premultiplied, so transparent edges keep no dark fringe).
void DrawFitted(const Texture& source, Rect region, Texture& target, Rect box);
// Draws source over target, pixel for pixel from their top left corners.
void DrawOver(const Texture& source, Texture& target);
// Multiplies every pixel by the colour.
void TintImage(Texture& image, Color tint);
// Rotates the hue of every pixel by degrees, keeping lightness and saturation.
void ShiftHue(Texture& image, float degrees);
// Scales the saturation of every pixel: 0 grey, 1 unchanged, above 1 more vivid.
void Saturate(Texture& image, float amount);
// Puts an outline and then a shadow behind what is drawn (both follow the picture's shape).
void AddOutline(Texture& image, const ArtOutline& outline);
void AddShadow(Texture& image, const ArtShadow& shadow);

struct PanelStyle {
    float radius = 16;  // clamped to half the shorter side, so a large radius makes a pill
    Color top{1, 1, 1, 1};
    Color bottom{0.9f, 0.9f, 0.9f, 1};
    float border = 3;
    Color borderColor{0, 0, 0, 0.25f};
    // A lighter band along the top inside edge; 0 for none.
    float gloss = 0.2f;
    // Vertical folds (a curtain) darken the face in this many soft stripes; 0 for none.
    int folds = 0;
    std::optional<ArtShadow> shadow;
};

// Draws a panel filling body (target pixels); its shadow falls outside body, so leave room for it.
void DrawPanel(Texture& target, Rect body, const PanelStyle& style);

// Strokes line segments with round ends (pixel coordinates, y down).
void StrokeSegments(Texture& image, const std::vector<std::pair<Vector2, Vector2>>& segments, float width,
                    Color colour);

}  // namespace engine

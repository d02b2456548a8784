#pragma once

#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class QuadFillMethod { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Which part of a quad shows, in the quad's own frame (x from its left edge, y from its bottom edge), the
// way filled images cut themselves. Horizontal: origin 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial90 sweeps around a corner (0 bottom left, 1 top left, 2 top right, 3 bottom right), Radial180
// around an edge midpoint (0 bottom, 1 left, 2 top, 3 right), Radial360 around the centre starting at
// an edge (0 bottom, 1 right, 2 top, 3 left).
struct QuadFill {
    QuadFillMethod method = QuadFillMethod::None;
    float amount = 1;
    int origin = 0;
    bool clockwise = true;
    bool operator==(const QuadFill&) const = default;
    // Whether the point (fractions of the quad, y up) is shown.
    bool Shows(float fx, float fy) const;
};

// A parallelogram in target pixels (y down): topLeft, topRight and bottomLeft corners; the fourth follows.
// Scaling, rotation and flips are all choices of the corners. Without a texture it is a solid colour.
struct Quad {
    Vector2 topLeft{};
    Vector2 topRight{};
    Vector2 bottomLeft{};
    const Texture* texture = nullptr;
    // Texture pixels (y down); an empty rect means the whole texture.
    Rect source{};
    Color tint = Color::White();
    QuadFill fill{};
    bool bilinear = true;
    bool operator==(const Quad&) const = default;

    static Quad Axis(Rect target, Color tint = Color::White(), const Texture* texture = nullptr);
};

struct PaintCommand;

// Draws into an RGBA8 target with straight-alpha source-over blending, inside a clip rectangle.
// Coordinates are target pixels, origin at the top left, y down; pixel centres are at +0.5.
class Painter {
public:
    explicit Painter(Texture& target);
    // A painter that records its calls instead of drawing them; Replay draws them later. Textures and
    // masks are referenced, not copied: they must outlive the replay.
    Painter(Texture& target, std::vector<PaintCommand>* record);

    // Draws recorded calls into the rows [y0, y1) of the target only. Every pixel belongs to exactly one
    // band, and each band sees the calls in order, so bands drawn side by side give the same picture.
    static void Replay(const std::vector<PaintCommand>& commands, Texture& target, int y0, int y1);

    Texture& Target() { return target_; }
    // Drawing is limited to the intersection of the clip and the target.
    void SetClip(Rect clip);
    void ResetClip();
    Rect Clip() const { return clip_; }

    void Clear(Color c);
    void FillRect(Rect r, Color c);
    void StrokeRect(Rect r, float thickness, Color c);
    // Corners antialiased; the radius is limited to half the shorter side.
    void FillRoundedRect(Rect r, float radius, Color c);
    void StrokeRoundedRect(Rect r, float radius, float thickness, Color c);
    void FillEllipse(Rect r, Color c);
    void DrawQuad(const Quad& q);
    // Blends colour through a coverage mask (one byte per pixel, stride in bytes) placed at (x, y).
    void DrawMask(const std::uint8_t* coverage, int width, int height, int stride, int x, int y, Color c);

private:
    struct PixelBox {
        int x0, y0, x1, y1;  // half-open
        bool Empty() const { return x0 >= x1 || y0 >= y1; }
    };
    PixelBox BoxOf(float left, float top, float right, float bottom) const;
    // While recording, keeps the call for a later replay and says so.
    bool Record(const PaintCommand& c);
    // DrawQuad for a textured quad drawn at its source's size, unrotated and unflipped.
    void Blit(const Quad& q, PixelBox b, Rect src, int sx0, int sy0, int sx1, int sy1, float det);
    // DrawQuad for a textured axis-aligned quad of any other size, sampled nearest or bilinearly. The
    // source box holds the first and last texel columns and rows the quad may read.
    struct SourceBox {
        int x0, y0, x1, y1;  // inclusive
    };
    void ScaledAxis(const Quad& q, PixelBox b, Rect src, SourceBox sb, float det, bool nearest);
    // Rounded rectangle coverage: distance-based, inner radius for strokes (negative: solid).
    void RoundedShape(Rect r, float radius, float innerInset, Color c);

    Texture& target_;
    Rect clip_;
    std::vector<PaintCommand>* record_ = nullptr;
};

struct PaintCommand {
    enum class Kind {
        SetClip,
        Clear,
        FillRect,
        StrokeRect,
        FillRoundedRect,
        StrokeRoundedRect,
        FillEllipse,
        Quad,
        Mask
    };
    Kind kind = Kind::SetClip;
    Rect rect{};
    Color color{};
    float a = 0, b = 0;
    Quad quad{};
    const std::uint8_t* mask = nullptr;
    int width = 0, height = 0, stride = 0, x = 0, y = 0;
    bool operator==(const PaintCommand&) const = default;
};

// Source-over blend of a straight-alpha colour (0..255 channels, alpha already scaled) onto a pixel.
inline void BlendPixel(std::uint32_t& dst, unsigned r, unsigned g, unsigned b, unsigned a) {
    if (a == 0) return;
    if (a >= 255) {
        dst = r | (g << 8) | (b << 16) | 0xff000000u;
        return;
    }
    unsigned da = dst >> 24;
    unsigned inv = 255 - a;
    unsigned dr = dst & 0xff, dg = (dst >> 8) & 0xff, db = (dst >> 16) & 0xff;
    if (da == 255) {
        // Onto an opaque pixel (the usual case): c = (s*a + d*(255-a)) / 255, divided by multiply-shift.
        auto div255 = [](unsigned x) { return (x + 1 + (x >> 8)) >> 8; };
        dst = div255(r * a + dr * inv + 127) | (div255(g * a + dg * inv + 127) << 8) |
              (div255(b * a + db * inv + 127) << 16) | 0xff000000u;
        return;
    }
    // Output alpha and colour in straight form: c = (s*a + d*da*(1-a)) / outA.
    unsigned dw = da * inv / 255;
    unsigned oa = a + dw;
    if (oa == 0) return;
    unsigned orr = (r * a + dr * dw) / oa;
    unsigned og = (g * a + dg * dw) / oa;
    unsigned ob = (b * a + db * dw) / oa;
    dst = orr | (og << 8) | (ob << 16) | (oa << 24);
}

}  // namespace engine

#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

namespace engine {

namespace {

unsigned Byte(float v) {
    return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Clockwise angle in degrees from direction s to direction d, in [0, 360).
float ClockwiseDegrees(Vector2 s, Vector2 d) {
    float ccw = std::atan2(s.x * d.y - s.y * d.x, s.x * d.x + s.y * d.y) * 180.0f / std::numbers::pi_v<float>;
    float cw = -ccw;
    if (cw < 0) cw += 360.0f;
    return cw;
}

// The target columns of an axis-aligned quad whose u can fall inside [0, 1): u does not depend on the
// row, so the span is found once, one column wider on each side than the bound, as the per-pixel
// stepping would test them. px is the first column's centre and u0 its u, relative to the quad.
struct ColumnSpan {
    float px = 0, u0 = 0;
    int xs = 0, xe = 0;
};
template <class Box>
bool FindColumnSpan(const Quad& q, const Box& b, Vector2 e2, float det, float dudx, ColumnSpan& out) {
    out.px = static_cast<float>(b.x0) + 0.5f - q.topLeft.x;
    const float pyFirst = static_cast<float>(b.y0) + 0.5f - q.topLeft.y;
    out.u0 = (out.px * e2.y - pyFirst * e2.x) / det;
    float kLo = 0, kHi = static_cast<float>(b.x1 - b.x0);
    float lo = (0 - out.u0) / dudx, hi = (1 - out.u0) / dudx;
    if (lo > hi) std::swap(lo, hi);
    kLo = std::max(kLo, lo);
    kHi = std::min(kHi, hi);
    if (kHi <= kLo) return false;
    out.xs = b.x0 + std::max(0, static_cast<int>(std::floor(kLo)) - 1);
    out.xe = std::min(b.x1, b.x0 + static_cast<int>(std::ceil(kHi)) + 1);
    return true;
}

}  // namespace

bool QuadFill::Shows(float fx, float fy) const {
    float a = Clamp01(amount);
    if (method == QuadFillMethod::None || a >= 1) return true;
    if (a <= 0) return false;
    switch (method) {
        case QuadFillMethod::Horizontal:
            return origin == 1 ? fx >= 1 - a : fx <= a;
        case QuadFillMethod::Vertical:
            return origin == 1 ? fy >= 1 - a : fy <= a;
        default:
            break;
    }
    Vector2 centre;
    Vector2 start;
    float range = 360;
    int o = ((origin % 4) + 4) % 4;
    if (method == QuadFillMethod::Radial360) {
        centre = {0.5f, 0.5f};
        static constexpr Vector2 kStarts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        start = kStarts[o];
    } else if (method == QuadFillMethod::Radial180) {
        range = 180;
        static constexpr Vector2 kCentres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        // The sweep starts along the edge, on the side that a clockwise turn leaves first.
        static constexpr Vector2 kCw[4] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
        centre = kCentres[o];
        start = clockwise ? kCw[o] : Vector2{-kCw[o].x, -kCw[o].y};
    } else {
        range = 90;
        static constexpr Vector2 kCentres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static constexpr Vector2 kCw[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        static constexpr Vector2 kCcw[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
        centre = kCentres[o];
        start = clockwise ? kCw[o] : kCcw[o];
    }
    Vector2 d{fx - centre.x, fy - centre.y};
    if (d.x == 0 && d.y == 0) return true;
    float angle = clockwise ? ClockwiseDegrees(start, d) : ClockwiseDegrees(d, start);
    if (range < 360 && angle > 359.0f) angle = 0;  // on the starting edge itself
    return angle <= a * range;
}

Quad Quad::Axis(Rect target, Color tint, const Texture* texture) {
    Quad q;
    q.topLeft = {target.x, target.y};
    q.topRight = {target.x + target.width, target.y};
    q.bottomLeft = {target.x, target.y + target.height};
    q.tint = tint;
    q.texture = texture;
    return q;
}

Painter::Painter(Texture& target) : target_(target) {
    ResetClip();
}

Painter::Painter(Texture& target, std::vector<PaintCommand>* record) : target_(target), record_(record) {
    ResetClip();
}

bool Painter::Record(const PaintCommand& c) {
    if (!record_) return false;
    record_->push_back(c);
    return true;
}

void Painter::Replay(const std::vector<PaintCommand>& commands, Texture& target, int y0, int y1) {
    Painter p(target);
    const Rect band{0, static_cast<float>(y0), static_cast<float>(target.Width()),
                    static_cast<float>(y1 - y0)};
    auto clipTo = [&](Rect r) {
        float x0 = std::max(r.x, band.x), top = std::max(r.y, band.y);
        float x1 = std::min(r.x + r.width, band.x + band.width),
              bottom = std::min(r.y + r.height, band.y + band.height);
        p.SetClip({x0, top, std::max(0.0f, x1 - x0), std::max(0.0f, bottom - top)});
    };
    clipTo(band);
    using K = PaintCommand::Kind;
    for (const PaintCommand& c : commands) {
        switch (c.kind) {
            case K::SetClip:
                clipTo(c.rect);
                break;
            case K::Clear:
                p.Clear(c.color);
                break;
            case K::FillRect:
                p.FillRect(c.rect, c.color);
                break;
            case K::StrokeRect:
                p.StrokeRect(c.rect, c.a, c.color);
                break;
            case K::FillRoundedRect:
                p.FillRoundedRect(c.rect, c.a, c.color);
                break;
            case K::StrokeRoundedRect:
                p.StrokeRoundedRect(c.rect, c.a, c.b, c.color);
                break;
            case K::FillEllipse:
                p.FillEllipse(c.rect, c.color);
                break;
            case K::Quad:
                p.DrawQuad(c.quad);
                break;
            case K::Mask:
                p.DrawMask(c.mask, c.width, c.height, c.stride, c.x, c.y, c.color);
                break;
        }
    }
}

void Painter::SetClip(Rect clip) {
    Record({.kind = PaintCommand::Kind::SetClip, .rect = clip});
    float x0 = std::max(0.0f, clip.x), y0 = std::max(0.0f, clip.y);
    float x1 = std::min(static_cast<float>(target_.Width()), clip.x + clip.width);
    float y1 = std::min(static_cast<float>(target_.Height()), clip.y + clip.height);
    clip_ = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Painter::ResetClip() {
    const Rect whole{0, 0, static_cast<float>(target_.Width()), static_cast<float>(target_.Height())};
    Record({.kind = PaintCommand::Kind::SetClip, .rect = whole});
    clip_ = whole;
}

Painter::PixelBox Painter::BoxOf(float left, float top, float right, float bottom) const {
    // Pixels whose centres fall inside the span.
    auto lo = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
    PixelBox b{lo(std::max(left, clip_.x)), lo(std::max(top, clip_.y)),
               lo(std::min(right, clip_.x + clip_.width)), lo(std::min(bottom, clip_.y + clip_.height))};
    b.x0 = std::max(b.x0, 0);
    b.y0 = std::max(b.y0, 0);
    b.x1 = std::min(b.x1, target_.Width());
    b.y1 = std::min(b.y1, target_.Height());
    return b;
}

void Painter::Clear(Color c) {
    if (Record({.kind = PaintCommand::Kind::Clear, .color = c})) return;
    PixelBox b = BoxOf(clip_.x, clip_.y, clip_.x + clip_.width, clip_.y + clip_.height);
    std::uint32_t p = Texture::Pack(c);
    for (int y = b.y0; y < b.y1; ++y) std::fill(target_.Row(y) + b.x0, target_.Row(y) + b.x1, p);
}

void Painter::FillRect(Rect r, Color c) {
    if (Record({.kind = PaintCommand::Kind::FillRect, .rect = r, .color = c})) return;
    if (r.width <= 0 || r.height <= 0) return;
    PixelBox b = BoxOf(r.x, r.y, r.x + r.width, r.y + r.height);
    if (b.Empty()) return;
    unsigned cr = Byte(c.r), cg = Byte(c.g), cb = Byte(c.b), ca = Byte(c.a);
    if (ca == 0) return;
    for (int y = b.y0; y < b.y1; ++y) {
        std::uint32_t* row = target_.Row(y);
        if (ca == 255) {
            std::fill(row + b.x0, row + b.x1, cr | (cg << 8) | (cb << 16) | 0xff000000u);
        } else {
            for (int x = b.x0; x < b.x1; ++x) BlendPixel(row[x], cr, cg, cb, ca);
        }
    }
}

void Painter::StrokeRect(Rect r, float t, Color c) {
    if (Record({.kind = PaintCommand::Kind::StrokeRect, .rect = r, .color = c, .a = t})) return;
    if (t <= 0 || r.width <= 0 || r.height <= 0) return;
    t = std::min({t, r.width / 2, r.height / 2});
    FillRect({r.x, r.y, r.width, t}, c);
    FillRect({r.x, r.y + r.height - t, r.width, t}, c);
    FillRect({r.x, r.y + t, t, r.height - 2 * t}, c);
    FillRect({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, c);
}

void Painter::RoundedShape(Rect r, float radius, float inset, Color c) {
    if (r.width <= 0 || r.height <= 0) return;
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
    PixelBox b = BoxOf(r.x, r.y, r.x + r.width, r.y + r.height);
    if (b.Empty()) return;
    unsigned cr = Byte(c.r), cg = Byte(c.g), cb = Byte(c.b);
    float ca = Clamp01(c.a);
    float hx = r.width / 2, hy = r.height / 2;
    float cx = r.x + hx, cy = r.y + hy;
    for (int y = b.y0; y < b.y1; ++y) {
        std::uint32_t* row = target_.Row(y);
        float py = std::fabs(static_cast<float>(y) + 0.5f - cy);
        for (int x = b.x0; x < b.x1; ++x) {
            float px = std::fabs(static_cast<float>(x) + 0.5f - cx);
            // Signed distance to the rounded box.
            float qx = px - (hx - radius), qy = py - (hy - radius);
            float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            float dist = outside + std::min(std::max(qx, qy), 0.0f) - radius;
            float cover = Clamp01(0.5f - dist);
            if (inset > 0) cover = std::min(cover, Clamp01(dist + inset + 0.5f));
            if (cover <= 0) continue;
            BlendPixel(row[x], cr, cg, cb, Byte(ca * cover));
        }
    }
}

void Painter::FillRoundedRect(Rect r, float radius, Color c) {
    if (Record({.kind = PaintCommand::Kind::FillRoundedRect, .rect = r, .color = c, .a = radius})) return;
    if (radius <= 0.5f) return FillRect(r, c);
    RoundedShape(r, radius, -1, c);
}

void Painter::StrokeRoundedRect(Rect r, float radius, float thickness, Color c) {
    if (Record({.kind = PaintCommand::Kind::StrokeRoundedRect,
                .rect = r,
                .color = c,
                .a = radius,
                .b = thickness}))
        return;
    if (thickness <= 0) return;
    RoundedShape(r, radius, thickness, c);
}

void Painter::FillEllipse(Rect r, Color c) {
    if (Record({.kind = PaintCommand::Kind::FillEllipse, .rect = r, .color = c})) return;
    if (r.width <= 0 || r.height <= 0) return;
    PixelBox b = BoxOf(r.x, r.y, r.x + r.width, r.y + r.height);
    unsigned cr = Byte(c.r), cg = Byte(c.g), cb = Byte(c.b);
    float ca = Clamp01(c.a);
    float rx = r.width / 2, ry = r.height / 2, cx = r.x + rx, cy = r.y + ry;
    float scale = std::min(rx, ry);
    for (int y = b.y0; y < b.y1; ++y) {
        std::uint32_t* row = target_.Row(y);
        float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
        for (int x = b.x0; x < b.x1; ++x) {
            float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
            float dist = (std::sqrt(dx * dx + dy * dy) - 1) * scale;
            float cover = Clamp01(0.5f - dist);
            if (cover > 0) BlendPixel(row[x], cr, cg, cb, Byte(ca * cover));
        }
    }
}

void Painter::DrawQuad(const Quad& q) {
    if (Record({.kind = PaintCommand::Kind::Quad, .quad = q})) return;
    Vector2 e1 = q.topRight - q.topLeft;
    Vector2 e2 = q.bottomLeft - q.topLeft;
    float det = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(det) < 1e-6f) return;
    bool solid = !q.texture || q.texture->Empty();
    if (solid && q.fill.method == QuadFillMethod::None && e1.y == 0 && e2.x == 0 && e1.x > 0 && e2.y > 0)
        return FillRect({q.topLeft.x, q.topLeft.y, e1.x, e2.y}, q.tint);
    if (q.tint.a <= 0) return;

    Vector2 br = q.topRight + e2;
    float left = std::min({q.topLeft.x, q.topRight.x, q.bottomLeft.x, br.x});
    float right = std::max({q.topLeft.x, q.topRight.x, q.bottomLeft.x, br.x});
    float top = std::min({q.topLeft.y, q.topRight.y, q.bottomLeft.y, br.y});
    float bottom = std::max({q.topLeft.y, q.topRight.y, q.bottomLeft.y, br.y});
    PixelBox b = BoxOf(left, top, right, bottom);
    if (b.Empty()) return;

    Rect src = q.source;
    if (!solid && (src.width <= 0 || src.height <= 0))
        src = {0, 0, static_cast<float>(q.texture->Width()), static_cast<float>(q.texture->Height())};
    int sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;
    if (!solid) {
        sx0 = std::clamp(static_cast<int>(std::floor(src.x)), 0, q.texture->Width() - 1);
        sy0 = std::clamp(static_cast<int>(std::floor(src.y)), 0, q.texture->Height() - 1);
        sx1 = std::clamp(static_cast<int>(std::ceil(src.x + src.width)) - 1, sx0, q.texture->Width() - 1);
        sy1 = std::clamp(static_cast<int>(std::ceil(src.y + src.height)) - 1, sy0, q.texture->Height() - 1);
    }
    // Exact-size axis-aligned draws sample without filtering so art and glyphs stay crisp; so do draws
    // that shrink the source, where filtering two texels of four adds nothing without mip levels.
    const bool axisAligned = e1.y == 0 && e2.x == 0;
    bool nearest = !q.bilinear || (axisAligned && std::fabs(std::fabs(e1.x) - src.width) < 0.01f &&
                                   std::fabs(std::fabs(e2.y) - src.height) < 0.01f);
    if (!solid && !nearest) {
        // Texels covered by one pixel step along each screen axis.
        float stepX = std::hypot(e2.y / det * src.width, -e1.y / det * src.height);
        float stepY = std::hypot(-e2.x / det * src.width, e1.x / det * src.height);
        if (stepX >= 0.95f && stepY >= 0.95f) nearest = true;
    }

    float tr = Clamp01(q.tint.r), tg = Clamp01(q.tint.g), tb = Clamp01(q.tint.b), ta = Clamp01(q.tint.a);
    unsigned sr = Byte(tr), sg = Byte(tg), sb = Byte(tb), sa = Byte(ta);
    float dudx = e2.y / det, dvdx = -e1.y / det;
    const bool filled = q.fill.method != QuadFillMethod::None;

    const Texture* tex = q.texture;
    const bool plainTint = sr == 255 && sg == 255 && sb == 255 && sa == 255;
    // Bilinear taps in 16.16 fixed point relative to the source origin.
    const float texelScaleX = src.width, texelScaleY = src.height;
    const std::int64_t texelStep = static_cast<std::int64_t>(std::llround(dudx * texelScaleX * 65536.0));
    if (axisAligned && nearest && !solid && !filled && texelStep == 65536)
        return Blit(q, b, src, sx0, sy0, sx1, sy1, det);
    if (axisAligned && !solid && !filled) return ScaledAxis(q, b, src, {sx0, sy0, sx1, sy1}, det, nearest);
    for (int y = b.y0; y < b.y1; ++y) {
        std::uint32_t* row = target_.Row(y);
        float py = static_cast<float>(y) + 0.5f - q.topLeft.y;
        float px = static_cast<float>(b.x0) + 0.5f - q.topLeft.x;
        float u0 = (px * e2.y - py * e2.x) / det;
        float v0 = (e1.x * py - e1.y * px) / det;
        // The span of this row inside the quad: 0 <= u0 + k*dudx < 1 and the same for v.
        float kLo = 0, kHi = static_cast<float>(b.x1 - b.x0);
        auto limit = [&](float start, float step) {
            if (step == 0) {
                if (start < 0 || start >= 1) kHi = -1;
                return;
            }
            float a = (0 - start) / step, c = (1 - start) / step;
            if (a > c) std::swap(a, c);
            kLo = std::max(kLo, a);
            kHi = std::min(kHi, c);
        };
        limit(u0, dudx);
        limit(v0, dvdx);
        if (kHi <= kLo) continue;
        int xs = b.x0 + std::max(0, static_cast<int>(std::floor(kLo)) - 1);
        int xe = std::min(b.x1, b.x0 + static_cast<int>(std::ceil(kHi)) + 1);
        float u = u0 + dudx * static_cast<float>(xs - b.x0), v = v0 + dvdx * static_cast<float>(xs - b.x0);
        if (axisAligned && nearest && !solid && !filled && v >= 0 && v < 1) {
            // Unrotated, unfiltered: one source row per target row and a fixed-point step along it.
            const std::uint32_t* srow =
                tex->Row(std::clamp(static_cast<int>(src.y + v * texelScaleY), sy0, sy1));
            const std::int64_t step = static_cast<std::int64_t>(std::llround(dudx * texelScaleX * 65536.0));
            std::int64_t fx = static_cast<std::int64_t>(std::llround((src.x + u * texelScaleX) * 65536.0));
            for (int x = xs; x < xe; ++x, u += dudx, fx += step) {
                if (u < 0 || u >= 1) continue;
                int ix = std::clamp(static_cast<int>(fx >> 16), sx0, sx1);
                std::uint32_t p = srow[ix];
                unsigned a = p >> 24;
                if (a == 0) continue;
                if (plainTint)
                    BlendPixel(row[x], p & 0xff, (p >> 8) & 0xff, (p >> 16) & 0xff, a);
                else
                    BlendPixel(row[x], (p & 0xff) * sr / 255, ((p >> 8) & 0xff) * sg / 255,
                               ((p >> 16) & 0xff) * sb / 255, a * sa / 255);
            }
            continue;
        }
        for (int x = xs; x < xe; ++x, u += dudx, v += dvdx) {
            if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
            if (filled && !q.fill.Shows(u, 1 - v)) continue;
            if (solid) {
                BlendPixel(row[x], sr, sg, sb, sa);
                continue;
            }
            float fx = src.x + u * texelScaleX, fy = src.y + v * texelScaleY;
            unsigned r, g, bl, a;
            if (nearest) {
                int ix = std::clamp(static_cast<int>(fx), sx0, sx1);
                int iy = std::clamp(static_cast<int>(fy), sy0, sy1);
                std::uint32_t p = tex->Row(iy)[ix];
                r = p & 0xff, g = (p >> 8) & 0xff, bl = (p >> 16) & 0xff, a = p >> 24;
            } else {
                int fxi = static_cast<int>((fx - 0.5f) * 256.0f + 65536.0f) - 65536;
                int fyi = static_cast<int>((fy - 0.5f) * 256.0f + 65536.0f) - 65536;
                int ix = fxi >> 8, iy = fyi >> 8;
                unsigned ax = static_cast<unsigned>(fxi & 0xff), ay = static_cast<unsigned>(fyi & 0xff);
                int x0 = std::clamp(ix, sx0, sx1), x1 = std::clamp(ix + 1, sx0, sx1);
                const std::uint32_t* r0 = tex->Row(std::clamp(iy, sy0, sy1));
                const std::uint32_t* r1 = tex->Row(std::clamp(iy + 1, sy0, sy1));
                std::uint32_t p00 = r0[x0], p01 = r0[x1], p10 = r1[x0], p11 = r1[x1];
                unsigned w00 = (256 - ax) * (256 - ay), w01 = ax * (256 - ay), w10 = (256 - ax) * ay,
                         w11 = ax * ay;
                if ((p00 & p01 & p10 & p11) >> 24 == 0xff) {
                    auto ch = [&](int shift) {
                        return ((p00 >> shift & 0xff) * w00 + (p01 >> shift & 0xff) * w01 +
                                (p10 >> shift & 0xff) * w10 + (p11 >> shift & 0xff) * w11 + 32768) >>
                               16;
                    };
                    r = ch(0), g = ch(8), bl = ch(16), a = 255;
                } else {
                    // Premultiplied while filtering, so transparent texels do not darken the edges.
                    unsigned a00 = p00 >> 24, a01 = p01 >> 24, a10 = p10 >> 24, a11 = p11 >> 24;
                    std::uint64_t accA = std::uint64_t{a00} * w00 + std::uint64_t{a01} * w01 +
                                         std::uint64_t{a10} * w10 + std::uint64_t{a11} * w11;
                    if (accA < 32768) continue;
                    auto ch = [&](int shift) {
                        std::uint64_t acc = std::uint64_t{(p00 >> shift & 0xff) * a00} * w00 +
                                            std::uint64_t{(p01 >> shift & 0xff) * a01} * w01 +
                                            std::uint64_t{(p10 >> shift & 0xff) * a10} * w10 +
                                            std::uint64_t{(p11 >> shift & 0xff) * a11} * w11;
                        return static_cast<unsigned>((acc + accA / 2) / accA);
                    };
                    r = ch(0), g = ch(8), bl = ch(16);
                    a = static_cast<unsigned>((accA + 32768) >> 16);
                }
            }
            if (a == 0) continue;
            if (plainTint)
                BlendPixel(row[x], r, g, bl, a);
            else
                BlendPixel(row[x], r * sr / 255, g * sg / 255, bl * sb / 255, a * sa / 255);
        }
    }
}

void Painter::Blit(const Quad& q, PixelBox b, Rect src, int sx0, int sy0, int sx1, int sy1, float det) {
    // An unscaled, unrotated, unflipped sprite: texel columns follow target columns one to one, so a
    // row is a run of consecutive texels. The span and the texels picked are the ones the per-pixel
    // stepping above would pick: its u does not depend on the row, so the span is found once.
    const Vector2 e1 = q.topRight - q.topLeft, e2 = q.bottomLeft - q.topLeft;
    const float dudx = e2.y / det;
    ColumnSpan span;
    if (!FindColumnSpan(q, b, e2, det, dudx, span)) return;
    const float px = span.px, u0 = span.u0;
    const int xs = span.xs, xe = span.xe;
    float u = u0 + dudx * static_cast<float>(xs - b.x0);
    const std::int64_t fx0 = static_cast<std::int64_t>(std::llround((src.x + u * src.width) * 65536.0));
    int xa = xe, xb = xs;
    for (int x = xs; x < xe; ++x, u += dudx)
        if (u >= 0 && u < 1) {
            xa = std::min(xa, x);
            xb = x + 1;
        }
    if (xa >= xb) return;
    // Texel column of target column x, before clamping to the source rect.
    const int texelOfX = static_cast<int>((fx0 >> 16) - xs);

    const unsigned sr = Byte(Clamp01(q.tint.r)), sg = Byte(Clamp01(q.tint.g)), sb = Byte(Clamp01(q.tint.b)),
                   sa = Byte(Clamp01(q.tint.a));
    const bool plainTint = sr == 255 && sg == 255 && sb == 255 && sa == 255;
    const Texture& tex = *q.texture;
    // Columns whose texel needs no clamping; the ends outside it repeat the edge texels.
    const int xClampLo = std::clamp(sx0 - texelOfX, xa, xb),
              xClampHi = std::clamp(sx1 + 1 - texelOfX, xa, xb);
    for (int y = b.y0; y < b.y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f - q.topLeft.y;
        const float v = (e1.x * py - e1.y * px) / det;
        if (v < 0 || v >= 1) continue;
        std::uint32_t* row = target_.Row(y);
        const std::uint32_t* srow = tex.Row(std::clamp(static_cast<int>(src.y + v * src.height), sy0, sy1));
        auto put = [&](int x, std::uint32_t p) {
            unsigned a = p >> 24;
            if (a == 0) return;
            if (plainTint)
                BlendPixel(row[x], p & 0xff, (p >> 8) & 0xff, (p >> 16) & 0xff, a);
            else
                BlendPixel(row[x], (p & 0xff) * sr / 255, ((p >> 8) & 0xff) * sg / 255,
                           ((p >> 16) & 0xff) * sb / 255, a * sa / 255);
        };
        for (int x = xa; x < xClampLo; ++x) put(x, srow[sx0]);
        const std::uint32_t* in = srow + texelOfX;
        if (plainTint) {
            for (int x = xClampLo; x < xClampHi; ++x) {
                std::uint32_t p = in[x];
                if (p >= 0xff000000u)
                    row[x] = p;
                else if (p >> 24)
                    BlendPixel(row[x], p & 0xff, (p >> 8) & 0xff, (p >> 16) & 0xff, p >> 24);
            }
        } else {
            for (int x = xClampLo; x < xClampHi; ++x) put(x, in[x]);
        }
        for (int x = std::max(xClampHi, xClampLo); x < xb; ++x) put(x, srow[sx1]);
    }
}

namespace {

// One source row filtered horizontally for every target column of a scaled quad: the two taps of each
// column weighted by (256 - ax) and ax, kept unrounded, so that the vertical step forms exactly the sums
// of the four-tap filter.
struct FilteredRow {
    int sourceRow = -1;
    bool anyAlpha = false;                  // some tap is not fully transparent
    bool allOpaque = false;                 // every tap is fully opaque
    std::vector<std::uint16_t> r, g, b, a;  // c0 * (256 - ax) + c1 * ax
    std::vector<std::uint8_t> opaque;       // both taps of the column fully opaque
};

// The texel rows a target row of a scaled quad reads: y0 alone when sampled nearest; y0 < 0 for a row
// outside the quad.
struct RowTaps {
    std::int32_t y0, y1;
    std::uint32_t w1;
    bool operator==(const RowTaps&) const = default;
};

// What a row of samples holds, so that it lands with the least work.
enum class RowKind : std::uint8_t { Nothing, Opaque, Mixed };

// Per-thread scratch of the scaled path: the taps, two filtered source rows and a row of samples.
struct ScaledScratch {
    std::vector<std::int32_t> c0, c1;
    std::vector<std::uint16_t> ax;
    std::vector<RowTaps> rows;
    FilteredRow filtered[2];
    std::vector<std::uint32_t> out;
};

void FilterRow(FilteredRow& out, const std::uint32_t* src, const ScaledScratch& s, int n) {
    unsigned any = 0, all = 0xff;
    for (int k = 0; k < n; ++k) {
        const std::uint32_t p0 = src[s.c0[k]], p1 = src[s.c1[k]];
        const unsigned w1 = s.ax[k], w0 = 256 - w1;
        out.r[k] = static_cast<std::uint16_t>((p0 & 0xff) * w0 + (p1 & 0xff) * w1);
        out.g[k] = static_cast<std::uint16_t>((p0 >> 8 & 0xff) * w0 + (p1 >> 8 & 0xff) * w1);
        out.b[k] = static_cast<std::uint16_t>((p0 >> 16 & 0xff) * w0 + (p1 >> 16 & 0xff) * w1);
        out.a[k] = static_cast<std::uint16_t>((p0 >> 24) * w0 + (p1 >> 24) * w1);
        const unsigned both = (p0 & p1) >> 24;
        out.opaque[k] = both == 0xff;
        all &= both;
        any |= (p0 | p1) >> 24;
    }
    out.anyAlpha = any != 0;
    out.allOpaque = all == 0xff;
}

// x / 255 rounded down, exact for x <= 255 * 255.
inline unsigned Div255(unsigned x) {
    return (x + 1 + (x >> 8)) >> 8;
}

// A straight-alpha pixel with the tint applied the way the per-pixel sampler applies it.
inline std::uint32_t Tinted(std::uint32_t p, unsigned tr, unsigned tg, unsigned tb, unsigned ta) {
    return Div255((p & 0xff) * tr) | (Div255((p >> 8 & 0xff) * tg) << 8) |
           (Div255((p >> 16 & 0xff) * tb) << 16) | (Div255((p >> 24) * ta) << 24);
}

// Lands a row of tinted samples: opaque ones replace the pixel, transparent ones leave it.
void LandRow(std::uint32_t* row, const std::uint32_t* in, int n, RowKind kind) {
    if (kind == RowKind::Nothing) return;
    if (kind == RowKind::Opaque) {
        std::copy(in, in + n, row);
        return;
    }
    for (int k = 0; k < n; ++k) {
        const std::uint32_t p = in[k];
        if (p >= 0xff000000u)
            row[k] = p;
        else if (p >> 24)
            BlendPixel(row[k], p & 0xff, (p >> 8) & 0xff, (p >> 16) & 0xff, p >> 24);
    }
}

// The tinted samples of one target row of a scaled quad, and what they hold.
struct RowSampler {
    const Texture& tex;
    ScaledScratch& s;
    int n;
    unsigned tr, tg, tb, ta;

    const FilteredRow& Filtered(int sourceRow, int keep) {
        for (const FilteredRow& r : s.filtered)
            if (r.sourceRow == sourceRow) return r;
        FilteredRow& r = s.filtered[0].sourceRow == keep ? s.filtered[1] : s.filtered[0];
        FilterRow(r, tex.Row(sourceRow), s, n);
        r.sourceRow = sourceRow;
        return r;
    }

    // The loops read the members through locals: the rows written may, as far as the compiler knows,
    // hold the members, which would keep it from vectorising them.
    RowKind Nearest(std::int32_t sourceRow, std::uint32_t* out) const {
        const std::uint32_t* srow = tex.Row(sourceRow);
        const std::int32_t* c0 = s.c0.data();
        const int n = this->n;
        const unsigned tr = this->tr, tg = this->tg, tb = this->tb, ta = this->ta;
        const bool plain = tr == 255 && tg == 255 && tb == 255 && ta == 255;
        std::uint32_t all = 0xff000000u, any = 0;
        for (int k = 0; k < n; ++k) {
            const std::uint32_t p = plain ? srow[c0[k]] : Tinted(srow[c0[k]], tr, tg, tb, ta);
            out[k] = p;
            all &= p;
            any |= p;
        }
        return (any >> 24) == 0 ? RowKind::Nothing : all == 0xff000000u ? RowKind::Opaque : RowKind::Mixed;
    }

    RowKind Bilinear(RowTaps t, std::uint32_t* out) {
        const unsigned w1 = t.w1, w0 = 256 - w1;
        const FilteredRow& top = Filtered(t.y0, t.y1);
        const FilteredRow& bottom = Filtered(t.y1, t.y0);
        if (!top.anyAlpha && !bottom.anyAlpha) return RowKind::Nothing;
        const int n = this->n;
        const unsigned tr = this->tr, tg = this->tg, tb = this->tb, ta = this->ta;
        const bool plain = tr == 255 && tg == 255 && tb == 255 && ta == 255;
        // The four-opaque-tap sums of every column first, then the columns with a translucent tap redone.
        const std::uint16_t *r0 = top.r.data(), *g0 = top.g.data(), *b0 = top.b.data();
        const std::uint16_t *r1 = bottom.r.data(), *g1 = bottom.g.data(), *b1 = bottom.b.data();
        if (plain || ta != 255) {
            for (int k = 0; k < n; ++k)
                out[k] = ((r0[k] * w0 + r1[k] * w1 + 32768) >> 16) |
                         (((g0[k] * w0 + g1[k] * w1 + 32768) >> 16) << 8) |
                         (((b0[k] * w0 + b1[k] * w1 + 32768) >> 16) << 16) | 0xff000000u;
            if (!plain)
                for (int k = 0; k < n; ++k) out[k] = Tinted(out[k], tr, tg, tb, ta);
        } else {
            for (int k = 0; k < n; ++k)
                out[k] = Div255(((r0[k] * w0 + r1[k] * w1 + 32768) >> 16) * tr) |
                         (Div255(((g0[k] * w0 + g1[k] * w1 + 32768) >> 16) * tg) << 8) |
                         (Div255(((b0[k] * w0 + b1[k] * w1 + 32768) >> 16) * tb) << 16) | 0xff000000u;
        }
        if (top.allOpaque && bottom.allOpaque) return ta == 255 ? RowKind::Opaque : RowKind::Mixed;
        const std::uint32_t* t0 = tex.Row(t.y0);
        const std::uint32_t* t1 = tex.Row(t.y1);
        const std::int32_t *c0 = s.c0.data(), *c1 = s.c1.data();
        for (int k = 0; k < n; ++k) {
            if (top.opaque[k] && bottom.opaque[k]) continue;
            const std::uint32_t accA = top.a[k] * w0 + bottom.a[k] * w1;
            if (accA < 32768) {
                out[k] = 0;
                continue;
            }
            // Premultiplied while filtering, so transparent texels do not darken the edges. The sums stay
            // below 2^32: 255 * 255 * 65536 plus half of 255 * 65536.
            const std::uint32_t p00 = t0[c0[k]], p01 = t0[c1[k]], p10 = t1[c0[k]], p11 = t1[c1[k]];
            const unsigned wx1 = s.ax[k], wx0 = 256 - wx1;
            const unsigned a00 = p00 >> 24, a01 = p01 >> 24, a10 = p10 >> 24, a11 = p11 >> 24;
            auto ch = [&](int shift) {
                const std::uint32_t h0 =
                    (p00 >> shift & 0xff) * a00 * wx0 + (p01 >> shift & 0xff) * a01 * wx1;
                const std::uint32_t h1 =
                    (p10 >> shift & 0xff) * a10 * wx0 + (p11 >> shift & 0xff) * a11 * wx1;
                return (h0 * w0 + h1 * w1 + accA / 2) / accA;
            };
            const std::uint32_t p = ch(0) | (ch(8) << 8) | (ch(16) << 16) | (((accA + 32768) >> 16) << 24);
            out[k] = plain ? p : Tinted(p, tr, tg, tb, ta);
        }
        return RowKind::Mixed;
    }
};

// Samples of scaled quads kept from one frame to the next. Most of a screen is drawn at the same size
// and the same place every frame; the samples depend only on the texels read, their weights and the
// tint, so a quad whose taps match a kept one's over texels that still hold the same values gets the
// kept samples. The texels are compared, not trusted: a texture may change in place or be replaced by
// another at the same address.
class ScaledCache {
public:
    struct Entry {
        const Texture* texture = nullptr;
        std::uint32_t tint = 0;
        std::vector<std::int32_t> c0, c1;
        std::vector<std::uint16_t> ax;
        std::vector<RowTaps> rows;
        int boxX0 = 0, boxY0 = 0, boxX1 = 0, boxY1 = 0;  // the texels read, inclusive
        std::vector<std::uint32_t> texels;
        std::vector<std::uint32_t> samples;  // a row of columns per target row
        std::vector<RowKind> kinds;
        std::size_t Bytes() const {
            return (texels.size() + samples.size() + c0.size() * 2 + rows.size() * 3) * 4 + ax.size() * 2 +
                   kinds.size();
        }
    };

    static ScaledCache& Shared() {
        // Never destroyed: drawing threads may still use it while the process exits.
        static ScaledCache* cache = new ScaledCache;
        return *cache;
    }

    // The kept entry for these taps whose texels are still the same, if any; otherwise whether the same
    // taps were asked for before (and so are worth keeping).
    std::shared_ptr<const Entry> Find(std::uint64_t key, const Texture& tex, std::uint32_t tint,
                                      const ScaledScratch& s, bool& seenBefore) {
        std::shared_ptr<const Entry> found;
        {
            std::lock_guard lock(mutex_);
            ++clock_;
            auto it = entries_.find(key);
            if (it == entries_.end()) {
                seenBefore = !seen_.insert(key).second;
                if (seen_.size() > 4096) seen_.clear();
                return nullptr;
            }
            it->second.lastUse = clock_;
            found = it->second.entry;
        }
        seenBefore = true;
        const Entry& e = *found;
        if (e.texture != &tex || e.tint != tint || e.c0 != s.c0 || e.c1 != s.c1 || e.ax != s.ax ||
            e.rows != s.rows)
            return nullptr;
        if (e.boxX1 >= tex.Width() || e.boxY1 >= tex.Height()) return nullptr;
        const std::size_t w = static_cast<std::size_t>(e.boxX1 - e.boxX0 + 1);
        for (int y = e.boxY0; y <= e.boxY1; ++y)
            if (std::memcmp(tex.Row(y) + e.boxX0, e.texels.data() + (y - e.boxY0) * w, w * 4) != 0)
                return nullptr;
        return found;
    }

    void Keep(std::uint64_t key, std::shared_ptr<const Entry> entry) {
        std::lock_guard lock(mutex_);
        auto& slot = entries_[key];
        if (slot.entry) bytes_ -= slot.entry->Bytes();
        bytes_ += entry->Bytes();
        slot.entry = std::move(entry);
        slot.lastUse = ++clock_;
        // Over the budget, the least recently used entries go first.
        while (bytes_ > kBudget && entries_.size() > 1) {
            auto oldest = entries_.begin();
            for (auto it = entries_.begin(); it != entries_.end(); ++it)
                if (it->second.lastUse < oldest->second.lastUse) oldest = it;
            bytes_ -= oldest->second.entry->Bytes();
            entries_.erase(oldest);
        }
    }

private:
    static constexpr std::size_t kBudget = std::size_t{48} << 20;
    struct Slot {
        std::shared_ptr<const Entry> entry;
        std::uint64_t lastUse = 0;
    };
    std::mutex mutex_;
    std::unordered_map<std::uint64_t, Slot> entries_;
    std::unordered_set<std::uint64_t> seen_;
    std::size_t bytes_ = 0;
    std::uint64_t clock_ = 0;
};

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

}  // namespace

void Painter::ScaledAxis(const Quad& q, PixelBox b, Rect src, SourceBox sb, float det, bool nearest) {
    // An axis-aligned scaled quad. The texel column of a target column does not depend on the row, nor
    // the texel row on the column, so both are found once, with the same float steps the per-pixel
    // sampler takes. Filtered, each source row is filtered horizontally once for all the target rows
    // that read it, and a pixel is then two weighted sums per channel: the integer sums equal the
    // four-tap ones exactly, so the pixels are the sampler's.
    thread_local ScaledScratch s;
    const Vector2 e1 = q.topRight - q.topLeft, e2 = q.bottomLeft - q.topLeft;
    const float dudx = e2.y / det, dvdx = -e1.y / det;
    ColumnSpan span;
    if (!FindColumnSpan(q, b, e2, det, dudx, span)) return;
    const float px = span.px, u0 = span.u0;
    const int xs = span.xs, xe = span.xe;
    // Columns [xa, xb) lie inside the quad; their taps (nearest: c0 alone) and weights.
    int xa = xe, xb = xs;
    {
        const int n = xe - xs;
        s.c0.resize(n);
        s.c1.resize(n);
        s.ax.resize(n);
        float u = u0 + dudx * static_cast<float>(xs - b.x0);
        // The nearest sampler steps a 16.16 texel position from the first column.
        const std::int64_t step = static_cast<std::int64_t>(std::llround(dudx * src.width * 65536.0));
        std::int64_t fx16 = static_cast<std::int64_t>(std::llround((src.x + u * src.width) * 65536.0));
        int k = 0;
        for (int x = xs; x < xe; ++x, u += dudx, fx16 += step) {
            if (u < 0 || u >= 1) continue;
            if (xa > x) xa = x;
            xb = x + 1;
            if (nearest) {
                s.c0[k] = std::clamp(static_cast<int>(fx16 >> 16), sb.x0, sb.x1);
                s.c1[k] = 0;
                s.ax[k] = 0;
            } else {
                float fx = src.x + u * src.width;
                int fxi = static_cast<int>((fx - 0.5f) * 256.0f + 65536.0f) - 65536;
                int ix = fxi >> 8;
                s.c0[k] = std::clamp(ix, sb.x0, sb.x1);
                s.c1[k] = std::clamp(ix + 1, sb.x0, sb.x1);
                s.ax[k] = static_cast<std::uint16_t>(fxi & 0xff);
            }
            ++k;
        }
        if (k != xb - xa) return;  // u steps monotonically, so the columns inside are one run
        s.c0.resize(k);
        s.c1.resize(k);
        s.ax.resize(k);
    }
    if (xa >= xb) return;
    const int n = xb - xa;
    // The texel rows of each target row.
    s.rows.clear();
    int boxY0 = std::numeric_limits<int>::max(), boxY1 = -1;  // the texel rows read
    for (int y = b.y0; y < b.y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f - q.topLeft.y;
        const float v = (e1.x * py - e1.y * px) / det + dvdx * static_cast<float>(xs - b.x0);
        RowTaps t{-1, -1, 0};
        if (v >= 0 && v < 1) {
            if (nearest) {
                t.y0 = t.y1 = std::clamp(static_cast<int>(src.y + v * src.height), sb.y0, sb.y1);
            } else {
                const float fy = src.y + v * src.height;
                const int fyi = static_cast<int>((fy - 0.5f) * 256.0f + 65536.0f) - 65536;
                const int iy = fyi >> 8;
                t = {std::clamp(iy, sb.y0, sb.y1), std::clamp(iy + 1, sb.y0, sb.y1),
                     static_cast<std::uint32_t>(fyi & 0xff)};
            }
            boxY0 = std::min(boxY0, std::min(t.y0, t.y1));
            boxY1 = std::max(boxY1, std::max(t.y0, t.y1));
        }
        s.rows.push_back(t);
    }
    if (boxY0 > boxY1) return;

    const unsigned tr = Byte(Clamp01(q.tint.r)), tg = Byte(Clamp01(q.tint.g)), tb = Byte(Clamp01(q.tint.b)),
                   ta = Byte(Clamp01(q.tint.a));
    const Texture& tex = *q.texture;
    if (!nearest)
        for (FilteredRow& r : s.filtered) {
            for (auto* v : {&r.r, &r.g, &r.b, &r.a}) v->resize(static_cast<std::size_t>(n));
            r.opaque.resize(static_cast<std::size_t>(n));
            r.sourceRow = -1;
        }
    RowSampler sampler{tex, s, n, tr, tg, tb, ta};
    auto sample = [&](const RowTaps& t, std::uint32_t* out) {
        if (t.y0 < 0) return RowKind::Nothing;
        return nearest ? sampler.Nearest(t.y0, out) : sampler.Bilinear(t, out);
    };

    // Enlarged quads are kept: their samples cost more than reading the texels back. A shrunk quad reads
    // more texels than it draws.
    const std::size_t rowCount = s.rows.size();
    if (!nearest && static_cast<std::size_t>(n) * rowCount >= 256) {
        const std::uint32_t tint = tr | (tg << 8) | (tb << 16) | (ta << 24);
        std::uint64_t key = Mix(reinterpret_cast<std::uintptr_t>(&tex), tint);
        key = Mix(key, static_cast<std::uint64_t>(n) << 32 | rowCount);
        for (int k = 0; k < n; ++k)
            key = Mix(key, static_cast<std::uint64_t>(s.c0[k]) << 40 ^
                               static_cast<std::uint64_t>(s.c1[k]) << 16 ^ s.ax[k]);
        for (const RowTaps& t : s.rows)
            key = Mix(key, static_cast<std::uint64_t>(static_cast<std::uint32_t>(t.y0)) << 40 ^
                               static_cast<std::uint64_t>(static_cast<std::uint32_t>(t.y1)) << 16 ^ t.w1);
        bool seenBefore = false;
        ScaledCache& cache = ScaledCache::Shared();
        std::shared_ptr<const ScaledCache::Entry> kept = cache.Find(key, tex, tint, s, seenBefore);
        if (!kept && seenBefore) {
            auto e = std::make_shared<ScaledCache::Entry>();
            e->texture = &tex;
            e->tint = tint;
            e->c0 = s.c0;
            e->c1 = s.c1;
            e->ax = s.ax;
            e->rows = s.rows;
            e->boxX0 = std::min(s.c0.front(), s.c0.back());
            e->boxX1 = std::max(s.c1.front(), s.c1.back());
            e->boxY0 = boxY0;
            e->boxY1 = boxY1;
            const std::size_t w = static_cast<std::size_t>(e->boxX1 - e->boxX0 + 1);
            e->texels.resize(w * static_cast<std::size_t>(boxY1 - boxY0 + 1));
            for (int y = boxY0; y <= boxY1; ++y)
                std::memcpy(e->texels.data() + (y - boxY0) * w, tex.Row(y) + e->boxX0, w * 4);
            e->samples.resize(static_cast<std::size_t>(n) * rowCount);
            e->kinds.resize(rowCount);
            for (std::size_t i = 0; i < rowCount; ++i)
                e->kinds[i] = sample(s.rows[i], e->samples.data() + i * static_cast<std::size_t>(n));
            kept = e;
            cache.Keep(key, std::move(e));
        }
        if (kept) {
            for (std::size_t i = 0; i < rowCount; ++i)
                LandRow(target_.Row(b.y0 + static_cast<int>(i)) + xa,
                        kept->samples.data() + i * static_cast<std::size_t>(n), n, kept->kinds[i]);
            return;
        }
    }
    s.out.resize(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < rowCount; ++i) {
        std::uint32_t* row = target_.Row(b.y0 + static_cast<int>(i)) + xa;
        LandRow(row, s.out.data(), n, sample(s.rows[i], s.out.data()));
    }
}

void Painter::DrawMask(const std::uint8_t* coverage, int width, int height, int stride, int x, int y,
                       Color c) {
    if (Record({.kind = PaintCommand::Kind::Mask,
                .color = c,
                .mask = coverage,
                .width = width,
                .height = height,
                .stride = stride,
                .x = x,
                .y = y}))
        return;
    if (!coverage || width <= 0 || height <= 0) return;
    PixelBox b = BoxOf(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width),
                       static_cast<float>(y + height));
    unsigned cr = Byte(c.r), cg = Byte(c.g), cb = Byte(c.b), ca = Byte(c.a);
    if (ca == 0) return;
    for (int py = b.y0; py < b.y1; ++py) {
        std::uint32_t* row = target_.Row(py);
        const std::uint8_t* m = coverage + static_cast<std::size_t>(py - y) * stride;
        for (int px = b.x0; px < b.x1; ++px) {
            unsigned cov = m[px - x];
            if (cov) BlendPixel(row[px], cr, cg, cb, cov * ca / 255);
        }
    }
}

}  // namespace engine

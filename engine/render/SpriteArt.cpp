/*
 * Composes sprite pictures on the CPU by reading and rewriting the 32-bit pixels of a Texture,
 * with alpha in the top byte and colour not multiplied by it. Colours are unpacked to floats,
 * worked on and packed again; resampling goes through premultiplied values in between. Outline and
 * shadow share one path: the image's alpha becomes a float mask, which is then composited behind
 * the image in a flat colour. The functions keep no state between calls, so the result depends on
 * call order: a shadow added after an outline follows the outlined shape. Both stay within the
 * image's size, so the picture needs an empty margin around it beforehand.
 */
#include "engine/render/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Colour already multiplied by alpha, so pixels can be summed and averaged without the hidden
// colour of transparent ones leaking in.
struct Premul {
    float r = 0, g = 0, b = 0, a = 0;
};

Premul Load(std::uint32_t p) {
    Color c = Texture::Unpack(p);
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

std::uint32_t Store(Premul p) {
    // Guards the division below. Nearly transparent sums collapse to a pixel of zero, which
    // DrawOver and DrawPanel skip as empty.
    if (p.a <= 1e-5f) return 0;
    return Texture::Pack(Color{p.r / p.a, p.g / p.a, p.b / p.a, p.a});
}

// Straight-alpha source over destination.
std::uint32_t Over(Color src, std::uint32_t dst) {
    // The result is divided by the combined alpha because pixels are stored unmultiplied.
    // Half-opaque over half-opaque gives a = 0.5 + 0.5 * 0.5 = 0.75, with source and destination
    // colours weighted 2/3 and 1/3.
    Color d = Texture::Unpack(dst);
    float a = src.a + d.a * (1 - src.a);
    if (a <= 1e-5f) return 0;
    auto mix = [&](float s, float dd) { return (s * src.a + dd * d.a * (1 - src.a)) / a; };
    return Texture::Pack(Color{mix(src.r, d.r), mix(src.g, d.g), mix(src.b, d.b), a});
}

// A mask drawn in a colour behind the image.
void UnderLay(Texture& image, const std::vector<float>& mask, Color colour) {
    for (int y = 0; y < image.Height(); ++y) {
        std::uint32_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            // The mask must hold Width * Height values, row by row.
            float m = mask[static_cast<std::size_t>(y) * image.Width() + x] * colour.a;
            if (m <= 0) continue;
            Color top = Texture::Unpack(row[x]);
            // The existing pixel is the source and the mask colour the destination, so opaque
            // pixels keep their look and the colour shows only through transparent or
            // half-transparent ones.
            row[x] = Over(top, Texture::Pack(Color{colour.r, colour.g, colour.b, m}));
        }
    }
}

// Blurs rows into tmp, then columns back into m, which costs two short sums per pixel instead of a
// full square. With radius 1, a lone 1 becomes 1/3 in three neighbours and then 1/9 across a 3 x 3
// block.
void BoxBlur(std::vector<float>& m, int w, int h, int radius) {
    if (radius <= 0) return;
    std::vector<float> tmp(m.size());
    float norm = 1.0f / static_cast<float>(2 * radius + 1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float s = 0;
            for (int k = -radius; k <= radius; ++k) {
                int xx = std::clamp(x + k, 0, w - 1);
                // Samples past the edge count as zero while norm still divides by the full window,
                // so the mask fades at the border: in a row of ones with radius 1, the first value
                // becomes 2/3.
                s += (x + k < 0 || x + k >= w) ? 0 : m[static_cast<std::size_t>(y) * w + xx];
            }
            tmp[static_cast<std::size_t>(y) * w + x] = s * norm;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float s = 0;
            for (int k = -radius; k <= radius; ++k) {
                int yy = y + k;
                if (yy >= 0 && yy < h) s += tmp[static_cast<std::size_t>(yy) * w + x];
            }
            m[static_cast<std::size_t>(y) * w + x] = s * norm;
        }
}

float Alpha(const Texture& t, int x, int y) {
    return static_cast<float>(t.At(x, y) >> 24) / 255.0f;
}

}  // namespace

std::optional<Rect> OpaqueBounds(const Texture& image) {
    // Starts inverted, so the first pixel found sets all four sides and x1 staying at -1 means
    // nothing was found.
    int x0 = image.Width(), y0 = image.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint32_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            // Alpha bytes 0 to 7 count as empty, so a faint fringe doesn't enlarge the box.
            if ((row[x] >> 24) < 8) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
            y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return std::nullopt;
    // x1 and y1 are inclusive, hence the + 1: columns 3 to 5 give x = 3 and width 3.
    return Rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                static_cast<float>(y1 - y0 + 1)};
}

void DrawFitted(const Texture& src, Rect region, Texture& target, Rect box) {
    // Empty rectangles would lead to a division by zero in scale or inv.
    if (region.width <= 0 || region.height <= 0 || box.width <= 0 || box.height <= 0) return;
    // The tighter side decides. A 100 x 50 region in a 64 x 64 box gets scale 0.64, so it is drawn
    // 64 x 32 with 16 pixels free above and below.
    float scale = std::min(box.width / region.width, box.height / region.height);
    float w = region.width * scale, h = region.height * scale;
    float ox = box.x + (box.width - w) / 2, oy = box.y + (box.height - h) / 2;
    // Rounds outwards to include partly covered edge pixels, then clips to the target so Row is
    // only indexed within its width.
    int tx0 = std::max(0, static_cast<int>(std::floor(ox))),
        ty0 = std::max(0, static_cast<int>(std::floor(oy)));
    int tx1 = std::min(target.Width(), static_cast<int>(std::ceil(ox + w)));
    int ty1 = std::min(target.Height(), static_cast<int>(std::ceil(oy + h)));
    float inv = 1 / scale;
    for (int y = ty0; y < ty1; ++y) {
        // The source span this target pixel covers, at least one source pixel wide.
        float sy0 = region.y + (static_cast<float>(y) - oy) * inv, sy1 = sy0 + std::max(inv, 1.0f);
        // When enlarging, the one-pixel span is wider than the step between target pixels, so
        // neighbouring spans overlap and blend. At scale 2 with no offsets, target pixel 2 spans
        // 0.5 to 1.5 and mixes source pixels 0 and 1 equally.
        if (inv < 1) sy0 -= 0.5f, sy1 -= 0.5f;
        std::uint32_t* row = target.Row(y);
        for (int x = tx0; x < tx1; ++x) {
            float sx0 = region.x + (static_cast<float>(x) - ox) * inv, sx1 = sx0 + std::max(inv, 1.0f);
            if (inv < 1) sx0 -= 0.5f, sx1 -= 0.5f;
            Premul acc;
            float wsum = 0;
            for (int sy = static_cast<int>(std::floor(sy0)); sy < static_cast<int>(std::ceil(sy1)); ++sy) {
                // The overlap of the span with this source row. Shrinking by 2.5, a span from 0 to
                // 2.5 weighs rows 0, 1 and 2 by 1, 1 and 0.5.
                float wy = std::min(sy1, static_cast<float>(sy + 1)) - std::max(sy0, static_cast<float>(sy));
                if (wy <= 0) continue;
                for (int sx = static_cast<int>(std::floor(sx0)); sx < static_cast<int>(std::ceil(sx1));
                     ++sx) {
                    float wx =
                        std::min(sx1, static_cast<float>(sx + 1)) - std::max(sx0, static_cast<float>(sx));
                    if (wx <= 0) continue;
                    // Pixels outside the region add weight but no colour, so neighbouring pictures
                    // in the same texture don't bleed in and the border softens towards
                    // transparent.
                    bool inside = sx >= region.x && sy >= region.y && sx < region.x + region.width &&
                                  sy < region.y + region.height;
                    Premul p = inside ? Load(src.At(sx, sy)) : Premul{};
                    float wgt = wx * wy;
                    acc.r += p.r * wgt, acc.g += p.g * wgt, acc.b += p.b * wgt, acc.a += p.a * wgt;
                    wsum += wgt;
                }
            }
            if (wsum <= 0) continue;
            acc.r /= wsum, acc.g /= wsum, acc.b /= wsum, acc.a /= wsum;
            // Pixels on the picture's edge are only partly covered by it.
            float cover =
                Clamp01(std::min(static_cast<float>(x) + 1, ox + w) - std::max(static_cast<float>(x), ox)) *
                Clamp01(std::min(static_cast<float>(y) + 1, oy + h) - std::max(static_cast<float>(y), oy));
            acc.r *= cover, acc.g *= cover, acc.b *= cover, acc.a *= cover;
            Premul d = Load(row[x]);
            // Source-over in premultiplied form: the target shows through by what the source
            // leaves uncovered, without a division until Store.
            float k = 1 - acc.a;
            row[x] = Store({acc.r + d.r * k, acc.g + d.g * k, acc.b + d.b * k, acc.a + d.a * k});
        }
    }
}

void DrawOver(const Texture& source, Texture& target) {
    // Images of different sizes are drawn only where they overlap.
    int w = std::min(source.Width(), target.Width()), h = std::min(source.Height(), target.Height());
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* src = source.Row(y);
        std::uint32_t* dst = target.Row(y);
        for (int x = 0; x < w; ++x) {
            if ((src[x] >> 24) == 0) continue;
            // Onto an empty pixel the source is copied bit for bit, which skips the blend and its
            // rounding.
            dst[x] = (dst[x] >> 24) == 0 ? src[x] : Over(Texture::Unpack(src[x]), dst[x]);
        }
    }
}

// Alpha is multiplied too, so a tint with alpha 0.5 also halves the picture's opacity.
void TintImage(Texture& image, Color tint) {
    for (int y = 0; y < image.Height(); ++y) {
        std::uint32_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            Color c = Texture::Unpack(row[x]);
            row[x] = Texture::Pack(Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        }
    }
}

void ShiftHue(Texture& image, float degrees) {
    // Rotation about the grey axis in RGB space: keeps luminance close and is cheap.
    float a = degrees * 3.14159265f / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    // Each matrix row sums to c + 3k = 1, so greys stay as they are. At 120 degrees k and r3 are
    // both 0.5 and the matrix merely swaps channels: pure red becomes pure green.
    float k = (1 - c) / 3, r3 = std::sqrt(1.0f / 3) * s;
    float m[3][3] = {{c + k, k - r3, k + r3}, {k + r3, c + k, k - r3}, {k - r3, k + r3, c + k}};
    for (int y = 0; y < image.Height(); ++y) {
        std::uint32_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            Color p = Texture::Unpack(row[x]);
            if (p.a <= 0) continue;
            Color q{m[0][0] * p.r + m[0][1] * p.g + m[0][2] * p.b,
                    m[1][0] * p.r + m[1][1] * p.g + m[1][2] * p.b,
                    m[2][0] * p.r + m[2][1] * p.g + m[2][2] * p.b, p.a};
            row[x] = Texture::Pack(q);
        }
    }
}

void Saturate(Texture& image, float amount) {
    for (int y = 0; y < image.Height(); ++y) {
        std::uint32_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            Color p = Texture::Unpack(row[x]);
            if (p.a <= 0) continue;
            // The weights sum to 1, so moving the channels towards or away from l leaves this
            // brightness unchanged. Pure red at amount 0.5 has l = 0.3 and becomes (0.65, 0.15,
            // 0.15).
            float l = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
            row[x] = Texture::Pack(
                Color{l + (p.r - l) * amount, l + (p.g - l) * amount, l + (p.b - l) * amount, p.a});
        }
    }
}

void AddOutline(Texture& image, const ArtOutline& outline) {
    if (outline.width <= 0 || image.Empty()) return;
    int w = image.Width(), h = image.Height();
    int r = static_cast<int>(std::ceil(outline.width));
    // The disc's offsets with how far each reaches, nearest first, so a full hit ends the search early.
    struct Offset {
        int dx, dy;
        float reach;
    };
    std::vector<Offset> disc;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            // Full strength up to width - 0.5 pixels away, then a one-pixel ramp down to zero.
            // With width 3, an offset 2 away reaches 1 and one exactly 3 away reaches 0.5.
            float reach = Clamp01(outline.width + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)));
            if (reach > 0) disc.push_back({dx, dy, reach});
        }
    std::sort(disc.begin(), disc.end(), [](const Offset& a, const Offset& b) { return a.reach > b.reach; });
    std::vector<float> alpha(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            alpha[static_cast<std::size_t>(y) * w + x] = static_cast<float>(image.Row(y)[x] >> 24) / 255.0f;
    std::vector<float> mask(alpha.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (const Offset& o : disc) {
                // A candidate can't exceed its reach and the list is sorted by falling reach, so
                // nothing after this point can beat best.
                if (o.reach <= best) break;
                int xx = x + o.dx, yy = y + o.dy;
                if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                // Taking the strongest neighbour rather than a sum grows the shape without
                // thickening where several pixels overlap, and a half-transparent source pixel
                // gives at most its own alpha.
                best = std::max(best, std::min(o.reach, alpha[static_cast<std::size_t>(yy) * w + xx]));
            }
            mask[static_cast<std::size_t>(y) * w + x] = best;
        }
    // The mask also covers the picture itself, so its soft edge pixels blend into the outline with
    // no gap between them.
    UnderLay(image, mask, outline.color);
}

void AddShadow(Texture& image, const ArtShadow& shadow) {
    if (image.Empty() || shadow.color.a <= 0) return;
    int w = image.Width(), h = image.Height();
    // Whole pixels only. The mask reads from x - ox and y - oy, so a positive offset moves the
    // shadow right and down; those coordinates can lie outside the image and go to Texture::At as
    // they are.
    int ox = static_cast<int>(std::lround(shadow.offset.x)),
        oy = static_cast<int>(std::lround(shadow.offset.y));
    std::vector<float> mask(static_cast<std::size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) mask[static_cast<std::size_t>(y) * w + x] = Alpha(image, x - ox, y - oy);
    // Two box passes look close to a gaussian of the same reach.
    int radius = static_cast<int>(std::lround(shadow.blur / 2));
    // Each pass spreads by radius: the default blur of 3 rounds 1.5 up to 2, so the shadow reaches
    // 4 pixels past the shifted shape. A blur below 1 gives radius 0 and leaves the edge hard.
    BoxBlur(mask, w, h, radius);
    BoxBlur(mask, w, h, radius);
    UnderLay(image, mask, shadow.color);
}

void DrawPanel(Texture& target, Rect body, const PanelStyle& st) {
    if (body.width <= 0 || body.height <= 0) return;
    float radius = std::clamp(st.radius, 0.0f, std::min(body.width, body.height) / 2);
    float hx = body.width / 2, hy = body.height / 2, cx = body.x + hx, cy = body.y + hy;
    // Signed distance to the rounded rectangle's edge: negative inside, zero on the edge, positive
    // outside. The body shrunk by radius is measured first and radius subtracted afterwards, which
    // rounds the corners. At the centre of a 100 x 40 body with radius 20 it gives -20.
    auto distance = [&](float px, float py) {
        float qx = std::fabs(px - cx) - (hx - radius), qy = std::fabs(py - cy) - (hy - radius);
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
    // The panel is drawn on its own layer, so its shadow is cast from the panel's shape alone and
    // not from what target already holds.
    Texture face(target.Width(), target.Height());
    for (int y = 0; y < target.Height(); ++y) {
        float py = static_cast<float>(y) + 0.5f;
        float t = Clamp01((py - body.y) / body.height);
        Color fill = Color::Lerp(st.top, st.bottom, t);
        std::uint32_t* row = face.Row(y);
        for (int x = 0; x < target.Width(); ++x) {
            float px = static_cast<float>(x) + 0.5f;
            float d = distance(px, py);
            // Smooths the edge over one pixel: a pixel centre exactly on the outline is half
            // covered, and one half a pixel or more inside is full.
            float cover = Clamp01(0.5f - d);
            if (cover <= 0) continue;
            Color c = fill;
            if (st.folds > 0) {
                float u = (px - body.x) / body.width * static_cast<float>(st.folds);
                // The brightness follows one cosine wave per fold: 1 in the middle of a fold, down
                // to 0.82 - 0.18 = 0.64 where two folds meet.
                float shade = 0.82f + 0.18f * std::cos((u - std::floor(u) - 0.5f) * 6.2831853f);
                c = {c.r * shade, c.g * shade, c.b * shade, c.a};
            }
            if (st.gloss > 0) {
                // A soft light band just inside the top edge.
                float fromTop = py - body.y;
                // Strongest at the top and fading to nothing over 45% of the height, but at least
                // 4 pixels. In a body 100 high with gloss 0.2, the band is 0.1 at 22.5 pixels
                // down.
                float band = Clamp01(1 - fromTop / std::max(4.0f, body.height * 0.45f)) * st.gloss;
                if (-d > st.border + 1) c = Color::Lerp(c, Color{1, 1, 1, c.a}, band);
            }
            std::uint32_t px32 = Texture::Pack(c);
            if (st.border > 0) {
                // Fades out at the inner side: with border 3, d = -2.5 still gives 1, d = -3 gives
                // 0.5 and d = -3.5 gives 0.
                float edge = Clamp01(st.border + 0.5f + d);  // 1 within the border band
                Color b = st.borderColor;
                b.a *= edge;
                px32 = Over(b, px32);
            }
            Color out = Texture::Unpack(px32);
            // Coverage is applied once, after the border has been blended onto the face, so both
            // share the same smooth outer edge.
            out.a *= cover;
            row[x] = Texture::Pack(out);
        }
    }
    if (st.shadow) AddShadow(face, *st.shadow);
    for (int y = 0; y < target.Height(); ++y) {
        std::uint32_t* dst = target.Row(y);
        const std::uint32_t* src = face.Row(y);
        for (int x = 0; x < target.Width(); ++x)
            if (src[x]) dst[x] = Over(Texture::Unpack(src[x]), dst[x]);
    }
}

void StrokeSegments(Texture& image, const std::vector<std::pair<Vector2, Vector2>>& segments, float width,
                    Color colour) {
    for (int y = 0; y < image.Height(); ++y) {
        std::uint32_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Larger than distances in an ordinary image, so an empty segment list paints nothing.
            float best = 1e9f;
            for (const auto& [a, b] : segments) {
                Vector2 ab = b - a, ap = p - a;
                float len2 = ab.x * ab.x + ab.y * ab.y;
                // The clamp keeps the nearest point between a and b, which is what rounds the
                // ends. A segment of zero length uses t = 0 and becomes a round dot.
                float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0;
                best = std::min(best, (ap - ab * t).Magnitude());
            }
            // Coverage comes from the nearest segment only and is blended once, so a translucent
            // colour doesn't darken where segments meet or cross. With width 4, a pixel centre 1.5
            // away is fully covered and one 2 away half covered.
            float cover = Clamp01(width / 2 + 0.5f - best);
            if (cover <= 0) continue;
            row[x] = Over(Color{colour.r, colour.g, colour.b, colour.a * cover}, row[x]);
        }
    }
}

}  // namespace engine

/*
 * Replays a frame's recorded paint commands as coloured and textured triangles sent through
 * SDL_RenderGeometry. Draw walks the commands in order, and the shape, quad and mask methods
 * append triangles to one shared batch, which goes out when the texture, blend mode or clip
 * changes and at the end of the frame. State that gathered triangles depend on (the clip, a
 * texture's scale mode, a texture about to be destroyed, atlas space about to be reused) may be
 * altered only after a Flush. Source textures and glyph masks are cached between frames and
 * stamped with a frame counter, by which entries long undrawn are dropped.
 */
#include "engine/render/GpuRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/render/Painter.h"

namespace engine {

namespace {

// A texture or glyph not drawn for this many drawn frames gives its memory back.
constexpr std::uint64_t kKeepFrames = 600;
constexpr int kGlyphPage = 1024;
// A page takes 1024 x 1024 x 4 bytes, 4 MiB, so the atlas stops growing at 32 MiB; after that
// GlyphFor starts the pages over.
constexpr std::size_t kMaxGlyphPages = 8;

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. The clamp comes first because
// converting a float outside the range of Uint8 is undefined.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Coverage scales alpha alone, since blending is straight-alpha: alpha 0.5 at coverage 0.5 becomes
// 0.25, stored as 64, with red, green and blue unchanged.
SDL_Color ColorOf(Color c, float coverage = 1) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(Clamp01(c.a) * coverage)};
}

// Pixels whose centres fall inside the span, as the painter counts them.
int PixelEdge(float v) {
    // Pixel 2 has its centre at 2.5, so an edge at 2.5 gives 2 and one at 2.6 gives 3. Start and
    // end edges round alike, so two spans that share an edge neither overlap nor leave a gap.
    return static_cast<int>(std::ceil(v - 0.5f));
}

// The turn from s to d in degrees, from 0 up to 360, with y up. The cross and dot products give
// the counterclockwise angle, which is then negated: from (0, 1) to (1, 0) they are -1 and 0, so
// -90 becomes 90 clockwise.
float ClockwiseDegrees(Vector2 s, Vector2 d) {
    float ccw = std::atan2(s.x * d.y - s.y * d.x, s.x * d.x + s.y * d.y) * 180.0f / std::numbers::pi_v<float>;
    float cw = -ccw;
    if (cw < 0) cw += 360.0f;
    return cw;
}

// Distance along d from c (inside or on the unit square) to where the ray leaves the square.
float ExitDistance(Vector2 c, Vector2 d) {
    float t = 1e9f;
    // For each axis, the distance to the side the ray faces; the nearer side wins. From (0.5, 0.5)
    // along (0.6, 0.8) the sides are 0.833 and 0.625 away, so the result is 0.625. A component
    // near zero is skipped to avoid dividing by it, and a zero direction gives 0.
    if (std::fabs(d.x) > 1e-9f) t = std::min(t, std::max(0.0f, ((d.x > 0 ? 1.0f : 0.0f) - c.x) / d.x));
    if (std::fabs(d.y) > 1e-9f) t = std::min(t, std::max(0.0f, ((d.y > 0 ? 1.0f : 0.0f) - c.y) / d.y));
    return t < 1e9f ? t : 0.0f;
}

// The part of the unit square a fill shows, as a convex polygon (a fan from its first point) in the
// quad's fractions with y up, the way QuadFill::Shows reads them.
std::vector<Vector2> FillPolygon(const QuadFill& f) {
    const float a = Clamp01(f.amount);
    if (f.method == QuadFillMethod::None || a >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // An empty polygon makes DrawQuad draw nothing.
    if (a <= 0) return {};
    switch (f.method) {
        case QuadFillMethod::Horizontal:
            // Origin 1 keeps the right-hand part: an amount of 0.25 shows x from 0.75 to 1.
            if (f.origin == 1) return {{1 - a, 0}, {1, 0}, {1, 1}, {1 - a, 1}};
            return {{0, 0}, {a, 0}, {a, 1}, {0, 1}};
        case QuadFillMethod::Vertical:
            // Origin 1 keeps the top part, as y points up here.
            if (f.origin == 1) return {{0, 1 - a}, {1, 1 - a}, {1, 1}, {0, 1}};
            return {{0, 0}, {1, 0}, {1, a}, {0, a}};
        default:
            break;
    }
    // The radial fills, with the centres and starting directions QuadFill::Shows uses.
    Vector2 centre, start;
    float range = 360;
    // The remainder of a negative number is negative in C++, so 4 is added before the second one:
    // -1 becomes 3, a valid table index.
    const int o = ((f.origin % 4) + 4) % 4;
    if (f.method == QuadFillMethod::Radial360) {
        // Origins 0 to 3 start pointing down, right, up and left.
        static constexpr Vector2 kStarts[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        centre = {0.5f, 0.5f};
        start = kStarts[o];
    } else if (f.method == QuadFillMethod::Radial180) {
        range = 180;
        // The centre is the middle of the bottom, left, top or right side. The start runs along
        // that side, so half a turn sweeps the whole square; turning the other way starts from the
        // opposite end of the same side.
        static constexpr Vector2 kCentres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr Vector2 kCw[4] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
        centre = kCentres[o];
        start = f.clockwise ? kCw[o] : Vector2{-kCw[o].x, -kCw[o].y};
    } else {
        range = 90;
        static constexpr Vector2 kCentres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // The centre is a corner and the start runs along one of its two sides, chosen so that a
        // quarter turn in the fill's direction passes through the square. From the bottom-left
        // corner, clockwise starts upwards and counterclockwise starts to the right.
        static constexpr Vector2 kCw[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        static constexpr Vector2 kCcw[4] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
        centre = kCentres[o];
        start = f.clockwise ? kCw[o] : kCcw[o];
    }
    const float sweep = a * range;
    const float sense = f.clockwise ? 1.0f : -1.0f;
    // The point on the square's outline reached after turning this many degrees from the start in
    // the fill's direction.
    auto along = [&](float degrees) {
        float t = sense * degrees * std::numbers::pi_v<float> / 180.0f;
        // Turning clockwise with y up.
        Vector2 d{start.x * std::cos(t) + start.y * std::sin(t),
                  -start.x * std::sin(t) + start.y * std::cos(t)};
        float k = ExitDistance(centre, d);
        return Vector2{centre.x + d.x * k, centre.y + d.y * k};
    };
    // Corners the sweep has passed must become polygon points, or the outline would cut straight
    // across them. A clockwise Radial360 of origin 2 at amount 0.5 sweeps 180 degrees and passes
    // (1, 1) at 45 and (1, 0) at 135, giving centre, (0.5, 1), (1, 1), (1, 0), (0.5, 0).
    std::vector<std::pair<float, Vector2>> corners;
    for (Vector2 k : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        Vector2 d{k.x - centre.x, k.y - centre.y};
        // The corner a Radial90 fill turns about has no direction from itself.
        if (d.x == 0 && d.y == 0) continue;
        // Swapping the arguments measures the same turn counterclockwise.
        float angle = f.clockwise ? ClockwiseDegrees(start, d) : ClockwiseDegrees(d, start);
        // A corner lying exactly in the start direction can come out just below 360 through
        // rounding. Half and quarter turns have no real angle that large, so it counts as 0 and is
        // left out; along(0) already supplies that point.
        if (range < 360 && angle > 359.0f) angle = 0;
        if (angle > 0 && angle < sweep) corners.push_back({angle, k});
    }
    // The loop meets the corners in a fixed order, while the outline needs them in the order of
    // the turn.
    std::sort(corners.begin(), corners.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    // The centre must stay first: past half a turn the outline is no longer convex, and a fan from
    // the centre still covers exactly the swept part.
    std::vector<Vector2> poly{centre, along(0)};
    for (const auto& c : corners) poly.push_back(c.second);
    poly.push_back(along(sweep));
    return poly;
}

// A hash of the mask's pixels, with which GlyphFor notices that a buffer at a known address now
// holds another picture. Bytes between width and stride are not read, so padding cannot change the
// result.
std::uint64_t HashMask(const std::uint8_t* p, int width, int height, int stride) {
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ (static_cast<std::uint64_t>(width) << 32) ^
                      static_cast<std::uint64_t>(height);
    auto mix = [&](std::uint64_t v) {
        h ^= v;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 29;
    };
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = p + static_cast<std::size_t>(y) * stride;
        int x = 0;
        // Eight bytes at a time, copied with memcpy because a row need not be aligned for a 64-bit
        // read. A width of 12 gives one such word and a tail of 4 bytes.
        for (; x + 8 <= width; x += 8) {
            std::uint64_t v;
            std::memcpy(&v, row + x, 8);
            mix(v);
        }
        std::uint64_t tail = 0;
        for (; x < width; ++x) tail = (tail << 8) | row[x];
        mix(tail + 1);
    }
    return h;
}

// Transparent texels take the colour of their visible neighbours, so bilinear sampling of straight alpha
// at an edge does not pull in black, as the painter's premultiplied filtering does not.
void BleedTransparent(std::vector<std::uint32_t>& px, int w, int h) {
    for (int pass = 0; pass < 2; ++pass) {
        // Neighbours are read from a copy, so a texel coloured in this pass does not spread
        // further in the same pass. Two passes therefore carry colour two texels outwards.
        std::vector<std::uint32_t> src = px;
        bool any = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint32_t& p = px[static_cast<std::size_t>(y) * w + x];
                // The top byte is alpha; visible texels keep their value.
                if (p >> 24) continue;
                unsigned r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        std::uint32_t q = src[static_cast<std::size_t>(ny) * w + nx];
                        // Visible texels, and on the second pass those the first pass coloured.
                        if (!(q >> 24) && !(pass > 0 && (q & 0xffffff))) continue;
                        r += q & 0xff, g += (q >> 8) & 0xff, b += (q >> 16) & 0xff;
                        ++n;
                    }
                }
                if (n) {
                    // The average is stored with alpha 0, so the texel stays invisible and just
                    // lends its colour to filtering. Red values of 255 and 100 give 355 / 2 = 177.
                    p = (r / n) | ((g / n) << 8) | ((b / n) << 16);
                    any = true;
                }
            }
        }
        // A pass that coloured nothing leaves the next one nothing new to spread.
        if (!any) break;
    }
}

}  // namespace

// Owns the SDL textures in both caches and borrows the renderer, which must still exist when the
// destructor gives them back.
struct GpuRenderer::Impl {
    SDL_Renderer* renderer;
    // Zero means no known limit, and TextureFor then does not shrink for that dimension; both stay
    // zero when the renderer cannot be queried.
    int maxTextureWidth = 0, maxTextureHeight = 0;
    // Counts Draw calls and serves as the clock for the lastUsed stamps.
    std::uint64_t frame = 0;

    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        // The source's Serial() at upload. The address alone does not identify a picture, so a
        // different serial makes TextureFor build the entry again.
        std::uint64_t serial = 0;
        // The scale mode last set on the texture, kept so that DrawQuad flushes only when it
        // really changes.
        SDL_ScaleMode mode = SDL_ScaleModeNearest;
        std::uint64_t lastUsed = 0;
    };
    // Keyed by address. ForgetUnused does not look through the pointer, so an entry may outlast
    // its source texture.
    std::unordered_map<const Texture*, TextureEntry> textures;

    // Identifies a mask by where it lies and its shape. The pixels are not part of the key;
    // Glyph::hash covers them.
    struct GlyphKey {
        const std::uint8_t* mask;
        int width, height, stride;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        std::size_t operator()(const GlyphKey& k) const {
            // Stride is left out, which merely lets keys differing in stride alone collide;
            // equality still tells them apart.
            return std::hash<const void*>()(k.mask) ^ (static_cast<std::size_t>(k.width) * 31 + k.height);
        }
    };
    struct Glyph {
        int page = 0;
        // The mask's own texels within the page, without the empty ones around it.
        SDL_Rect rect{};
        std::uint64_t hash = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        // The shelf being filled: its top, the height its tallest glyph needs with one spare
        // texel, and the column where its last glyph ended.
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };
    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs;
    std::vector<Page> pages;
    // Staging pixels shared by texture and glyph uploads; what it holds matters just until the
    // SDL_UpdateTexture call that follows filling it.
    std::vector<std::uint32_t> scratch;

    // The batch being gathered: triangles that share a texture and a blend mode.
    std::vector<SDL_Vertex> vertices;
    // Null stands for plain coloured triangles.
    SDL_Texture* batchTexture = nullptr;
    SDL_BlendMode batchBlend = SDL_BLENDMODE_BLEND;

    int width = 0, height = 0;
    // The current clip in whole pixels, kept within the target by SetClip.
    SDL_Rect clip{};

    explicit Impl(SDL_Renderer* r) : renderer(r) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(r, &info) == 0) {
            maxTextureWidth = info.max_texture_width;
            maxTextureHeight = info.max_texture_height;
        }
    }
    ~Impl() {
        for (auto& [k, e] : textures) SDL_DestroyTexture(e.texture);
        for (Page& p : pages) SDL_DestroyTexture(p.texture);
    }

    void Flush() {
        if (vertices.empty()) return;
        // Without a texture, SDL takes the blend mode from the renderer's draw state. With one it
        // uses the texture's own mode, which is set to BLEND where the textures are made.
        if (!batchTexture) SDL_SetRenderDrawBlendMode(renderer, batchBlend);
        SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()),
                           nullptr, 0);
        vertices.clear();
    }
    // Must come before the Triangle calls it is meant for: it sends off what was gathered with
    // another texture or blend mode, then records the new pair.
    void Use(SDL_Texture* texture, SDL_BlendMode blend) {
        if (texture == batchTexture && blend == batchBlend) return;
        Flush();
        batchTexture = texture;
        batchBlend = blend;
    }
    void Triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
        vertices.push_back(a);
        vertices.push_back(b);
        vertices.push_back(c);
    }
    static SDL_Vertex V(Vector2 p, SDL_Color c, Vector2 uv = {}) { return {{p.x, p.y}, c, {uv.x, uv.y}}; }

    bool ClipEmpty() const { return clip.w <= 0 || clip.h <= 0; }

    void SetClip(Rect r) {
        // Edges are rounded first and subtracted afterwards: x 10.4 with width 5 gives edges 10
        // and 15. Clamping to the target turns a clip wholly outside it into an empty one.
        int x0 = std::clamp(PixelEdge(r.x), 0, width), y0 = std::clamp(PixelEdge(r.y), 0, height);
        int x1 = std::clamp(PixelEdge(r.x + r.width), 0, width),
            y1 = std::clamp(PixelEdge(r.y + r.height), 0, height);
        SDL_Rect next{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        if (next.x == clip.x && next.y == clip.y && next.w == clip.w && next.h == clip.h) return;
        // Triangles gathered so far belong under the old clip.
        Flush();
        clip = next;
        // An empty clip is not passed on to SDL; Draw skips drawing commands while it lasts. The
        // next non-empty clip differs from it and so is set.
        if (!ClipEmpty()) SDL_RenderSetClipRect(renderer, &clip);
    }

    // An axis-aligned rectangle of one colour; opaque ones and clears write the colour as it is.
    void Rectangle(Rect r, SDL_Color c, SDL_BlendMode blend) {
        Use(nullptr, blend);
        SDL_Vertex tl = V({r.x, r.y}, c), tr = V({r.x + r.width, r.y}, c), bl = V({r.x, r.y + r.height}, c),
                   br = V({r.x + r.width, r.y + r.height}, c);
        Triangle(tl, tr, br);
        Triangle(tl, br, bl);
    }

    void FillRect(Rect r, Color c) {
        if (r.width <= 0 || r.height <= 0) return;
        SDL_Color col = ColorOf(c);
        // Alpha below about half a step of 255 rounds to 0 and would leave no trace.
        if (col.a == 0) return;
        Rectangle(r, col, SDL_BLENDMODE_BLEND);
    }

    void StrokeRect(Rect r, float t, Color c) {
        if (t <= 0 || r.width <= 0 || r.height <= 0) return;
        // Limits the bands to half the shorter side, so opposite ones meet without overlapping. A
        // 10 x 6 rectangle with thickness 4 gets 3: top and bottom cover it, and the side bands
        // have height 0 and are dropped by FillRect.
        t = std::min({t, r.width / 2, r.height / 2});
        FillRect({r.x, r.y, r.width, t}, c);
        FillRect({r.x, r.y + r.height - t, r.width, t}, c);
        // The side bands run between the top and bottom ones, so a translucent colour is not
        // blended twice at the corners.
        FillRect({r.x, r.y + t, t, r.height - 2 * t}, c);
        FillRect({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, c);
    }

    // Rings of a shape at increasing signed distances from its edge, joined by strips whose colour goes
    // linearly from one ring's coverage to the next: the painter's coverage is linear in that distance.
    template <class Contour>
    void Rings(Contour contour, std::span<const float> distances, std::span<const float> coverage, Color c,
               Vector2 centre) {
        // The contour must return the same number of points in the same order for each distance,
        // because rings are joined point by point. Distances and coverage must have equal lengths.
        Use(nullptr, SDL_BLENDMODE_BLEND);
        std::vector<Vector2> inner = contour(distances[0]);
        const std::size_t n = inner.size();
        // A covered innermost ring is filled as a fan from the centre; a stroke starts at coverage
        // 0 and so keeps its hole.
        if (coverage[0] > 0) {
            SDL_Vertex mid = V(centre, ColorOf(c, coverage[0]));
            for (std::size_t i = 0; i < n; ++i)
                Triangle(mid, V(inner[i], ColorOf(c, coverage[0])),
                         V(inner[(i + 1) % n], ColorOf(c, coverage[0])));
        }
        for (std::size_t k = 1; k < distances.size(); ++k) {
            std::vector<Vector2> outer = contour(distances[k]);
            SDL_Color ci = ColorOf(c, coverage[k - 1]), co = ColorOf(c, coverage[k]);
            // An invisible strip is skipped, but the ring still moves on so that the next strip
            // starts from the right place.
            if (ci.a == 0 && co.a == 0) {
                inner = std::move(outer);
                continue;
            }
            for (std::size_t i = 0; i < n; ++i) {
                std::size_t j = (i + 1) % n;
                Triangle(V(inner[i], ci), V(outer[i], co), V(outer[j], co));
                Triangle(V(inner[i], ci), V(outer[j], co), V(inner[j], ci));
            }
            inner = std::move(outer);
        }
    }

    // An inset of 0 or less asks for a filled shape; a positive one is the width of a stroke lying
    // inside the edge.
    void RoundedShape(Rect r, float radius, float inset, Color c) {
        if (r.width <= 0 || r.height <= 0) return;
        // A radius beyond half the shorter side would make the corner arcs overlap.
        radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
        const float hx = r.width / 2, hy = r.height / 2;
        const Vector2 centre{r.x + hx, r.y + hy};
        // About one segment for 1.5 pixels of radius: radius 12 gives 8 segments, hence 9 points a
        // corner and 36 a ring.
        const int segments = std::clamp(static_cast<int>(std::ceil(radius / 1.5f)), 1, 24);
        // The outline moved by d pixels, negative being inwards, by growing or shrinking the
        // corner arcs about fixed centres.
        auto contour = [&](float d) {
            std::vector<Vector2> pts;
            pts.reserve(static_cast<std::size_t>(4 * (segments + 1)));
            // The signs follow the quarter turns of the angle below, so the four arcs join into
            // one closed loop.
            static constexpr float kSx[4] = {1, -1, -1, 1}, kSy[4] = {1, 1, -1, -1};
            for (int k = 0; k < 4; ++k) {
                Vector2 corner{centre.x + kSx[k] * (hx - radius), centre.y + kSy[k] * (hy - radius)};
                float rho = radius + d;
                for (int s = 0; s <= segments; ++s) {
                    // The corner point is repeated for each step to keep the point count Rings
                    // relies on, and the maximum with 0 stops a ring from turning inside out past
                    // the middle.
                    if (rho <= 0) {
                        // Inside the corner arcs the lines of equal distance are a plain rectangle.
                        pts.push_back({centre.x + kSx[k] * std::max(0.0f, hx + d),
                                       centre.y + kSy[k] * std::max(0.0f, hy + d)});
                        continue;
                    }
                    float t = (static_cast<float>(k) + static_cast<float>(s) / static_cast<float>(segments)) *
                              std::numbers::pi_v<float> / 2;
                    pts.push_back({corner.x + rho * std::cos(t), corner.y + rho * std::sin(t)});
                }
            }
            return pts;
        };
        if (inset <= 0) {
            // Coverage falls from 1 half a pixel inside the edge to 0 half a pixel outside.
            const float d[2] = {-0.5f, 0.5f}, cov[2] = {1, 0};
            Rings(contour, d, cov, c, centre);
        } else if (inset >= 1) {
            // Both edges get a one-pixel ramp with full coverage between: an inset of 3 has rings
            // at -3.5, -2.5, -0.5 and 0.5.
            const float d[4] = {-inset - 0.5f, -inset + 0.5f, -0.5f, 0.5f}, cov[4] = {0, 1, 1, 0};
            Rings(contour, d, cov, c, centre);
        } else {
            // In a stroke thinner than a pixel the two ramps meet before reaching 1. An inset of
            // 0.4 has rings at -0.9, -0.2 and 0.5 and peaks at 0.7.
            const float d[3] = {-inset - 0.5f, -inset / 2, 0.5f},
                        cov[3] = {0, std::min(1.0f, 0.5f + inset / 2), 0};
            Rings(contour, d, cov, c, centre);
        }
    }

    void FillEllipse(Rect r, Color c) {
        if (r.width <= 0 || r.height <= 0) return;
        const float rx = r.width / 2, ry = r.height / 2, scale = std::min(rx, ry);
        const Vector2 centre{r.x + rx, r.y + ry};
        const int segments = std::clamp(static_cast<int>(std::ceil(std::max(rx, ry))), 16, 160);
        auto contour = [&](float d) {
            // Scaling keeps d exact along the shorter axis and stretches it along the longer. With
            // radii 20 and 10, d = 0.5 gives 1.05, so they grow to 21 and 10.5. The maximum with 0
            // collapses the inner ring of a tiny ellipse to its centre.
            float k = std::max(0.0f, 1 + d / scale);
            std::vector<Vector2> pts;
            for (int s = 0; s < segments; ++s) {
                float t =
                    static_cast<float>(s) * 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
                pts.push_back({centre.x + rx * k * std::cos(t), centre.y + ry * k * std::sin(t)});
            }
            return pts;
        };
        const float d[2] = {-0.5f, 0.5f}, cov[2] = {1, 0};
        Rings(contour, d, cov, c, centre);
    }

    // The renderer texture of a source texture, made or remade when needed.
    TextureEntry* TextureFor(const Texture* t) {
        auto it = textures.find(t);
        if (it != textures.end() && it->second.serial == t->Serial()) {
            it->second.lastUsed = frame;
            return &it->second;
        }
        if (it != textures.end()) {
            // Gathered triangles may still use the texture about to be destroyed.
            Flush();
            SDL_DestroyTexture(it->second.texture);
            textures.erase(it);
        }
        int w = t->Width(), h = t->Height();
        // A texture past the device's limit is shrunk to fit; texture coordinates are fractions, so the
        // quads still find their parts.
        int step = 1;
        // Finds the smallest whole step that fits both dimensions, with sizes rounded up: 5000
        // texels against a limit of 2048 give 2500 at step 2 and 1667 at step 3, so 3 is used.
        while ((maxTextureWidth > 0 && (w + step - 1) / step > maxTextureWidth) ||
               (maxTextureHeight > 0 && (h + step - 1) / step > maxTextureHeight))
            ++step;
        int tw = (w + step - 1) / step, th = (h + step - 1) / step;
        scratch.resize(static_cast<std::size_t>(tw) * th);
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x)
                scratch[static_cast<std::size_t>(y) * tw + x] =
                    t->Row(std::min(h - 1, y * step))[std::min(w - 1, x * step)];
        // Works on the copy in scratch, so the source texture keeps its own pixels.
        BleedTransparent(scratch, tw, th);
        SDL_Texture* tex =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tw, th);
        if (!tex) {
            Log::Warning(std::string("gpu: cannot make a texture: ") + SDL_GetError());
            // Nothing is cached on failure, so the next quad with this texture tries again.
            return nullptr;
        }
        SDL_UpdateTexture(tex, nullptr, scratch.data(), tw * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
        TextureEntry e{tex, t->Serial(), SDL_ScaleModeNearest, frame};
        return &textures.insert_or_assign(t, e).first->second;
    }

    void DrawQuad(const Quad& q) {
        // Three corners define the quad: e1 runs along the top and e2 down the left side, and the
        // fourth corner follows as a parallelogram.
        Vector2 e1 = q.topRight - q.topLeft;
        Vector2 e2 = q.bottomLeft - q.topLeft;
        float det = e1.x * e2.y - e1.y * e2.x;
        // A quad with almost no area shows nothing, and det is a divisor further down.
        if (std::fabs(det) < 1e-6f) return;
        bool solid = !q.texture || q.texture->Empty();
        // An upright, uncut, plain quad is just a rectangle. Mirrored ones have a negative edge
        // and take the general path.
        if (solid && q.fill.method == QuadFillMethod::None && e1.y == 0 && e2.x == 0 && e1.x > 0 && e2.y > 0)
            return FillRect({q.topLeft.x, q.topLeft.y, e1.x, e2.y}, q.tint);
        SDL_Color col = ColorOf(q.tint);
        if (q.tint.a <= 0 || col.a == 0) return;
        std::vector<Vector2> poly = FillPolygon(q.fill);
        if (poly.size() < 3) return;

        Rect src = q.source;
        SDL_Texture* tex = nullptr;
        float tw = 1, th = 1;
        if (!solid) {
            if (src.width <= 0 || src.height <= 0)
                src = {0, 0, static_cast<float>(q.texture->Width()), static_cast<float>(q.texture->Height())};
            // The painter clamps its taps to the texture.
            float x0 = std::clamp(src.x, 0.0f, static_cast<float>(q.texture->Width()));
            float y0 = std::clamp(src.y, 0.0f, static_cast<float>(q.texture->Height()));
            // The quad keeps its size when its source is cut to the texture, so the remaining part
            // stretches over it: x -10 with width 30 becomes x 0 with width at most 20.
            src = {x0, y0, std::min(src.x + src.width, static_cast<float>(q.texture->Width())) - x0,
                   std::min(src.y + src.height, static_cast<float>(q.texture->Height())) - y0};
            if (src.width <= 0 || src.height <= 0) return;
            TextureEntry* e = TextureFor(q.texture);
            if (!e) return;
            tex = e->texture;
            // Divides by the source's size, not the possibly shrunk upload's, since q.source is in
            // source texels.
            tw = static_cast<float>(q.texture->Width());
            th = static_cast<float>(q.texture->Height());
            // Unfiltered where the painter does not filter: exact-size axis-aligned draws and shrinking.
            const bool axisAligned = e1.y == 0 && e2.x == 0;
            bool nearest = !q.bilinear || (axisAligned && std::fabs(std::fabs(e1.x) - src.width) < 0.01f &&
                                           std::fabs(std::fabs(e2.y) - src.height) < 0.01f);
            if (!nearest) {
                // Source texels crossed by a step of one pixel right and one down, from the
                // inverse of the quad's edges. A 64-texel source on a 32-pixel quad gives 2, which
                // is unfiltered; on 128 pixels it gives 0.5 and is filtered.
                float stepX = std::hypot(e2.y / det * src.width, -e1.y / det * src.height);
                float stepY = std::hypot(-e2.x / det * src.width, e1.x / det * src.height);
                if (stepX >= 0.95f && stepY >= 0.95f) nearest = true;
            }
            SDL_ScaleMode mode = nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
            if (e->mode != mode) {
                // The mode belongs to the texture, so draws gathered with the other mode go first.
                Flush();
                SDL_SetTextureScaleMode(tex, mode);
                e->mode = mode;
            }
        }
        Use(tex, SDL_BLENDMODE_BLEND);
        // Maps a polygon point from y-up fractions to the screen and the source, both y-down: (0,
        // 0) lands on the bottom-left corner.
        auto vertex = [&](Vector2 f) {
            float u = f.x, v = 1 - f.y;
            Vector2 p = q.topLeft + e1 * u + e2 * v;
            Vector2 uv{(src.x + u * src.width) / tw, (src.y + v * src.height) / th};
            return V(p, col, uv);
        };
        SDL_Vertex first = vertex(poly[0]);
        for (std::size_t i = 1; i + 1 < poly.size(); ++i)
            Triangle(first, vertex(poly[i]), vertex(poly[i + 1]));
    }

    // Where a glyph mask lives in the atlas pages, packed on first use.
    const Glyph* GlyphFor(const PaintCommand& c) {
        // The hash is computed even for a known key, since the buffer may have been refilled.
        // Changed pixels get a new place, and the old one stays taken until the pages start over.
        // The returned pointer holds until the glyph map next changes.
        GlyphKey key{c.mask, c.width, c.height, c.stride};
        std::uint64_t hash = HashMask(c.mask, c.width, c.height, c.stride);
        auto it = glyphs.find(key);
        if (it != glyphs.end() && it->second.hash == hash) {
            it->second.lastUsed = frame;
            return &it->second;
        }
        // With a spare texel on both sides, the largest mask that fits is 1022 on a side; larger
        // ones are not drawn.
        if (c.width + 2 > kGlyphPage || c.height + 2 > kGlyphPage) return nullptr;
        // Shelves: glyphs left to right along a row as tall as its tallest, with a texel of air around each.
        auto place = [&](Page& p, SDL_Rect& at) {
            // No room left across: the shelf is closed and a new one begins beneath it.
            if (p.cursorX + c.width + 1 > kGlyphPage) {
                p.shelfY += p.shelfHeight;
                p.cursorX = 0;
                p.shelfHeight = 0;
            }
            if (p.shelfY + c.height + 1 > kGlyphPage) return false;
            // On a fresh page a 10 x 12 mask goes to (1, 1) and leaves cursorX at 11 and
            // shelfHeight at 13, so the next one starts at x 12 with column 11 empty between them.
            at = {p.cursorX + 1, p.shelfY + 1, c.width, c.height};
            p.cursorX += c.width + 1;
            p.shelfHeight = std::max(p.shelfHeight, c.height + 1);
            return true;
        };
        SDL_Rect at{};
        int page = -1;
        if (!pages.empty() && place(pages.back(), at)) page = static_cast<int>(pages.size()) - 1;
        if (page < 0 && pages.size() < kMaxGlyphPages) {
            SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                               kGlyphPage, kGlyphPage);
            if (!t) return nullptr;
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
            pages.push_back({t});
            if (place(pages.back(), at)) page = static_cast<int>(pages.size()) - 1;
        }
        if (page < 0) {
            // Every page is full: start them over; what this frame drew already is in the renderer's hands.
            Flush();
            glyphs.clear();
            // The page textures are kept and simply written over.
            for (Page& p : pages) p.shelfY = p.shelfHeight = p.cursorX = 0;
            if (!place(pages.front(), at)) return nullptr;
            page = 0;
        }
        scratch.resize(static_cast<std::size_t>(c.width) * c.height);
        // White texels carry the mask in their alpha, so the vertex colour alone decides the
        // colour of the text and one atlas entry serves different colours.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                scratch[static_cast<std::size_t>(y) * c.width + x] =
                    0x00ffffffu |
                    (static_cast<std::uint32_t>(c.mask[static_cast<std::size_t>(y) * c.stride + x]) << 24);
        // Writes to space that no gathered triangle samples, so this needs no Flush.
        SDL_UpdateTexture(pages[static_cast<std::size_t>(page)].texture, &at, scratch.data(), c.width * 4);
        Glyph g{page, at, hash, frame};
        return &glyphs.insert_or_assign(key, g).first->second;
    }

    void DrawMask(const PaintCommand& c) {
        if (!c.mask || c.width <= 0 || c.height <= 0) return;
        SDL_Color col = ColorOf(c.color);
        if (col.a == 0) return;
        const Glyph* g = GlyphFor(c);
        if (!g) return;
        // Comes after GlyphFor, which may flush the batch and start the pages over.
        Use(pages[static_cast<std::size_t>(g->page)].texture, SDL_BLENDMODE_BLEND);
        // Turns atlas texels into texture fractions. The mask is drawn at its own size on whole
        // pixels, so one texel meets one pixel.
        const float k = 1.0f / kGlyphPage;
        float x0 = static_cast<float>(c.x), y0 = static_cast<float>(c.y);
        float x1 = x0 + static_cast<float>(c.width), y1 = y0 + static_cast<float>(c.height);
        float u0 = static_cast<float>(g->rect.x) * k, v0 = static_cast<float>(g->rect.y) * k;
        float u1 = static_cast<float>(g->rect.x + g->rect.w) * k,
              v1 = static_cast<float>(g->rect.y + g->rect.h) * k;
        SDL_Vertex tl = V({x0, y0}, col, {u0, v0}), tr = V({x1, y0}, col, {u1, v0}),
                   bl = V({x0, y1}, col, {u0, v1}), br = V({x1, y1}, col, {u1, v1});
        Triangle(tl, tr, br);
        Triangle(tl, br, bl);
    }

    void ForgetUnused() {
        if (frame < kKeepFrames) return;
        for (auto it = textures.begin(); it != textures.end();) {
            // An entry last used in frame 10 survives frame 610 and goes in frame 611.
            if (it->second.lastUsed + kKeepFrames < frame) {
                SDL_DestroyTexture(it->second.texture);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
        // Glyph space is only taken back by starting the pages over, so unused glyphs just stop being found.
        std::erase_if(glyphs, [&](const auto& kv) { return kv.second.lastUsed + kKeepFrames < frame; });
    }
};

GpuRenderer::GpuRenderer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>(renderer)) {}

// Defined here, where Impl is complete, because destroying the unique_ptr needs its full type.
GpuRenderer::~GpuRenderer() = default;

std::size_t GpuRenderer::CachedTextures() const {
    return impl_->textures.size();
}

std::size_t GpuRenderer::CachedGlyphs() const {
    return impl_->glyphs.size();
}

void GpuRenderer::Draw(const std::vector<PaintCommand>& commands, int width, int height) {
    Impl& m = *impl_;
    // Advances before drawing, so that cache entries touched below carry this frame's number.
    ++m.frame;
    m.width = width;
    m.height = height;
    SDL_RenderSetClipRect(m.renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
    // Must match the cleared SDL clip above, as SetClip ignores a rectangle equal to the current
    // one.
    m.clip = {0, 0, width, height};
    // The texture of the last frame's final batch may have been destroyed since, so its pointer
    // must not be compared against.
    m.batchTexture = nullptr;
    m.batchBlend = SDL_BLENDMODE_BLEND;
    using K = PaintCommand::Kind;
    for (const PaintCommand& c : commands) {
        // Handled ahead of the empty-clip test, or an empty clip could not be opened again.
        if (c.kind == K::SetClip) {
            m.SetClip(c.rect);
            continue;
        }
        if (m.ClipEmpty()) continue;
        switch (c.kind) {
            case K::SetClip:
                break;
            case K::Clear:
                // Covers the current clip rather than the whole target, and replaces the pixels,
                // alpha included, instead of blending.
                m.Rectangle({static_cast<float>(m.clip.x), static_cast<float>(m.clip.y),
                             static_cast<float>(m.clip.w), static_cast<float>(m.clip.h)},
                            ColorOf(c.color), SDL_BLENDMODE_NONE);
                break;
            case K::FillRect:
                m.FillRect(c.rect, c.color);
                break;
            case K::StrokeRect:
                m.StrokeRect(c.rect, c.a, c.color);
                break;
            case K::FillRoundedRect:
                // Here c.a is the corner radius; up to half a pixel the shape is drawn as a plain
                // rectangle.
                if (c.a <= 0.5f)
                    m.FillRect(c.rect, c.color);
                else
                    m.RoundedShape(c.rect, c.a, -1, c.color);
                break;
            case K::StrokeRoundedRect:
                // The width must be positive, since RoundedShape takes 0 or less as a request to
                // fill.
                if (c.b > 0) m.RoundedShape(c.rect, c.a, c.b, c.color);
                break;
            case K::FillEllipse:
                m.FillEllipse(c.rect, c.color);
                break;
            case K::Quad:
                m.DrawQuad(c.quad);
                break;
            case K::Mask:
                m.DrawMask(c);
                break;
        }
    }
    m.Flush();
    SDL_RenderSetClipRect(m.renderer, nullptr);
    // Runs after the last Flush, when no gathered triangle can refer to a texture it destroys.
    m.ForgetUnused();
}

}  // namespace engine

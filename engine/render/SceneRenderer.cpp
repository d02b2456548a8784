/*
 * Turns a world into a picture in two steps: RenderCameras walks the scene once, recording drawing
 * calls through a Painter, then replays that list into the frame in bands of rows. For each
 * camera, sprites, particle systems and camera canvases are sorted together; overlay canvases
 * follow, on top. Given the list from the previous frame, ChangedRows finds the rows whose calls
 * differ, and the other bands keep their pixels. The public entry points differ in what they hand
 * to RenderCameras and what they do with its answer. Blur works separately, on a finished texture.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/BandWorkers.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// What the drawing helpers share during one walk of the scene. It holds references, so it must not
// outlive the world, painter and assets it was built from.
struct Frame {
    World& world;
    Painter& painter;
    RenderAssets& assets;
    float height;  // screen height: screen y up becomes frame y down
    Vector2 ToFrame(Vector3 screen) const { return {screen.x, height - screen.y}; }
    Rect ToFrame(Rect screen) const {
        // The rect's origin moves from its bottom edge to its top edge, hence the extra
        // subtraction: on a 1080 high screen, y 100 with height 50 becomes 1080 - 100 - 50 = 930.
        return {screen.x, height - screen.y - screen.height, screen.width, screen.height};
    }
};

// Rects that do not overlap give zero width or height, never a negative one: spans 0..10 and
// 20..30 give x 20, width max(0, -10) = 0.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// An image that is not of the Filled type gets the default fill, which shows the whole quad. The
// origin is passed on as a plain number, so its numbering has to agree with the one described at
// QuadFill.
QuadFill FillOf(const Image& img) {
    QuadFill f;
    if (img.type != ImageType::Filled) return f;
    switch (img.fillMethod) {
        case FillMethod::Horizontal:
            f.method = QuadFillMethod::Horizontal;
            break;
        case FillMethod::Vertical:
            f.method = QuadFillMethod::Vertical;
            break;
        case FillMethod::Radial90:
            f.method = QuadFillMethod::Radial90;
            break;
        case FillMethod::Radial180:
            f.method = QuadFillMethod::Radial180;
            break;
        case FillMethod::Radial360:
            f.method = QuadFillMethod::Radial360;
            break;
    }
    f.amount = img.FillAmount();
    f.origin = img.fillOrigin;
    f.clockwise = img.fillClockwise;
    return f;
}

// Nine quads: corners unscaled, edges stretched along one axis, centre both ways. Borders are in frame
// pixels, left / bottom / right / top.
void DrawSliced(Painter& p, const Sprite& s, Vector2 tl, Vector2 e1, Vector2 e2, std::array<float, 4> b,
                Color tint) {
    // The lengths are taken along the edge vectors, so a rotated image is sliced in its own frame.
    float w = std::hypot(e1.x, e1.y), h = std::hypot(e2.x, e2.y);
    if (w <= 0 || h <= 0) return;
    // Borders that do not fit are shrunk together. With left and right borders of 80 on a 100
    // pixel width, sx = 100 / 160 = 0.625 and each takes 50 pixels, leaving no middle column.
    float sx = std::min(1.0f, w / std::max(1e-3f, b[0] + b[2])),
          sy = std::min(1.0f, h / std::max(1e-3f, b[1] + b[3]));
    // Cut positions as fractions of the edges; su and sv below are the matching cuts in texture
    // pixels. The vertical arrays run downwards, so the top border (index 3) comes before the
    // bottom one (index 1).
    float du[4] = {0, b[0] * sx / w, 1 - b[2] * sx / w, 1};
    float dv[4] = {0, b[3] * sy / h, 1 - b[1] * sy / h, 1};  // from the top
    float su[4] = {s.rect.x, s.rect.x + s.border[0], s.rect.x + s.rect.width - s.border[2],
                   s.rect.x + s.rect.width};
    float sv[4] = {s.rect.y, s.rect.y + s.border[3], s.rect.y + s.rect.height - s.border[1],
                   s.rect.y + s.rect.height};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Skips cells with no area on either side. An empty source must not reach DrawQuad,
            // where it would mean the whole texture.
            if (du[i + 1] <= du[i] || dv[j + 1] <= dv[j] || su[i + 1] <= su[i] || sv[j + 1] <= sv[j])
                continue;
            Quad q;
            q.texture = s.texture.get();
            q.source = {su[i], sv[j], su[i + 1] - su[i], sv[j + 1] - sv[j]};
            q.topLeft = tl + e1 * du[i] + e2 * dv[j];
            q.topRight = tl + e1 * du[i + 1] + e2 * dv[j];
            q.bottomLeft = tl + e1 * du[i] + e2 * dv[j + 1];
            q.tint = tint;
            p.DrawQuad(q);
        }
    }
}

// The screen rect a mask above the graphic limits it to, if any.
std::optional<Rect> MaskClip(const Frame& f, const Graphic& g) {
    std::optional<Rect> clip;
    // The walk begins at the graphic's own object, so a mask there limits it too. Nested masks
    // narrow the clip to their common area.
    for (const GameObject* o = g.GetGameObject(); o; o = o->Parent()) {
        auto* m = o->GetComponent<Mask>();
        if (!m || !m->IsActiveAndEnabled()) continue;
        RectTransform* rt = RectOf(o);
        if (!rt) continue;
        Rect r = f.ToFrame(rt->ScreenRect());
        clip = clip ? Intersect(*clip, r) : r;
    }
    return clip;
}

// Corners go through the camera when there is one; for an overlay canvas cam is null and world
// coordinates are taken as screen coordinates.
void DrawImage(const Frame& f, const Image& img, Camera* cam) {
    RectTransform* rt = img.Rect();
    if (!rt) return;
    Color c = img.EffectiveColor();
    if (c.a <= 0.002f) return;
    auto corners = rt->WorldCorners();  // bottom left, top left, top right, bottom right
    auto toFrame = [&](Vector3 w) { return f.ToFrame(cam ? cam->WorldToScreenPoint(w) : w); };
    Vector2 bl = toFrame(corners[0]), tl = toFrame(corners[1]), tr = toFrame(corners[2]);
    // From here the image is one corner and two edge vectors, which carry rotation, scale and
    // flips through the steps below.
    Vector2 e1 = tr - tl, e2 = bl - tl;
    // A missing sprite is not an error: s stays null and the image is drawn as a plain quad in its
    // own colour.
    const Sprite* s = img.sprite.empty() ? nullptr : f.assets.Sprites().Get(img.sprite);
    if (s && img.preserveAspect && s->rect.width > 0 && s->rect.height > 0) {
        float w = std::hypot(e1.x, e1.y), h = std::hypot(e2.x, e2.y);
        float aspect = s->rect.width / s->rect.height;
        if (w > 0 && h > 0) {
            // Shrinks the side that is too long and centres the result. A square sprite in a 200 x
            // 100 box gives k = 100 * 1 / 200 = 0.5, so the corner moves by a quarter of e1 (50
            // pixels) and the width becomes 100.
            if (w / h > aspect) {
                float k = h * aspect / w;
                tl = tl + e1 * ((1 - k) / 2);
                e1 = e1 * k;
            } else {
                float k = w / aspect / h;
                tl = tl + e2 * ((1 - k) / 2);
                e2 = e2 * k;
            }
        }
    }
    if (s && img.type == ImageType::Sliced && s->HasBorder()) {
        float local = rt->LocalRect().width;
        // Frame pixels per local unit, measured along the top edge: a local width of 200 drawn 300
        // pixels wide gives 1.5, and a border of 10 becomes 15 pixels.
        float scale = local > 0 ? std::hypot(e1.x, e1.y) / local : 1;
        std::array<float, 4> b{};
        for (int k = 0; k < 4; ++k) b[k] = s->border[k] * scale;
        DrawSliced(f.painter, *s, tl, e1, e2, b, c);
        return;
    }
    Quad q;
    q.topLeft = tl;
    q.topRight = tl + e1;
    q.bottomLeft = tl + e2;
    q.tint = c;
    q.fill = FillOf(img);
    // A solid sprite needs no texture lookup: its colour is multiplied into the tint and the quad
    // stays untextured.
    if (s && s->solid) {
        q.tint = {c.r * s->solid->r, c.g * s->solid->g, c.b * s->solid->b, c.a * s->solid->a};
    } else if (s) {
        q.texture = s->texture.get();
        q.source = s->rect;
    }
    f.painter.DrawQuad(q);
}

void DrawText(const Frame& f, const Text& t, Camera* cam) {
    RectTransform* rt = t.Rect();
    if (!rt || t.text.empty()) return;
    Color c = t.EffectiveColor();
    if (c.a <= 0.002f) return;
    Rect local = rt->LocalRect();
    // The text box is the upright screen rect, so text is laid out unrotated.
    Rect box = f.ToFrame(rt->ScreenRect());
    // Font sizes are in local units and are scaled by the same factor as the box height; a rect
    // without height falls back to 1.
    float scale = local.height > 0 ? box.height / local.height : 1;
    TextStyle st;
    st.font = t.font;
    st.color = c;
    Vector2 a = AnchorFractions(t.alignment);
    st.alignX = a.x;
    st.alignY = a.y;
    st.lineSpacing = t.lineSpacing;
    st.richText = t.richText;
    st.wrap = !t.horizontalOverflow;
    // Rounded to whole pixels and kept at 1 or more: size 14 at scale 1.3 is 18.2, drawn at 18.
    st.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(t.fontSize) * scale)));
    if (t.resizeTextForBestFit) {
        int lo = std::max(1, static_cast<int>(std::lround(static_cast<float>(t.resizeTextMinSize) * scale)));
        // The upper bound is raised to the lower one if needed, so the search gets a range that is
        // never inverted.
        int hi = std::max(lo, static_cast<int>(std::lround(static_cast<float>(t.resizeTextMaxSize) * scale)));
        st.size = f.assets.Text().BestFitSize(t.text, {box.width, box.height}, st, lo, hi);
    }
    f.assets.Text().Draw(f.painter, t.text, box, st);
}

void DrawGraphic(const Frame& f, Graphic* g, Camera* cam) {
    // A hidden mask graphic is skipped here, yet still clips what lies below it, because MaskClip
    // looks at the Mask component and not at what was drawn.
    if (auto* m = g->GetComponent<Mask>(); m && m->IsActiveAndEnabled() && !m->showMaskGraphic) return;
    Rect saved = f.painter.Clip();
    // Intersecting with the current clip keeps a mask from opening up area outside the camera's
    // rectangle. The saved clip is put back at the end, otherwise the next graphic would inherit
    // this mask.
    if (auto clip = MaskClip(f, *g)) f.painter.SetClip(Intersect(saved, *clip));
    // A graphic that is neither an Image nor a Text draws nothing.
    if (auto* img = dynamic_cast<Image*>(g))
        DrawImage(f, *img, cam);
    else if (auto* txt = dynamic_cast<Text*>(g))
        DrawText(f, *txt, cam);
    f.painter.SetClip(saved);
}

void DrawCanvas(const Frame& f, Canvas* root, Camera* cam) {
    root->Refresh();
    std::vector<Canvas*> units{root};
    // Runs by index because units grows inside the loop, which would invalidate iterators.
    // Canvases found in a nested canvas are searched in their turn.
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::vector<Canvas*> nested;
        units[i]->CollectSortingCanvases(nested);
        units.insert(units.end(), nested.begin(), nested.end());
    }
    // The root stays first and is therefore drawn beneath all nested canvases, whatever their
    // order. Equal orders keep the order in which they were found.
    std::stable_sort(units.begin() + 1, units.end(), [](Canvas* a, Canvas* b) {
        return a->EffectiveSortingOrder() < b->EffectiveSortingOrder();
    });
    std::vector<Graphic*> graphics;
    for (Canvas* u : units) {
        graphics.clear();
        // Graphics are drawn in collected order, later ones over earlier ones.
        u->CollectGraphics(graphics);
        for (Graphic* g : graphics) DrawGraphic(f, g, cam);
    }
}

void DrawSprite(const Frame& f, const SpriteRenderer& sr, Camera& cam) {
    const Sprite* s = f.assets.Sprites().Get(sr.sprite);
    if (!s || sr.color.a <= 0) return;
    Transform* t = sr.GetTransform();
    // Size in world units. A 100 pixel sprite at 100 pixels per unit is 1 unit wide, and with
    // pivot x 0.5 it spans -0.5 to 0.5 around its transform.
    float w = s->rect.width / s->pixelsPerUnit, h = s->rect.height / s->pixelsPerUnit;
    float left = -s->pivot.x * w, right = left + w, bottom = -s->pivot.y * h, top = bottom + h;
    // Swapping the edges mirrors the picture but leaves the covered area as it was.
    if (sr.flipX) std::swap(left, right);
    if (sr.flipY) std::swap(bottom, top);
    auto toFrame = [&](float x, float y) {
        return f.ToFrame(cam.WorldToScreenPoint(t->TransformPoint({x, y, 0})));
    };
    Quad q;
    q.topLeft = toFrame(left, top);
    q.topRight = toFrame(right, top);
    q.bottomLeft = toFrame(left, bottom);
    q.texture = s->texture.get();
    q.source = s->rect;
    q.tint = sr.color;
    f.painter.DrawQuad(q);
}

// Each particle is an upright square; rotation of the transform moves the particles but does not
// turn the squares.
void DrawParticles(const Frame& f, const ParticleSystem& ps, Camera& cam) {
    Transform* t = ps.GetTransform();
    float scale = std::fabs(t->LossyScale().x) * ps.scale;
    Vector3 o = cam.WorldToScreenPoint(t->Position());
    Vector3 ox = cam.WorldToScreenPoint(t->Position() + Vector3{1, 0, 0});
    // Measured by projecting two points one world unit apart in x at the system's position, so one
    // factor serves all its particles.
    float pixelsPerUnit = std::fabs(ox.x - o.x);
    for (const Particle& p : ps.Particles()) {
        Vector2 c = f.ToFrame(cam.WorldToScreenPoint(t->TransformPoint(p.position)));
        // Never less than a pixel, so tiny particles stay visible. A size of 0.2 at scale 1 and
        // 100 pixels per unit gives 20 pixels.
        float side = std::max(1.0f, p.size * scale * pixelsPerUnit);
        Color col = p.color;
        // Full alpha while Remaining() is 1 or more, then a linear fade to nothing as it drops to
        // 0.
        col.a *= Clamp01(p.Remaining());
        f.painter.FillRect({c.x - side / 2, c.y - side / 2, side, side}, col);
    }
}

bool Sees(const Camera& cam, const GameObject* go) {
    // Layer n is bit n of the mask, so layer 5 tests the value 32. The & 31 keeps the shift within
    // the width of the int.
    return (cam.cullingMask & (1 << (go->Layer() & 31))) != 0;
}

}  // namespace

namespace {
// Declared early for the entry points below. The default arguments stand here and may not be
// repeated at the definition.
bool RenderCameras(World& world, Texture& frame, Camera* only, std::vector<PaintCommand>* last = nullptr,
                   bool paint = true);
}

void SceneRenderer::Render(World& world, Texture& frame) {
    RenderCameras(world, frame, nullptr);
}

// Draws the bands that differ from the calls in last, then stores the new calls there. The frame
// must still hold the picture that last describes; false means its pixels were left alone.
bool SceneRenderer::Redraw(World& world, Texture& frame, std::vector<PaintCommand>& last) {
    return RenderCameras(world, frame, nullptr, &last);
}

// Updates last without painting, though the frame is still replaced if its size is wrong. Since
// last then describes the new picture, a later Redraw will not find these changes again: the
// caller has to replay them.
bool SceneRenderer::Record(World& world, Texture& frame, std::vector<PaintCommand>& last) {
    return RenderCameras(world, frame, nullptr, &last, false);
}

namespace {

// Calls rows(y0, y1) for the rows of a width x height frame where two lists of calls of the same length
// may draw differently: the reach of each call that differs (both versions), and for a clip that differs,
// both clips, since the calls under it then draw elsewhere.
template <class Rows>
void ChangedRows(const std::vector<PaintCommand>& before, const std::vector<PaintCommand>& after, int width,
                 int height, Rows rows) {
    const Rect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
    // Each list has its own running clip, because the same call can land in different places under
    // different clips.
    Rect clipBefore = whole, clipAfter = whole;
    auto reach = [](const PaintCommand& c, Rect clip) -> Rect {
        using K = PaintCommand::Kind;
        switch (c.kind) {
            case K::SetClip:
            case K::Clear:
                return clip;
            case K::Quad: {
                const Quad& q = c.quad;
                // The fourth corner of the parallelogram. All four are needed for the bounds,
                // since a rotated quad may have any of them outermost.
                Vector2 br = q.topRight + (q.bottomLeft - q.topLeft);
                float x0 = std::min({q.topLeft.x, q.topRight.x, q.bottomLeft.x, br.x});
                float x1 = std::max({q.topLeft.x, q.topRight.x, q.bottomLeft.x, br.x});
                float y0 = std::min({q.topLeft.y, q.topRight.y, q.bottomLeft.y, br.y});
                float y1 = std::max({q.topLeft.y, q.topRight.y, q.bottomLeft.y, br.y});
                // Widened by a pixel on every side to take in pixels touched at the edge.
                return Intersect(clip, {x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2});
            }
            case K::Mask:
                return Intersect(clip, {static_cast<float>(c.x), static_cast<float>(c.y),
                                        static_cast<float>(c.width), static_cast<float>(c.height)});
            default:
                // Rectangles and rounded shapes; a stroke or an antialiased edge stays within a pixel.
                return Intersect(clip, {c.rect.x - 1, c.rect.y - 1, c.rect.width + 2, c.rect.height + 2});
        }
    };
    auto mark = [&](Rect r) {
        if (r.width <= 0 || r.height <= 0) return;
        // Rounded outwards with a row to spare: y 10.2 with height 5 gives rows 10 up to, not
        // including, 17.
        int y0 = std::max(0, static_cast<int>(std::floor(r.y))),
            y1 = std::min(height, static_cast<int>(std::ceil(r.y + r.height)) + 1);
        // Rects wholly to the left or right of the frame change no pixel and are dropped.
        if (y1 > y0 && r.x < static_cast<float>(width) && r.x + r.width > 0) rows(y0, y1);
    };
    for (std::size_t i = 0; i < after.size(); ++i) {
        const PaintCommand& a = before[i];
        const PaintCommand& b = after[i];
        // Compares every field; textures and masks count as equal when their addresses are.
        const bool same = a == b;
        if (b.kind == PaintCommand::Kind::SetClip || a.kind == PaintCommand::Kind::SetClip) {
            // If just one of the two calls sets a clip, the other side keeps its running clip.
            // Marking that whole clip also covers whatever the drawing call on that side could
            // reach.
            Rect na = a.kind == PaintCommand::Kind::SetClip ? Intersect(whole, a.rect) : clipBefore;
            Rect nb = b.kind == PaintCommand::Kind::SetClip ? Intersect(whole, b.rect) : clipAfter;
            if (!same) {
                mark(na);
                mark(nb);
            }
            clipBefore = na;
            clipAfter = nb;
            continue;
        }
        // An unchanged call may be skipped only if its clip is unchanged too.
        if (same && clipBefore.x == clipAfter.x && clipBefore.y == clipAfter.y &&
            clipBefore.width == clipAfter.width && clipBefore.height == clipAfter.height)
            continue;
        mark(reach(a, clipBefore));
        mark(reach(b, clipAfter));
    }
}

}  // namespace

namespace {
bool RenderCameras(World& world, Texture& frame, Camera* only, std::vector<PaintCommand>* last, bool paint) {
    const Screen& screen = Screen::Of(world);
    bool sameSize = frame.Width() == screen.width && frame.Height() == screen.height;
    // sameSize keeps the answer from before the replacement, since a new frame has no earlier
    // picture to build on and needs all its bands.
    if (!sameSize) frame = Texture(screen.width, screen.height);
    // The scene is walked once into a list of drawing calls; the bands of the frame then draw it side by
    // side.
    std::vector<PaintCommand> commands;
    commands.reserve(1024);
    // With a list to record into, the painter touches no pixels during the walk.
    Painter painter(frame, &commands);
    Frame f{world, painter, RenderAssets::Of(world), static_cast<float>(screen.height)};

    std::vector<Canvas*> overlays, cameraCanvases;
    for (Canvas* c : Canvas::All(world)) {
        if (!c->IsRootCanvas()) continue;
        (c->IsOverlay() ? overlays : cameraCanvases).push_back(c);
    }
    auto sprites = ComponentRegistry<SpriteRenderer>::Of(world).Live();
    auto particles = world.FindObjectsOfType<ParticleSystem>();

    // One thing to draw for a camera. Exactly one of the three pointers is set, and it decides
    // which helper draws it.
    struct Item {
        int layer, order;
        std::size_t seq;
        const SpriteRenderer* sprite = nullptr;
        const ParticleSystem* particles = nullptr;
        Canvas* canvas = nullptr;
    };
    std::vector<Item> items;
    // Each camera records its whole picture before the next, so later cameras paint over earlier
    // ones where their rectangles overlap.
    for (Camera* cam : Camera::AllByDepth(&world)) {
        if (only && cam != only) continue;
        Rect px = f.ToFrame(cam->PixelRect());
        painter.SetClip(px);
        if (cam->clearColor) painter.Clear(cam->backgroundColor);
        items.clear();
        std::size_t seq = 0;
        for (const SpriteRenderer* s : sprites)
            if (s->IsActiveAndEnabled() && Sees(*cam, s->GetGameObject()))
                items.push_back({s->sortingLayer, s->sortingOrder, seq++, s, nullptr, nullptr});
        for (const ParticleSystem* p : particles)
            if (p->IsActiveAndEnabled() && p->ParticleCount() > 0 && Sees(*cam, p->GetGameObject()))
                items.push_back({0, 0, seq++, nullptr, p, nullptr});
        for (Canvas* c : cameraCanvases)
            if (c->EventCamera() == cam && Sees(*cam, c->GetGameObject()))
                items.push_back({0, c->sortingOrder, seq++, nullptr, nullptr, c});
        // Lower layer first, then lower order. Ties keep the order of insertion: sprites, then
        // particle systems, then canvases.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            return a.order < b.order;
        });
        for (const Item& it : items) {
            if (it.sprite)
                DrawSprite(f, *it.sprite, *cam);
            else if (it.particles)
                DrawParticles(f, *it.particles, *cam);
            else
                DrawCanvas(f, it.canvas, cam);
        }
    }
    // Overlays cover the whole frame, so the last camera's rectangle must not limit them.
    painter.ResetClip();
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    if (!only)
        for (Canvas* c : overlays) DrawCanvas(f, c, nullptr);

    constexpr int kBandRows = 40;
    const int bands = (frame.Height() + kBandRows - 1) / kBandRows;
    // The bands to draw: all of them, or for a frame shown again only those where the calls changed.
    std::vector<int> dirty;
    // Calls are compared by position, so the lists must have equal length. One call added or
    // removed makes every band dirty.
    if (last && sameSize && commands.size() == last->size()) {
        std::vector<bool> changed(static_cast<std::size_t>(bands), false);
        // Rows become bands: rows 35 to 45 touch band 0 (0..39) and band 1 (40..79), and the loop
        // stops at band 2 because 80 is not below 45.
        ChangedRows(*last, commands, frame.Width(), frame.Height(), [&](int y0, int y1) {
            for (int b = y0 / kBandRows; b < bands && b * kBandRows < y1; ++b)
                changed[static_cast<std::size_t>(b)] = true;
        });
        for (int b = 0; b < bands; ++b)
            if (changed[static_cast<std::size_t>(b)]) dirty.push_back(b);
        // Calls that changed only off the screen (a page scrolled away, say) leave the picture as it is.
        if (dirty.empty()) {
            *last = std::move(commands);
            return false;
        }
    } else {
        for (int b = 0; b < bands; ++b) dirty.push_back(b);
    }
    // The list is copied here, not moved, because the bands below still replay it.
    if (last) {
        if (sameSize && commands == *last) return false;
        *last = commands;
    }
    if (!paint) return true;
    BandWorkers::Shared().Run(static_cast<int>(dirty.size()), [&](int i) {
        const int y0 = dirty[static_cast<std::size_t>(i)] * kBandRows,
                  y1 = std::min(frame.Height(), y0 + kBandRows);
        // A dirty band starts again from opaque black and replays all calls, not just the changed
        // ones, since blending over old pixels would apply them twice. Filling in one run relies
        // on the rows being contiguous. Bands share no rows, so they do not write to each other's
        // pixels.
        std::fill(frame.Row(y0), frame.Row(y0) + static_cast<std::size_t>(y1 - y0) * frame.Width(),
                  Texture::Pack(0, 0, 0, 255));
        Painter::Replay(commands, frame, y0, y1);
    });
    return true;
}

}  // namespace

// The empty texture never matches a screen with any size, so the frame is created and painted in
// full.
Texture SceneRenderer::Capture(World& world) {
    Texture t;
    Render(world, t);
    return t;
}

// Renders this camera alone, without overlays, at screen size and then resamples the entire frame
// to the requested size. Areas outside the camera's rectangle are included.
Texture SceneRenderer::CaptureCamera(World& world, Camera& camera, int width, int height) {
    if (width <= 0 || height <= 0) return Texture();
    Texture frame;
    RenderCameras(world, frame, &camera);
    Texture out(width, height);
    if (frame.Width() <= 0 || frame.Height() <= 0) return out;
    // Bilinear resampling of pixel centres.
    const float sx = static_cast<float>(frame.Width()) / width,
                sy = static_cast<float>(frame.Height()) / height;
    for (int y = 0; y < height; ++y) {
        // Maps pixel centre to pixel centre: halving 8 rows to 4 puts output row 0 at 0.5 * 2 -
        // 0.5 = 0.5, midway between rows 0 and 1. The clamp keeps both rows inside the frame.
        float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, frame.Height() - 1.0f);
        int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, frame.Height() - 1);
        float ty = fy - y0;
        std::uint32_t* dst = out.Row(y);
        for (int x = 0; x < width; ++x) {
            float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, frame.Width() - 1.0f);
            int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, frame.Width() - 1);
            float tx = fx - x0;
            Color a = Texture::Unpack(frame.Row(y0)[x0]), b = Texture::Unpack(frame.Row(y0)[x1]);
            Color c = Texture::Unpack(frame.Row(y1)[x0]), d = Texture::Unpack(frame.Row(y1)[x1]);
            auto mix = [&](float p, float q, float r, float s) {
                return (p * (1 - tx) + q * tx) * (1 - ty) + (r * (1 - tx) + s * tx) * ty;
            };
            dst[x] = Texture::Pack(Color{mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g),
                                         mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)});
        }
    }
    return out;
}

// Box blur in place, rows then columns, with a running sum per channel, so the cost per pixel does
// not grow with the radius.
void SceneRenderer::Blur(Texture& texture, int radius) {
    const int w = texture.Width(), h = texture.Height();
    if (radius <= 0 || w <= 0 || h <= 0) return;
    std::vector<std::uint32_t> line;
    auto pass = [&](int count, int length, auto at) {
        line.resize(static_cast<std::size_t>(length));
        for (int i = 0; i < count; ++i) {
            // Works from a copy of the line, as the window still needs original values at
            // positions already overwritten.
            for (int k = 0; k < length; ++k) line[static_cast<std::size_t>(k)] = *at(i, k);
            int sum[4] = {0, 0, 0, 0};
            auto add = [&](int k, int sign) {
                // Positions beyond the ends repeat the edge pixel, so the divisor is the same
                // everywhere.
                std::uint32_t px = line[static_cast<std::size_t>(std::clamp(k, 0, length - 1))];
                for (int c = 0; c < 4; ++c) sum[c] += sign * static_cast<int>((px >> (8 * c)) & 0xFF);
            };
            for (int k = -radius; k <= radius; ++k) add(k, 1);
            const int n = 2 * radius + 1;
            for (int k = 0; k < length; ++k) {
                std::uint32_t px = 0;
                for (int c = 0; c < 4; ++c) px |= static_cast<std::uint32_t>(sum[c] / n) << (8 * c);
                *at(i, k) = px;
                // Slides the window after writing: with radius 2, moving from k = 5 to 6 adds
                // pixel 8 and removes pixel 3.
                add(k + radius + 1, 1);
                add(k - radius, -1);
            }
        }
    };
    // Three box passes in each direction come close to a Gaussian blur.
    for (int round = 0; round < 3; ++round) {
        pass(h, w, [&](int y, int x) { return &texture.Row(y)[x]; });
        pass(w, h, [&](int x, int y) { return &texture.Row(y)[x]; });
    }
}

}  // namespace engine

/*
 * Keeps root canvases fitted to the screen or a camera's view and gathers what a canvas has to
 * draw. OnCreated registers the canvas with its world and makes sure the world has a frame hook,
 * which calls RefreshAll; Refresh then sets the rectangle's size, position, rotation and scale.
 * Render mode, camera and scale factor are taken from the root canvas, so nested canvases share
 * them. CollectGraphics and CollectSortingCanvases split the object tree at nested canvases that
 * override sorting.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Lays every canvas out at the start of each frame, so screen and camera changes show up at once.
struct CanvasFrameHook {
    bool installed = false;
};

void EnsureFrameHook(World& w) {
    auto* h = w.GetService<CanvasFrameHook>();
    // The service marks that this world already has its hook; without the test each new canvas
    // would add another.
    if (h && h->installed) return;
    w.SetService<CanvasFrameHook>(std::make_shared<CanvasFrameHook>(CanvasFrameHook{true}));
    World* wp = &w;
    w.AddStageHook(FrameStage::BeginFrame, [wp] { Canvas::RefreshAll(*wp); });
}
}  // namespace

void Canvas::OnCreated() {
    GameObject* go = GetGameObject();
    // The swap has to come before Refresh, which does nothing without a rectangle.
    if (!RectOf(go)) go->ReplaceTransform(std::make_unique<RectTransform>(go));
    ComponentRegistry<Canvas>::Of(GetWorld()).Add(this);
    EnsureFrameHook(GetWorld());
    Refresh();
}

void Canvas::OnActivated() {
    Refresh();
}

void Canvas::OnDisposed() {
    ComponentRegistry<Canvas>::Of(GetWorld()).Remove(this);
}

RectTransform* Canvas::Rect() const {
    return RectOf(GetGameObject());
}

bool Canvas::IsRootCanvas() const {
    GameObject* p = GetGameObject()->Parent();
    return !p || !p->GetComponentInParent<Canvas>();
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    // Goes on past the first canvas found, so the topmost one wins.
    for (GameObject* g = GetGameObject()->Parent(); g; g = g->Parent())
        if (auto* c = g->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

Camera* Canvas::EventCamera() const {
    const Canvas* root = RootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* cam = root->worldCamera.Get();
    // Only world space falls back to the main camera. A screen-space canvas with no camera set
    // gets null and is laid out as an overlay.
    if (root->renderMode == RenderMode::WorldSpace && !cam) cam = Camera::Main(&GetWorld());
    return cam;
}

bool Canvas::IsOverlay() const {
    return EventCamera() == nullptr;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    if (root->renderMode == RenderMode::WorldSpace) return 1;
    auto* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->IsActiveAndEnabled()) return 1;
    Camera* cam = root->EventCamera();
    const Screen& s = Screen::Of(GetWorld());
    engine::Rect px = cam ? cam->PixelRect()
                          : engine::Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    return scaler->ScaleFactorFor({px.width, px.height});
}

int Canvas::EffectiveSortingOrder() const {
    if (IsRootCanvas() || overrideSorting) return sortingOrder;
    GameObject* p = GetGameObject()->Parent();
    Canvas* up = p ? p->GetComponentInParent<Canvas>() : nullptr;
    // An order of 5 without overrideSorting, under a root of order 2, gives 2.
    return up ? up->EffectiveSortingOrder() : sortingOrder;
}

Vector2 Canvas::Size() const {
    RectTransform* rt = Rect();
    return rt ? rt->Size() : Vector2{};
}

void Canvas::Refresh() {
    RectTransform* rt = Rect();
    if (!rt || !IsRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    float scale = ScaleFactor();
    // The scale is a divisor below, so zero must not get through.
    if (scale <= 0) scale = 1;
    Camera* cam = EventCamera();
    const Screen& s = Screen::Of(GetWorld());
    engine::Rect px = cam ? cam->PixelRect()
                          : engine::Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({px.width / scale, px.height / scale});
    Vector3 worldPos;
    float unit;  // world units per canvas unit
    float rotation = 0;
    if (cam) {
        worldPos = cam->ViewportToWorldPoint({0.5f, 0.5f, planeDistance});
        // With orthographicSize 5, a view 1000 pixels high and a scale of 2, the canvas is 500
        // units high at 0.02 each: 10 world units, the full height of the view.
        unit = px.height > 0 ? 2 * cam->orthographicSize * scale / px.height : 1;
        rotation = cam->GetTransform()->RotationZ();
    } else {
        worldPos = {px.x + px.width / 2, px.y + px.height / 2, 0};
        unit = scale;
    }
    rt->SetPosition(worldPos);
    rt->SetRotationZ(rotation);
    Vector3 parentScale = rt->Parent() ? rt->Parent()->LossyScale() : Vector3::One();
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    // Dividing out the parent's scale keeps the canvas at its intended world size: a unit of 2
    // under a parent scale of 4 gives 0.5.
    rt->SetLocalScale({div(unit, parentScale.x), div(unit, parentScale.y), 1});
}

namespace {
// The objects that carry a canvas, sorted: a node outside it needs no canvas lookup.
std::vector<const GameObject*> CanvasObjects(World& w) {
    std::vector<const GameObject*> out;
    for (Canvas* c : ComponentRegistry<Canvas>::Of(w).Live()) out.push_back(c->GetGameObject());
    // The binary search in Collect depends on this order.
    std::sort(out.begin(), out.end());
    return out;
}

// Active graphics of one object, one cast per component and no list of its own.
void AddGraphics(const GameObject* g, std::vector<Graphic*>& graphics) {
    for (const auto& comp : g->Components())
        if (auto* gr = dynamic_cast<Graphic*>(comp.get()); gr && gr->IsActiveAndEnabled()) graphics.push_back(gr);
}

void Collect(const GameObject* g, const Canvas* self, const std::vector<const GameObject*>& canvasObjects,
             std::vector<Graphic*>* graphics, std::vector<Canvas*>* canvases) {
    for (auto& child : g->Children()) {
        GameObject* c = child.get();
        // An object on its way out has nothing live left in its subtree.
        if (!c->ActiveInHierarchy() || c->IsDestroying()) continue;
        // An enabled nested canvas that overrides sorting ends the walk here, and its subtree is
        // left to its own CollectGraphics call. Without the override, or while disabled, it counts
        // as a plain object and its graphics go to the outer canvas.
        if (std::binary_search(canvasObjects.begin(), canvasObjects.end(), c))
            if (auto* nested = c->GetComponent<Canvas>();
                nested && nested != self && nested->IsActiveAndEnabled() && nested->overrideSorting) {
                if (canvases) canvases->push_back(nested);
                continue;
            }
        if (graphics) AddGraphics(c, *graphics);
        Collect(c, self, canvasObjects, graphics, canvases);
    }
}
}  // namespace

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    const GameObject* go = GetGameObject();
    // Collect visits only children, so the canvas's own object is added here, ahead of them.
    if (!go->IsDestroying()) AddGraphics(go, out);
    Collect(go, this, CanvasObjects(GetWorld()), &out, nullptr);
}

void Canvas::CollectSortingCanvases(std::vector<Canvas*>& out) const {
    // Reports only the nearest sorting canvases; those nested deeper are found by calling this on
    // the inner canvas.
    Collect(GetGameObject(), this, CanvasObjects(GetWorld()), nullptr, &out);
}

std::vector<Canvas*> Canvas::All(World& w) {
    std::vector<Canvas*> out;
    for (Canvas* c : ComponentRegistry<Canvas>::Of(w).Live())
        if (c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

void Canvas::RefreshAll(World& w) {
    for (Canvas* c : All(w)) c->Refresh();
}

}  // namespace engine

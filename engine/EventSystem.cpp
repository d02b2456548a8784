/*
 * Turns a frame's pointer events into handler calls on scene objects. A hook on the world calls
 * Process, which sends each event to Press, Move or Release; these share one PointerEventData per
 * pointer, kept from its Down to its Up. Every step finds what lies under the pointer with
 * RaycastTopmost and passes it to HandleEnterExit, except that a release ends by leaving
 * everything. Handlers may destroy objects or change the event data, so targets are held as Refs
 * and read again after calls that could have removed them.
 */
#include "engine/EventSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// One slot for the whole process, not one per world. It reads as empty once the system it names is
// gone, and Current then searches the running world.
Ref<EventSystem> g_current;
constexpr double kMultiClickSeconds = 0.3;

// A graphic under the point together with its sort keys, compared in the order overlay,
// cameraDepth, sortingOrder, unit, drawIndex.
struct UiHit {
    Graphic* graphic;
    Camera* camera;
    bool overlay;
    float cameraDepth;
    int sortingOrder;
    int unit;
    int drawIndex;
};

// Draw units: a root canvas and, after it, each nested canvas that overrides sorting.
void GatherUnits(Canvas* c, std::vector<Canvas*>& units) {
    // A canvas comes before the canvases nested in it, so at equal sorting order the nested one
    // has the higher unit index and counts as on top.
    units.push_back(c);
    std::vector<Canvas*> nested;
    c->CollectSortingCanvases(nested);
    for (Canvas* n : nested) GatherUnits(n, units);
}
}  // namespace

EventSystem* EventSystem::Current() {
    if (auto* e = g_current.Get()) return e;
    if (World* w = World::Current()) {
        auto* found = w->FindObjectOfType<EventSystem>();
        g_current = found;
        return found;
    }
    return nullptr;
}

// The newest system takes over as current at once. Older ones keep their hooks, but those do
// nothing while another system is current.
void EventSystem::OnCreated() {
    g_current = this;
    hookWorld_ = &GetWorld();
    Input::Of(*hookWorld_);
    // The hook captures a Ref instead of this, so a call after the system has gone finds nothing
    // and returns.
    Ref<EventSystem> self(this);
    hook_ = hookWorld_->AddStageHook(FrameStage::BeforeFrame, [self] {
        EventSystem* es = self.Get();
        if (es && Current() == es) es->Process();
    });
}

void EventSystem::OnDisposed() {
    // Cleared only when this system holds the slot; disposing an older one must not unseat the
    // current one.
    if (g_current.Get() == this) g_current.Reset();
    if (hookWorld_) hookWorld_->RemoveStageHook(FrameStage::BeforeFrame, hook_);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<RaycastResult> out;
    World& w = GetWorld();

    std::vector<UiHit> ui;
    std::vector<Canvas*> units;
    std::vector<Graphic*> graphics;
    int unitIndex = 0;
    for (Canvas* root : Canvas::All(w)) {
        if (!root->IsRootCanvas()) continue;
        root->Refresh();
        Camera* cam = root->EventCamera();
        if (cam && !cam->ContainsScreenPoint(screen)) continue;
        // Without an event camera the canvas is an overlay, and the screen point itself serves as
        // the world point for the hit tests.
        Vector3 world =
            cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
        units.clear();
        GatherUnits(root, units);
        for (Canvas* unit : units) {
            graphics.clear();
            unit->CollectGraphics(graphics);
            int order = unit->EffectiveSortingOrder();
            for (std::size_t i = 0; i < graphics.size(); ++i) {
                Graphic* g = graphics[i];
                if (!g->raycastTarget || !g->HitsWorldPoint(world)) continue;
                if (!CanvasGroup::BlocksRaycastsAt(g->GetGameObject())) continue;
                ui.push_back(
                    {g, cam, cam == nullptr, cam ? cam->depth : 0.0f, order, unitIndex, static_cast<int>(i)});
            }
            // Runs on across all root canvases, so units of different canvases with equal depth
            // and order still have a fixed ranking: the later one is on top.
            ++unitIndex;
        }
    }
    // Greater tuples come first. An overlay graphic with order 0 beats a camera canvas at depth 5
    // with order 10, because the overlay flag is compared before the rest.
    std::stable_sort(ui.begin(), ui.end(), [](const UiHit& a, const UiHit& b) {
        return std::tie(a.overlay, a.cameraDepth, a.sortingOrder, a.unit, a.drawIndex) >
               std::tie(b.overlay, b.cameraDepth, b.sortingOrder, b.unit, b.drawIndex);
    });
    for (const UiHit& h : ui) {
        RaycastResult r;
        r.gameObject = h.graphic->GetGameObject();
        r.camera = h.camera;
        r.isUI = true;
        if (RectTransform* rt = h.graphic->Rect()) rt->ScreenToWorldPoint(screen, r.worldPosition);
        out.push_back(r);
    }

    auto cams = Camera::AllByDepth(&w);
    // Lists an object once even if it has several colliders under the point or is seen by several
    // cameras. The cameras run from highest depth down, so the front camera's hit is kept.
    std::vector<GameObject*> seen;
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        Camera* cam = *it;
        if (!cam->ContainsScreenPoint(screen)) continue;
        Vector3 wp = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        for (Collider2D* c : Physics2D::OverlapPointAll({wp.x, wp.y}, cam->cullingMask, &w)) {
            GameObject* go = c->GetGameObject();
            if (std::find(seen.begin(), seen.end(), go) != seen.end()) continue;
            seen.push_back(go);
            RaycastResult r;
            r.gameObject = go;
            r.camera = cam;
            r.worldPosition = {wp.x, wp.y, go->GetTransform()->Position().z};
            out.push_back(r);
        }
    }
    return out;
}

RaycastResult EventSystem::RaycastTopmost(Vector2 screen) const {
    auto all = RaycastAll(screen);
    return all.empty() ? RaycastResult{} : all.front();
}

// UI hits precede all collider hits in RaycastAll, so the topmost result alone answers this. It
// casts at the pointer's position and needs no press.
bool EventSystem::IsPointerOverUI(int pointerId) const {
    return RaycastTopmost(Input::Of(GetWorld()).PointerPosition(pointerId)).isUI;
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::Process() {
    Ref<EventSystem> self(this);
    const auto events = Input::Of(GetWorld()).FramePointerEvents();
    for (const PointerInput& e : events) {
        // A handler run for the previous event may have destroyed this system, so that is checked
        // before any member is touched again.
        if (!self) return;
        // Read anew for each event, since a handler may switch the system off partway through the
        // frame.
        bool on = IsActiveAndEnabled();
        auto it = pointers_.find(e.pointerId);
        switch (e.phase) {
            case PointerPhase::Down: {
                if (!on) break;
                // A second Down without an Up between them first ends the old press, with pointer
                // up and end of drag but no click.
                if (it != pointers_.end()) Release(it->second, e.position, false);
                PointerEventData& d = pointers_[e.pointerId];
                d = PointerEventData{};
                d.pointerId = e.pointerId;
                Press(d, e.position);
                break;
            }
            case PointerPhase::Move:
                if (on && it != pointers_.end()) Move(it->second, e.position);
                break;
            case PointerPhase::Up:
                if (it != pointers_.end()) {
                    // The entry is erased before the handlers run, so PointerData already returns
                    // nullptr inside them, while the copy keeps the data alive for the calls.
                    PointerEventData d = it->second;
                    pointers_.erase(it);
                    Release(d, e.position, on);
                }
                break;
        }
    }
}

void EventSystem::Press(PointerEventData& d, Vector2 pos) {
    d.position = pos;
    d.pressPosition = pos;
    d.delta = {};
    d.pointerCurrentRaycast = RaycastTopmost(pos);
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    GameObject* hit = d.pointerCurrentRaycast.gameObject.Get();
    // Enter handlers run before the pointer-down handlers of the same press.
    HandleEnterExit(d, hit);
    d.eligibleForClick = true;
    d.used = false;

    GameObject* press =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&d](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // Nothing is called here: an object with only a click handler is just remembered, so that its
    // release and click can find it.
    if (!press) press = GetEventHandler<IPointerClickHandler>(hit);

    double now = GetWorld().GetTime().unscaledTime;
    LastClick& last = lastClick_[d.pointerId];
    // Counts quick presses on the same object, measured from press to press in unscaled time.
    // Presses at 10.0, 10.2 and 10.4 seconds count 1, 2 and 3; another at 10.9 comes 0.5 seconds
    // later and starts again at 1.
    if (press && last.target.Get() == press && now - last.time < kMultiClickSeconds)
        ++last.count;
    else
        last.count = 1;
    last.target = press;
    last.time = now;
    d.clickCount = last.count;
    d.clickTime = now;

    d.pointerPress = press;
    d.rawPointerPress = hit;
    // The drag target is chosen at the press and stays for the whole gesture, wherever the pointer
    // goes.
    GameObject* drag = GetEventHandler<IDragHandler>(hit);
    d.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&d](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(PointerEventData& d, Vector2 pos) {
    d.delta = pos - d.position;
    d.position = pos;
    d.pointerCurrentRaycast = RaycastTopmost(pos);
    HandleEnterExit(d, d.pointerCurrentRaycast.gameObject.Get());

    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    // Distance is taken from the press point, not the last event. With a threshold of 10 and a
    // press at (100, 100), a move to (106, 107) is about 9.2 pixels and starts nothing, while
    // (106, 108) is exactly 10 and does. That same move then also sends OnDrag.
    if (!d.dragging && (pos - d.pressPosition).Magnitude() >= pixelDragThreshold) {
        // OnBeginDrag runs while dragging is still false; the flag is set after it returns.
        Execute<IBeginDragHandler>(drag, [&d](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    if (!d.dragging) return;
    // A drag takes the pointer from a pressed object that is not the drag target: it is released and
    // will not be clicked.
    if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
        Execute<IPointerUpHandler>(press, [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    // Read again because the begin-drag or pointer-up handlers may have destroyed the target.
    if ((drag = d.pointerDrag.Get())) Execute<IDragHandler>(drag, [&d](IDragHandler& h) { h.OnDrag(d); });
}

// Ends a press in a fixed order: pointer up, then click or drop, then end of drag, then exits.
// Without allowClick there is no raycast, click or drop.
void EventSystem::Release(PointerEventData& d, Vector2 pos, bool allowClick) {
    d.delta = pos - d.position;
    d.position = pos;
    d.pointerCurrentRaycast = allowClick ? RaycastTopmost(pos) : RaycastResult{};
    GameObject* over = d.pointerCurrentRaycast.gameObject.Get();

    GameObject* press = d.pointerPress.Get();
    if (press) Execute<IPointerUpHandler>(press, [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });

    GameObject* drag = d.pointerDrag.Get();
    if (allowClick) {
        press = d.pointerPress.Get();
        GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(over);
        // A pressed object that is also the drag target stays eligible, so releasing over it
        // clicks even after a drag, and no drop is sent then.
        if (press && press == clickTarget && d.eligibleForClick) {
            Execute<IPointerClickHandler>(press, [&d](IPointerClickHandler& h) { h.OnPointerClick(d); });
        } else if (drag && d.dragging) {
            ExecuteHierarchy<IDropHandler>(over, [&d](IDropHandler& h) { h.OnDrop(d); });
        }
    }
    if ((drag = d.pointerDrag.Get()) && d.dragging)
        Execute<IEndDragHandler>(drag, [&d](IEndDragHandler& h) { h.OnEndDrag(d); });

    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
    // The finger has left the screen.
    HandleEnterExit(d, nullptr);
}

// Tells only the objects whose state changes. Moving from button A to button B under the same
// panel sends exit to A and enter to B, and the panel hears nothing. Exits run from the child up,
// enters from the root down.
void EventSystem::HandleEnterExit(PointerEventData& d, GameObject* newEnter) {
    GameObject* old = d.pointerEnter.Get();
    if (old == newEnter) return;
    std::vector<Ref<GameObject>> oldChain, newChain;
    for (GameObject* g = old; g; g = g->Parent()) oldChain.emplace_back(g);
    for (GameObject* g = newEnter; g; g = g->Parent()) newChain.emplace_back(g);
    auto contains = [](const std::vector<Ref<GameObject>>& chain, GameObject* g) {
        return std::any_of(chain.begin(), chain.end(),
                           [g](const Ref<GameObject>& r) { return r.Get() == g; });
    };
    // Updated before any handler runs, so exit handlers already see the new object in
    // pointerEnter.
    d.pointerEnter = newEnter;
    for (auto& r : oldChain)
        if (GameObject* g = r.Get(); g && !contains(newChain, g))
            Execute<IPointerExitHandler>(g, [&d](IPointerExitHandler& h) { h.OnPointerExit(d); });
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
        if (GameObject* g = it->Get(); g && !contains(oldChain, g))
            Execute<IPointerEnterHandler>(g, [&d](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

}  // namespace engine

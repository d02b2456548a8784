#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;
class World;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// A surface for UI elements. A root canvas in a screen-space mode sizes and places its own rect transform:
// it covers the screen (overlay) or its camera's view at planeDistance in front of the camera, and its
// size in canvas units is the pixel size divided by the scale factor of its CanvasScaler. Overlay canvases
// live in screen space (world x, y are pixels) and draw over everything the cameras draw. A camera-mode
// canvas without a camera behaves as an overlay. The canvas is laid out when created, at the start of each
// frame and whenever Refresh is called.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    // Among canvases seen the same way, a higher order draws on top and receives pointer input first.
    int sortingOrder = 0;
    // A nested canvas uses its own sorting order only with this set; otherwise it sorts with its root.
    bool overrideSorting = false;

    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // The camera through which pointer positions map onto this canvas; nullptr in screen space.
    Camera* EventCamera() const;
    // Overlay: not seen through a camera.
    bool IsOverlay() const;
    float ScaleFactor() const;
    // The sorting order this canvas draws with (its root's unless it overrides).
    int EffectiveSortingOrder() const;
    // The canvas's size in canvas units.
    Vector2 Size() const;
    RectTransform* Rect() const;

    // Places the root rect for the current screen, camera and scaler.
    void Refresh();

    // Graphics of this canvas in draw order (depth first, parents before children, siblings in order),
    // excluding those under nested canvases that override sorting. Only active, enabled graphics.
    void CollectGraphics(std::vector<Graphic*>& out) const;
    // Nested canvases that override sorting, found under this one.
    void CollectSortingCanvases(std::vector<Canvas*>& out) const;

    // Active canvases of the world, in creation order.
    static std::vector<Canvas*> All(World& w);
    static void RefreshAll(World& w);

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDisposed() override;
};

}  // namespace engine

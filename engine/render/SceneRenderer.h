#pragma once

#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class Camera;
class World;
struct PaintCommand;

// Draws the world into a frame of the screen's size: the cameras in increasing depth, each clearing its
// rect and drawing its sprites, particles and camera canvases by sorting layer and order; then the
// overlay canvases by sorting order. Inside a canvas, graphics draw in hierarchy order (parents first,
// siblings in order), with canvas-group alpha and masks applied.
class SceneRenderer {
public:
    // Resizes the frame to the screen when needed and draws into it.
    static void Render(World& world, Texture& frame);
    // Render for a frame that is shown again and again: when the scene asks for exactly the drawing calls
    // of the last time (kept in `last`) at the same size, the frame already holds the picture and is
    // left alone. Says whether it drew. Textures drawn are known by address, so one changed in place
    // shows once another call changes.
    static bool Redraw(World& world, Texture& frame, std::vector<PaintCommand>& last);
    // The drawing calls alone, for a renderer of another kind: `last` gets the calls of the world as it
    // stands (frame is only sized to the screen, not drawn); says whether they differ from what it held.
    static bool Record(World& world, Texture& frame, std::vector<PaintCommand>& last);
    // A fresh frame of the world.
    static Texture Capture(World& world);
    // What one camera sees (no overlay canvases), drawn at the screen's size and then resampled into a
    // texture of width x height.
    static Texture CaptureCamera(World& world, Camera& camera, int width, int height);
    // A soft blur in place: three box passes of the radius, each way.
    static void Blur(Texture& texture, int radius);
};

}  // namespace engine

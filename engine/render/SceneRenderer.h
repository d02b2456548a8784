#pragma once

#include "engine/render/Texture.h"

namespace engine {

class World;

// Draws the world into a frame of the screen's size: the cameras in increasing depth, each clearing its
// rect and drawing its sprites, particles and camera canvases by sorting layer and order; then the
// overlay canvases by sorting order. Inside a canvas, graphics draw in hierarchy order (parents first,
// siblings in order), with canvas-group alpha and masks applied.
class SceneRenderer {
public:
    // Resizes the frame to the screen when needed and draws into it.
    static void Render(World& world, Texture& frame);
    // A fresh frame of the world.
    static Texture Capture(World& world);
};

}  // namespace engine

#pragma once

#include <memory>

#include "engine/World.h"

namespace engine {

// The size of the drawing surface in pixels. Headless runs keep the portrait default; the window sets its
// own size. Screen points have their origin at the bottom left with y up.
struct Screen {
    int width = 720;
    int height = 1280;
    float dpi = 320;

    float Aspect() const {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }

    // The world's screen, installed with the default size on first use.
    static Screen& Of(World& w) {
        if (auto* s = w.GetService<Screen>()) return *s;
        w.SetService<Screen>(std::make_shared<Screen>());
        return *w.GetService<Screen>();
    }
    // The screen of the current world; a fixed default when no world runs.
    static Screen& Get() {
        if (World* w = World::Current()) return Of(*w);
        static Screen fallback;
        return fallback;
    }
};

}  // namespace engine

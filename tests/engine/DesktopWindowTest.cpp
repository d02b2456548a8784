#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Texture.h"
#include "engine/window/DesktopWindow.h"

namespace {

// A window sized to another screen (as by a user's resize) draws at that size and tells the world's
// screen, which the canvases and cameras fit to. Runs on SDL's display-less video driver.
TEST(DesktopWindow, AResizedWindowBecomesTheScreen) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::World w;
    std::string why;
    auto window = engine::DesktopWindow::Open("test", 720, 1280, why);
    if (!window) GTEST_SKIP() << why;
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1080, 2400}}) {
        window->Resize(w, width, height);
        const engine::Screen& s = engine::Screen::Of(w);
        EXPECT_GT(s.width, 0);
        EXPECT_NEAR(static_cast<float>(s.height) / static_cast<float>(s.width),
                    static_cast<float>(height) / static_cast<float>(width), 0.02f);
        engine::Texture frame(s.width, s.height);
        window->Present(frame);
        EXPECT_TRUE(window->Pump(w));
    }
}

}  // namespace

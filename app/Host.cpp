/*
 * Advances the world one fixed step at a time and, when there is a window, takes its input before
 * the step and shows the result after it. Pointer input from scripts is converted from canvas to
 * screen pixels and queued on the world's input.
 */
#include "app/Host.h"

#include "engine/Device.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/window/DesktopWindow.h"

GameHost::GameHost(engine::World& world, engine::DesktopWindow* window) : world_(world), window_(window) {}

void GameHost::StepFrame() {
    if (window_) {
        window_->Pump(world_);
        // A closed window ends the frame before the step, so it is not counted either.
        if (window_->CloseRequested()) return;
    }
    world_.Step(kFrameSeconds);
    ++frames_;
    if (window_) {
        // An unchanged screen (the usual idle one) is neither drawn nor shown again.
        if (window_->DrawsCalls()) {
            bool changed = engine::SceneRenderer::Record(world_, frame_, lastDrawn_);
            window_->Present(lastDrawn_, frame_.Width(), frame_.Height(), changed);
        } else {
            bool drew = engine::SceneRenderer::Redraw(world_, frame_, lastDrawn_);
            window_->Present(frame_, drew);
        }
        window_->Pace(kFrameSeconds);
    }
}

float GameHost::ScreenX(float x) const {
    // On a screen 1080 wide, canvas x 360 becomes 360 * 1080 / 720 = 540.
    return x * static_cast<float>(engine::Screen::Of(world_).width) / kCanvasWidth;
}

float GameHost::ScreenY(float y) const {
    const engine::Screen& s = engine::Screen::Of(world_);
    // Screen y grows upwards, so the axis is flipped: on a screen 2160 high, canvas y 320 becomes
    // 2160 - 540 = 1620.
    return static_cast<float>(s.height) - y * static_cast<float>(s.height) / kCanvasHeight;
}

void GameHost::PointerDown(float x, float y) {
    engine::Input::Of(world_).PushPointerDown(ScreenX(x), ScreenY(y));
}

void GameHost::PointerMove(float x, float y) {
    engine::Input::Of(world_).PushPointerMove(ScreenX(x), ScreenY(y));
}

void GameHost::PointerUp(float x, float y) {
    engine::Input::Of(world_).PushPointerUp(ScreenX(x), ScreenY(y));
}

void GameHost::KeyDown(const std::string& name) {
    engine::Input::Of(world_).PushKeyDown(name);
}

void GameHost::KeyUp(const std::string& name) {
    engine::Input::Of(world_).PushKeyUp(name);
}

bool GameHost::Screenshot(const std::string& file) {
    return WriteFrame(file);
}

bool GameHost::Stopped() const {
    return quitRequested_ || engine::Device::Of(world_).QuitRequested() ||
           (window_ && window_->CloseRequested());
}

bool GameHost::WriteFrame(const std::filesystem::path& file) {
    // Drawn afresh because a headless StepFrame leaves frame_ untouched.
    engine::SceneRenderer::Render(world_, frame_);
    return engine::WritePng(frame_, file);
}

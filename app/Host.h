#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "engine/script/Script.h"

namespace engine {
class DesktopWindow;
class World;
}  // namespace engine

// Drives the world frame by frame for the command line: headless as fast as possible, or in a window at
// 50 frames a second with each frame drawn and shown. Play scripts feed it their input in canvas pixels
// (720 x 1280, y down), which it maps onto the screen.
class GameHost : public engine::IScriptSink {
public:
    static constexpr float kFrameSeconds = 0.02f;
    static constexpr float kCanvasWidth = 720;
    static constexpr float kCanvasHeight = 1280;

    GameHost(engine::World& world, engine::DesktopWindow* window);

    void StepFrame() override;
    void PointerDown(float x, float y) override;
    void PointerMove(float x, float y) override;
    void PointerUp(float x, float y) override;
    void KeyDown(const std::string& name) override;
    void KeyUp(const std::string& name) override;
    bool Screenshot(const std::string& file) override;
    bool Stopped() const override;

    // Draws the world as it stands now and writes it as a PNG.
    bool WriteFrame(const std::filesystem::path& file);
    long FramesStepped() const { return frames_; }
    // The game asked to quit (the app-quit popup); the run ends after the current frame.
    void RequestQuit() { quitRequested_ = true; }

private:
    float ScreenX(float x) const;
    float ScreenY(float y) const;

    engine::World& world_;
    engine::DesktopWindow* window_;
    bool quitRequested_ = false;
    engine::Texture frame_;
    // The window's last drawing calls: a frame that asks for the same ones is not drawn again.
    std::vector<engine::PaintCommand> lastDrawn_;
    long frames_ = 0;
};

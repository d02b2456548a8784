#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class World;
struct PaintCommand;

// How a window draws its frames.
enum class WindowDrawing {
    Auto,     // through the GPU when the machine has one, else by the painter
    Gpu,      // the drawing calls through SDL's renderer, whatever kind of renderer it is
    Painter,  // the painter's frame, shown as one picture
};

// A desktop window showing the frame scaled to fit (letterboxed), with the mouse as pointer 0 and the
// keyboard as keys (Escape is the back key). Focus changes and minimising reach the world as app focus
// and pause. Only this class touches the video device.
class DesktopWindow {
public:
    // None when no display can be opened; error says why.
    static std::unique_ptr<DesktopWindow> Open(const std::string& title, int canvasWidth, int canvasHeight,
                                               std::string& error,
                                               WindowDrawing drawing = WindowDrawing::Auto);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Hands the pending window events to the world's input and app hooks; false once the window was
    // asked to close.
    bool Pump(World& world);
    // Shows the frame. A frame that did not change since the last one shown is skipped unless the
    // window needs its picture again (uncovered, restored, resized).
    void Present(const Texture& frame, bool changed = true);
    // Whether frames go to Present as drawing calls (drawn by the GPU) rather than as painted pixels.
    bool DrawsCalls() const;
    // Shows a frame of width x height pixels drawn from its calls; skipped like Present's frames.
    void Present(const std::vector<PaintCommand>& calls, int width, int height, bool changed = true);
    // What draws the frames, for the log: "gpu (opengl)", "painter (software)".
    std::string Drawing() const;
    // Sizes the window's drawing surface, and the world's screen, to width x height pixels (the window
    // itself is resized to fit the display). A window the user resizes does the same by itself.
    void Resize(World& world, int width, int height);
    // Sleeps so that successive calls are at least frameSeconds apart: the frame limiter that keeps an idle
    // window from spinning.
    void Pace(double frameSeconds);
    bool CloseRequested() const { return closeRequested_; }
    // Hands the world's device links and clipboard texts to the desktop (the browser, the clipboard).
    void ConnectDevice(World& world);

private:
    DesktopWindow() = default;
    void Adopt(World& world, int width, int height);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool closeRequested_ = false;
};

}  // namespace engine

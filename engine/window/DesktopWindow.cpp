#include "engine/window/DesktopWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/Device.h"
#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/GpuRenderer.h"

namespace engine {

namespace {

// The OpenGL drivers that rasterise on the CPU: the painter's bands beat them, so they do not count as a
// GPU.
bool SoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const char* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (std::strstr(name, soft)) return true;
    return false;
}

}  // namespace

struct DesktopWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    // Drawing by the GPU: the calls are drawn into the target texture (when the renderer has targets),
    // which is then shown scaled to the window as the painter's frame would be.
    std::unique_ptr<GpuRenderer> gpu;
    SDL_Texture* target = nullptr;
    std::string drawing;
    int width = 0, height = 0;
    bool mouseHeld = false;
    bool minimised = false;
    // Set once the frame follows the window's own size instead of the canvas size.
    bool resized = false;
    Uint64 lastPace = 0;
    // The window lost its picture (or never had one) and must be shown the frame again.
    bool stale = true;
    // The target holds a drawn frame.
    bool shown = false;
    ~Impl() {
        gpu.reset();
        if (target) SDL_DestroyTexture(target);
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const std::string& title, int w, int h, std::string& error,
                                                   WindowDrawing drawing) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> win(new DesktopWindow());
    win->impl_ = std::make_unique<Impl>();
    Impl& m = *win->impl_;
    m.width = w;
    m.height = h;
    // Fit the portrait canvas into the usable part of the display, never larger than 1:1.
    SDL_Rect usable{0, 0, w, h};
    SDL_GetDisplayUsableBounds(0, &usable);
    float scale = std::min({1.0f, static_cast<float>(usable.w) * 0.95f / static_cast<float>(w),
                            static_cast<float>(usable.h) * 0.92f / static_cast<float>(h)});
    int ww = std::max(1, static_cast<int>(static_cast<float>(w) * scale));
    int wh = std::max(1, static_cast<int>(static_cast<float>(h) * scale));
    m.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    if (drawing != WindowDrawing::Painter)
        m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, 0);
    if (!m.renderer) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(m.renderer, &info);
    bool accelerated = (info.flags & SDL_RENDERER_ACCELERATED) && !SoftwareGl(m.renderer);
    if (drawing == WindowDrawing::Auto && !accelerated && (info.flags & SDL_RENDERER_ACCELERATED)) {
        // OpenGL on the CPU costs more to show the painter's frame than SDL's own blit to the window.
        // A window has one renderer at a time.
        SDL_DestroyRenderer(m.renderer);
        // And the window's own surface is shown by the display server, not by OpenGL again.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
        if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, 0);
        if (!m.renderer) {
            error = std::string("cannot draw into the window: ") + SDL_GetError();
            return nullptr;
        }
        SDL_GetRendererInfo(m.renderer, &info);
    }
    const std::string name = info.name ? info.name : "unknown";
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A logical size letterboxes the canvas and maps mouse events back into canvas pixels.
    SDL_RenderSetLogicalSize(m.renderer, w, h);
    if (drawing == WindowDrawing::Gpu || (drawing == WindowDrawing::Auto && accelerated)) {
        m.gpu = std::make_unique<GpuRenderer>(m.renderer);
        if (info.flags & SDL_RENDERER_TARGETTEXTURE)
            m.target = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
        m.drawing = "gpu (" + name + (accelerated ? ")" : ", on the CPU)");
    } else {
        m.texture = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!m.texture) {
            error = std::string("cannot make the frame texture: ") + SDL_GetError();
            return nullptr;
        }
        m.drawing = "painter (shown by " + name + ")";
    }
    m.lastPace = SDL_GetPerformanceCounter();
    return win;
}

bool DesktopWindow::DrawsCalls() const {
    return impl_->gpu != nullptr;
}

std::string DesktopWindow::Drawing() const {
    return impl_->drawing;
}

DesktopWindow::~DesktopWindow() = default;

bool DesktopWindow::Pump(World& world) {
    Impl& m = *impl_;
    Input& input = Input::Of(world);
    // Window points to frame pixels: the logical size maps them while the frame keeps the canvas size; a
    // resized window draws its own size, scaled for high-density displays.
    auto pixelScale = [&]() {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m.window, &ww, &wh);
        if (!m.resized || ww <= 0 || wh <= 0) return Vector2{1, 1};
        return Vector2{static_cast<float>(m.width) / static_cast<float>(ww),
                       static_cast<float>(m.height) / static_cast<float>(wh)};
    };
    Vector2 k = pixelScale();
    auto screenX = [&](int x) { return static_cast<float>(x) * k.x; };
    auto screenY = [&](int y) { return static_cast<float>(m.height) - static_cast<float>(y) * k.y; };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                closeRequested_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    m.mouseHeld = true;
                    input.PushPointerDown(screenX(e.button.x), screenY(e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (m.mouseHeld) input.PushPointerMove(screenX(e.motion.x), screenY(e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && m.mouseHeld) {
                    m.mouseHeld = false;
                    input.PushPointerUp(screenX(e.button.x), screenY(e.button.y));
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                const char* name = SDL_GetKeyName(e.key.keysym.sym);
                if (!name || !*name) break;
                if (e.type == SDL_KEYDOWN)
                    input.PushKeyDown(name);
                else
                    input.PushKeyUp(name);
                break;
            }
            case SDL_RENDER_TARGETS_RESET:
                m.shown = false;
                m.stale = true;
                break;
            case SDL_RENDER_DEVICE_RESET:
                // Every texture of the renderer is gone: the GPU copies are made again.
                if (m.gpu) m.gpu = std::make_unique<GpuRenderer>(m.renderer);
                if (m.target) {
                    SDL_DestroyTexture(m.target);
                    m.target = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                                 m.width, m.height);
                }
                m.shown = false;
                m.stale = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        world.SendAppFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        world.SendAppFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!m.minimised) world.SendAppPause(true);
                        m.minimised = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        m.stale = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        m.stale = true;
                        if (m.minimised) world.SendAppPause(false);
                        m.minimised = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        m.stale = true;
                        int pw = 0, ph = 0;
                        SDL_GetRendererOutputSize(m.renderer, &pw, &ph);
                        if (pw > 0 && ph > 0 && (pw != m.width || ph != m.height)) Adopt(world, pw, ph);
                        break;
                    }
                    case SDL_WINDOWEVENT_CLOSE:
                        closeRequested_ = true;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return !closeRequested_;
}

void DesktopWindow::Adopt(World& world, int width, int height) {
    Impl& m = *impl_;
    if (m.gpu) {
        // Without a target of the new size the calls are drawn straight into the window.
        if (m.target) SDL_DestroyTexture(m.target);
        m.target =
            SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        m.shown = false;
    } else {
        SDL_Texture* texture =
            SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
        // Without a texture of the new size the old frame keeps showing, letterboxed.
        if (!texture) return;
        if (m.texture) SDL_DestroyTexture(m.texture);
        m.texture = texture;
    }
    m.width = width;
    m.height = height;
    m.resized = true;
    m.stale = true;
    SDL_RenderSetLogicalSize(m.renderer, 0, 0);
    Screen& screen = Screen::Of(world);
    screen.width = width;
    screen.height = height;
}

void DesktopWindow::Resize(World& world, int width, int height) {
    Impl& m = *impl_;
    SDL_Rect usable{0, 0, width, height};
    SDL_GetDisplayUsableBounds(0, &usable);
    float scale = std::min({1.0f, static_cast<float>(usable.w) * 0.95f / static_cast<float>(width),
                            static_cast<float>(usable.h) * 0.92f / static_cast<float>(height)});
    SDL_SetWindowSize(m.window, std::max(1, static_cast<int>(static_cast<float>(width) * scale)),
                      std::max(1, static_cast<int>(static_cast<float>(height) * scale)));
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(m.renderer, &pw, &ph);
    Adopt(world, pw > 0 ? pw : width, ph > 0 ? ph : height);
}

void DesktopWindow::Present(const Texture& frame, bool changed) {
    Impl& m = *impl_;
    if (!m.texture) return;
    if (frame.Width() != m.width || frame.Height() != m.height) return;
    if (!changed && !m.stale) return;
    m.stale = false;
    SDL_UpdateTexture(m.texture, nullptr, frame.Data(), frame.Width() * 4);
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
    SDL_RenderCopy(m.renderer, m.texture, nullptr, nullptr);
    SDL_RenderPresent(m.renderer);
}

void DesktopWindow::Present(const std::vector<PaintCommand>& calls, int width, int height, bool changed) {
    Impl& m = *impl_;
    if (!m.gpu || width != m.width || height != m.height) return;
    if (!changed && !m.stale) return;
    m.stale = false;
    if (m.target) {
        // An exposed window with an unchanged frame only needs the target shown again.
        if (changed || !m.shown) {
            SDL_SetRenderTarget(m.renderer, m.target);
            m.gpu->Draw(calls, width, height);
            SDL_SetRenderTarget(m.renderer, nullptr);
            m.shown = true;
        }
        SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
        SDL_RenderClear(m.renderer);
        SDL_RenderCopy(m.renderer, m.target, nullptr, nullptr);
    } else {
        SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
        SDL_RenderClear(m.renderer);
        m.gpu->Draw(calls, width, height);
    }
    SDL_RenderPresent(m.renderer);
}

void DesktopWindow::Pace(double frameSeconds) {
    Impl& m = *impl_;
    double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - m.lastPace) / freq;
    if (elapsed < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - elapsed) * 1000.0));
    m.lastPace = SDL_GetPerformanceCounter();
}

void DesktopWindow::ConnectDevice(World& world) {
    Device& device = Device::Of(world);
    device.onOpenURL = [](const std::string& url) {
        // Only web links leave the game; SDL starts the desktop's opener directly, with no shell between.
        if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return;
        SDL_OpenURL(url.c_str());
    };
    device.onSetClipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
}

}  // namespace engine

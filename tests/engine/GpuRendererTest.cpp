#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/GpuRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Painter.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/window/DesktopWindow.h"
#include "tests/lobby/LobbyTestWorld.h"

using namespace engine;

namespace {

// SDL's software renderer drawing into a surface: the same renderer calls the window makes on a GPU, run
// on the CPU without a display.
class SoftwareTarget {
public:
    SoftwareTarget(int w, int h) : w_(w), h_(h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (renderer_) gpu_.emplace(renderer_);
    }
    ~SoftwareTarget() {
        gpu_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool Ok() const { return gpu_.has_value(); }
    GpuRenderer& Gpu() { return *gpu_; }

    Texture Draw(const std::vector<PaintCommand>& commands) {
        gpu_->Draw(commands, w_, h_);
        SDL_RenderPresent(renderer_);
        Texture out(w_, h_);
        for (int y = 0; y < h_; ++y)
            std::memcpy(out.Row(y), static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch,
                        static_cast<std::size_t>(w_) * 4);
        return out;
    }

private:
    int w_, h_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::optional<GpuRenderer> gpu_;
};

struct Difference {
    double mean[3] = {0, 0, 0};  // per colour channel, in 0..255
    int max = 0;                 // the largest channel error of any pixel
    int shiftedMax = 0;          // how far a pixel falls outside the colours of the other frame near it
    double off = 0;              // the share of pixels for which that is more than kShifted
};

int ChannelError(std::uint32_t p, std::uint32_t q) {
    int worst = 0;
    for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(static_cast<int>((p >> (8 * c)) & 0xff) -
                                         static_cast<int>((q >> (8 * c)) & 0xff)));
    return worst;
}

constexpr int kReach = 2;
constexpr int kShifted = 48;

// Both frames are opaque (the painter's starts black), so colour alone is compared.
Difference Compare(const Texture& a, const Texture& b) {
    Difference d;
    long long sum[3] = {0, 0, 0};
    long long off = 0;
    // How far a pixel's channels fall outside the range of the other frame's pixels around it: an edge
    // one pixel off, or covered half where the other is sharp, lies inside that range.
    auto outside = [](const Texture& from, const Texture& to, int x, int y) {
        std::uint32_t p = from.Row(y)[x];
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            int v = static_cast<int>((p >> (8 * c)) & 0xff), lo = 255, hi = 0;
            for (int dy = -kReach; dy <= kReach; ++dy)
                for (int dx = -kReach; dx <= kReach; ++dx) {
                    int nx = std::clamp(x + dx, 0, to.Width() - 1),
                        ny = std::clamp(y + dy, 0, to.Height() - 1);
                    int w = static_cast<int>((to.Row(ny)[nx] >> (8 * c)) & 0xff);
                    lo = std::min(lo, w);
                    hi = std::max(hi, w);
                }
            worst = std::max({worst, lo - v, v - hi});
        }
        return worst;
    };
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            std::uint32_t p = a.Row(y)[x], q = b.Row(y)[x];
            for (int c = 0; c < 3; ++c)
                sum[c] += std::abs(static_cast<int>((p >> (8 * c)) & 0xff) -
                                   static_cast<int>((q >> (8 * c)) & 0xff));
            int e = ChannelError(p, q);
            d.max = std::max(d.max, e);
            if (e <= kShifted) continue;
            int o = std::max(outside(a, b, x, y), outside(b, a, x, y));
            d.shiftedMax = std::max(d.shiftedMax, o);
            off += o > kShifted;
        }
    }
    const double n = static_cast<double>(a.Width()) * a.Height();
    for (int c = 0; c < 3; ++c) d.mean[c] = static_cast<double>(sum[c]) / n;
    d.off = static_cast<double>(off) / n;
    return d;
}

std::string Describe(const Difference& d) {
    char text[200];
    std::snprintf(
        text, sizeof text,
        "mean error r %.3f g %.3f b %.3f, max %d, max beyond the colours nearby %d, share of pixels "
        "beyond them %.4f%%",
        d.mean[0], d.mean[1], d.mean[2], d.max, d.shiftedMax, d.off * 100);
    return text;
}

// SDL's software triangles place edges up to a pixel away from where a GPU (and the painter) puts them,
// cover an edge pixel partly where the painter's is sharp, and pick texels by integer steps, up to a
// texel off (several pixels where art is drawn large, as the board's frame is); blends round a level or
// two apart. So:
//  - the mean error per channel stays under kMean of 255 (these frames measure 1.1 to 2.9): one panel
//    or text drawn in the wrong colour, or missing, moves it past that (a tint dropped: 6 to 38);
//  - a pixel may be off more than kShifted levels from every colour of the other frame within kReach
//    pixels around it on under kOff of the frame (these frames: at most 0.26 %, the board's frame
//    edges; a tint dropped: 3.4 to 14 %).
constexpr double kMean = 3.5;
constexpr double kOff = 0.004;

void ExpectClose(const Texture& painter, const Texture& gpu, const std::string& scene) {
    ASSERT_EQ(painter.Width(), gpu.Width());
    ASSERT_EQ(painter.Height(), gpu.Height());
    Difference d = Compare(painter, gpu);
    for (int c = 0; c < 3; ++c) EXPECT_LT(d.mean[c], kMean) << scene << ": " << Describe(d);
    EXPECT_LT(d.off, kOff) << scene << ": " << Describe(d);
    std::printf("%s: %s\n", scene.c_str(), Describe(d).c_str());
    if (const char* dir = std::getenv("VREN_GPU_TEST_PNG")) {
        WritePng(painter, std::string(dir) + "/" + scene + "-painter.png");
        WritePng(gpu, std::string(dir) + "/" + scene + "-gpu.png");
    }
}

// SDL's software triangles sample the nearest texel only, so the frames compared are drawn with
// filtering off on both sides; the choice of filter is the painter's own rule, applied as it stands.
std::vector<PaintCommand> Unfiltered(std::vector<PaintCommand> commands) {
    for (PaintCommand& c : commands) c.quad.bilinear = false;
    return commands;
}

Texture Paint(const std::vector<PaintCommand>& commands, int w, int h) {
    Texture frame(w, h, Texture::Pack(0, 0, 0, 255));
    Painter::Replay(commands, frame, 0, h);
    return frame;
}

void ExpectSceneClose(World& world, const std::string& scene) {
    Texture sized;
    std::vector<PaintCommand> commands;
    SceneRenderer::Record(world, sized, commands);
    ASSERT_FALSE(commands.empty());
    commands = Unfiltered(std::move(commands));
    SoftwareTarget target(sized.Width(), sized.Height());
    ASSERT_TRUE(target.Ok()) << SDL_GetError();
    ExpectClose(Paint(commands, sized.Width(), sized.Height()), target.Draw(commands), scene);
}

// The game's own frames: the lobby, a level's board, and a popup full of text.
TEST(GpuRenderer, DrawsTheGamesScenesAsThePainterDoes) {
    vren::test::LobbyTestWorld t;
    t.EnterLobby();
    ExpectSceneClose(t.w(), "lobby");

    Popup* settings = t.popups()->Create(PopupType::PopupSetting);
    ASSERT_NE(settings, nullptr);
    settings->BaseOpen();
    t.hw.StepSeconds(1.2);
    ASSERT_EQ(t.TopType(), PopupType::PopupSetting);
    ExpectSceneClose(t.w(), "settings");
    t.popups()->CloseAllPopup(false);
    t.hw.Step(5);

    t.Switch(SceneType::Game);
    t.hw.StepSeconds(3);
    ExpectSceneClose(t.w(), "board");
}

// Each kind of drawing call, including those the scenes above use little: rotated and flipped quads,
// every fill method, rounded shapes, ellipses, strokes, masks, clips and clears.
TEST(GpuRenderer, DrawsEveryKindOfCallAsThePainterDoes) {
    Texture art(48, 40);
    for (int y = 0; y < art.Height(); ++y)
        for (int x = 0; x < art.Width(); ++x) {
            // A soft picture with a transparent margin, as the catalogue's art has.
            bool inside = x > 3 && y > 3 && x < 44 && y < 36;
            art.Row(y)[x] = Texture::Pack(static_cast<std::uint8_t>(120 + x * 2),
                                          static_cast<std::uint8_t>(60 + y * 3), 200, inside ? 255 : 0);
        }
    std::vector<std::uint8_t> mask(14 * 18);
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 14; ++x) mask[static_cast<std::size_t>(y) * 14 + x] = (x + y) % 7 < 4 ? 255 : 90;

    const int w = 320, h = 400;
    Texture scratch(w, h);
    std::vector<PaintCommand> commands;
    Painter rec(scratch, &commands);
    rec.Clear(Color(0.15f, 0.2f, 0.3f, 1));
    rec.FillRect({10.5f, 10.25f, 120, 30}, Color(0.9f, 0.4f, 0.1f, 1));
    rec.FillRect({60, 20, 120, 40}, Color(0.2f, 0.9f, 0.3f, 0.5f));
    rec.StrokeRect({200, 10, 100, 50}, 3, Color(1, 1, 1, 0.8f));
    rec.FillRoundedRect({10, 60, 140, 60}, 18, Color(0.95f, 0.85f, 0.3f, 1));
    rec.StrokeRoundedRect({170, 60, 130, 60}, 14, 4, Color(0.3f, 0.3f, 0.9f, 1));
    rec.FillEllipse({20, 130, 90, 60}, Color(0.8f, 0.2f, 0.6f, 0.9f));
    // Exact size, scaled up, scaled down, rotated, flipped and tinted.
    rec.DrawQuad(Quad::Axis({130, 130, 48, 40}, Color::White(), &art));
    rec.DrawQuad(Quad::Axis({190, 130, 96, 80}, Color(1, 0.8f, 0.8f, 0.9f), &art));
    Quad rotated = Quad::Axis({0, 0, 0, 0}, Color::White(), &art);
    rotated.topLeft = {40, 220};
    rotated.topRight = {100, 200};
    rotated.bottomLeft = {60, 280};
    rec.DrawQuad(rotated);
    Quad flipped = Quad::Axis({200, 220, -60, 50}, Color::White(), &art);
    flipped.topLeft = {260, 220};
    flipped.topRight = {200, 220};
    rec.DrawQuad(flipped);
    // Every fill, in a row of small tiles.
    const QuadFillMethod methods[] = {QuadFillMethod::Horizontal, QuadFillMethod::Vertical,
                                      QuadFillMethod::Radial90, QuadFillMethod::Radial180,
                                      QuadFillMethod::Radial360};
    float x = 10;
    for (QuadFillMethod m : methods) {
        for (int origin = 0; origin < 2; ++origin) {
            Quad q = Quad::Axis({x, 300, 28, 28}, Color(0.4f, 0.9f, 1, 1), origin == 0 ? nullptr : &art);
            q.fill = {m, 0.62f, origin * 2 + 1, origin == 0};
            rec.DrawQuad(q);
            x += 30;
        }
    }
    rec.DrawMask(mask.data(), 14, 18, 14, 20, 340, Color(1, 1, 1, 1));
    rec.DrawMask(mask.data(), 14, 18, 14, 40, 340, Color(1, 0.9f, 0.2f, 0.7f));
    // A clip cutting a panel and a glyph, then cleared inside.
    rec.SetClip({100.4f, 335.6f, 80, 40});
    rec.FillRoundedRect({90, 330, 120, 60}, 12, Color(0.9f, 0.9f, 0.9f, 1));
    rec.DrawMask(mask.data(), 14, 18, 14, 95, 350, Color(0.1f, 0.1f, 0.1f, 1));
    rec.SetClip({230, 330, 60, 50});
    rec.Clear(Color(0.5f, 0.1f, 0.1f, 1));
    rec.ResetClip();

    SoftwareTarget target(w, h);
    ASSERT_TRUE(target.Ok()) << SDL_GetError();
    commands = Unfiltered(std::move(commands));
    ExpectClose(Paint(commands, w, h), target.Draw(commands), "calls");
}

// A texture made where a freed one lived is a new texture to the renderer, however alike the two look
// to a cache keyed by address; a texture drawn again is not made again.
TEST(GpuRenderer, KnowsANewTextureAtAFreedOnesAddress) {
    std::optional<Texture> slot;
    slot.emplace(8, 8, Texture::Pack(255, 0, 0, 255));
    const Texture* at = &*slot;
    std::vector<PaintCommand> commands;
    Texture scratch(16, 16);
    Painter rec(scratch, &commands);
    rec.DrawQuad(Quad::Axis({4, 4, 8, 8}, Color::White(), at));

    SoftwareTarget target(16, 16);
    ASSERT_TRUE(target.Ok()) << SDL_GetError();
    EXPECT_EQ(target.Draw(commands).At(8, 8), Texture::Pack(255, 0, 0, 255));
    EXPECT_EQ(target.Draw(commands).At(8, 8), Texture::Pack(255, 0, 0, 255));
    EXPECT_EQ(target.Gpu().CachedTextures(), 1u);

    slot.emplace(8, 8, Texture::Pack(0, 0, 255, 255));
    ASSERT_EQ(&*slot, at);
    EXPECT_EQ(target.Draw(commands).At(8, 8), Texture::Pack(0, 0, 255, 255));
    EXPECT_EQ(target.Gpu().CachedTextures(), 1u);
}

}  // namespace

// Without a GPU the window keeps the painter unless told otherwise; told to, it draws the calls through
// whatever renderer it has (here SDL's display-less driver and its software renderer), resized too.
TEST(GpuRenderer, TheWindowFallsBackToThePainterWithoutAGpu) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string why;
    auto automatic = DesktopWindow::Open("test", 72, 128, why);
    if (!automatic) GTEST_SKIP() << why;
    EXPECT_FALSE(automatic->DrawsCalls()) << automatic->Drawing();
    EXPECT_EQ(automatic->Drawing().rfind("painter", 0), 0u) << automatic->Drawing();
    automatic.reset();

    auto forced = DesktopWindow::Open("test", 72, 128, why, WindowDrawing::Gpu);
    ASSERT_NE(forced, nullptr) << why;
    EXPECT_TRUE(forced->DrawsCalls());
    World w;
    Texture scratch(72, 128);
    std::vector<PaintCommand> commands;
    Painter rec(scratch, &commands);
    rec.FillRoundedRect({8, 8, 56, 40}, 10, Color(0.9f, 0.5f, 0.2f, 1));
    forced->Present(commands, 72, 128);
    EXPECT_TRUE(forced->Pump(w));
    forced->Resize(w, 96, 160);
    const Screen& s = Screen::Of(w);
    forced->Present(commands, s.width, s.height);
    EXPECT_TRUE(forced->Pump(w));
}

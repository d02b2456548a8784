#include <gtest/gtest.h>

#include <string>

#include "engine/render/Painter.h"

namespace {

using engine::Color;
using engine::Painter;
using engine::Quad;
using engine::QuadFillMethod;
using engine::Rect;
using engine::Texture;

// 13 x 9 texels of distinct colours: opaque inside, a band of half-transparent texels and a fully
// transparent corner, so every blend branch is met.
Texture Art() {
    Texture t(13, 9);
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x) {
            std::uint8_t a = x < 3 && y < 2 ? 0 : (y == 4 || x == 9 ? 128 : 255);
            t.Row(y)[x] = Texture::Pack(static_cast<std::uint8_t>(x * 19), static_cast<std::uint8_t>(y * 27),
                                        static_cast<std::uint8_t>(200 - x * 7 - y * 5), a);
        }
    return t;
}

// A target with opaque and half-transparent pixels under the sprite.
Texture Backdrop() {
    Texture t(24, 20);
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
            t.Row(y)[x] = Texture::Pack(static_cast<std::uint8_t>(x * 10), 90, static_cast<std::uint8_t>(y * 12),
                                        x < 6 ? 100 : 255);
    return t;
}

struct BlitCase {
    std::string name;
    float x, y;          // where the sprite's top left corner lands
    Rect source{};       // empty: the whole texture
    Color tint = Color::White();
    Rect clip{0, 0, 24, 20};
};

}  // namespace

// A sprite drawn at its own size, unrotated, takes the blit; the same quad with a fill that shows
// everything goes through the per-pixel sampler. Both must leave the same pixels.
TEST(PainterBlit, MatchesTheGeneralPathPixelForPixel) {
    const Texture art = Art();
    const BlitCase cases[] = {
        {"exact size inside", 5, 4},
        {"fractional position", 5.3f, 4.7f},
        {"half-pixel position", 6.5f, 3.5f},
        {"clipped at the left and top edges", -4, -3},
        {"clipped at the right and bottom edges", 17.25f, 14.6f},
        {"part of the texture", 2, 3, {3, 1, 7, 6}},
        {"fractional source rect", 2, 3, {2.5f, 1.25f, 7, 6}},
        {"tint and alpha", 4, 5, {}, {0.9f, 0.4f, 0.6f, 0.55f}},
        {"alpha only", 4, 5, {}, {1, 1, 1, 0.3f}},
        {"inside a clip", 3, 2, {}, Color::White(), {6.5f, 4, 7, 5}},
    };
    for (const BlitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const float w = c.source.width > 0 ? c.source.width : 13, h = c.source.height > 0 ? c.source.height : 9;
        Quad q = Quad::Axis({c.x, c.y, w, h}, c.tint, &art);
        q.source = c.source;
        Texture fast = Backdrop(), general = Backdrop();
        Painter pf(fast);
        pf.SetClip(c.clip);
        pf.DrawQuad(q);
        q.fill.method = QuadFillMethod::Horizontal;
        q.fill.amount = 1;
        Painter pg(general);
        pg.SetClip(c.clip);
        pg.DrawQuad(q);
        int differing = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < fast.Height(); ++y)
            for (int x = 0; x < fast.Width(); ++x)
                if (fast.Row(y)[x] != general.Row(y)[x] && differing++ == 0) firstX = x, firstY = y;
        EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY;
        const Texture before = Backdrop();
        bool drew = false;
        for (int y = 0; y < fast.Height() && !drew; ++y)
            for (int x = 0; x < fast.Width(); ++x) drew = drew || fast.Row(y)[x] != before.Row(y)[x];
        EXPECT_TRUE(drew) << "nothing was drawn";
    }
}

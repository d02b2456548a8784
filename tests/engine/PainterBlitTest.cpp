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
using engine::Vector2;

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
Texture Backdrop(int width = 24, int height = 20) {
    Texture t(width, height);
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x)
            t.Row(y)[x] = Texture::Pack(static_cast<std::uint8_t>(x * 10), 90,
                                        static_cast<std::uint8_t>(y * 12), x < 6 ? 100 : 255);
    return t;
}

struct BlitCase {
    std::string name;
    float x, y;     // where the sprite's top left corner lands
    Rect source{};  // empty: the whole texture
    Color tint = Color::White();
    Rect clip{0, 0, 24, 20};
};

// Draws the quad as it comes and again with a fill that shows everything, which takes the per-pixel
// sampler, each over a fresh backdrop; expects the same pixels and something drawn.
void ExpectSameAsSampler(Quad q, Rect clip, int width = 24, int height = 20) {
    Texture fast = Backdrop(width, height), general = Backdrop(width, height);
    Painter pf(fast);
    pf.SetClip(clip);
    pf.DrawQuad(q);
    q.fill.method = QuadFillMethod::Horizontal;
    q.fill.amount = 1;
    Painter pg(general);
    pg.SetClip(clip);
    pg.DrawQuad(q);
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < fast.Height(); ++y)
        for (int x = 0; x < fast.Width(); ++x)
            if (fast.Row(y)[x] != general.Row(y)[x] && differing++ == 0) firstX = x, firstY = y;
    EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY;
    const Texture before = Backdrop(width, height);
    bool drew = false;
    for (int y = 0; y < fast.Height() && !drew; ++y)
        for (int x = 0; x < fast.Width(); ++x) drew = drew || fast.Row(y)[x] != before.Row(y)[x];
    EXPECT_TRUE(drew) << "nothing was drawn";
}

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
        const float w = c.source.width > 0 ? c.source.width : 13,
                    h = c.source.height > 0 ? c.source.height : 9;
        Quad q = Quad::Axis({c.x, c.y, w, h}, c.tint, &art);
        q.source = c.source;
        ExpectSameAsSampler(q, c.clip);
    }
}

struct ScaledCase {
    std::string name;
    Vector2 topLeft;
    float width, height;  // negative: flipped along that axis
    Rect source{};
    Color tint = Color::White();
    Rect clip{0, 0, 64, 48};
};

// Scaled axis-aligned quads are drawn with the texel columns and rows found once per quad (enlarged ones
// filtered bilinearly, each source row filtered once); the pixels must be the per-pixel sampler's, bit
// for bit.
TEST(PainterScaled, MatchesTheGeneralPathPixelForPixel) {
    const Texture art = Art();
    const ScaledCase cases[] = {
        {"twice the size", {3, 2}, 26, 18},
        {"odd scale at a fractional position", {2.3f, 1.6f}, 47.1f, 33.3f},
        {"barely enlarged", {5.5f, 4.25f}, 13.9f, 9.6f},
        {"stretched one way only", {1, 3}, 40, 9},
        {"shrunk one way, enlarged the other", {4, 1}, 10, 30},
        {"flipped horizontally", {50.5f, 2}, -30, 20},
        {"flipped vertically", {2, 40.2f}, 30, -25},
        {"clipped at every frame edge", {-9.5f, -7.25f}, 83, 62},
        {"part of the texture", {2, 3}, 35, 30, {3, 1, 7, 6}},
        {"fractional source rect", {2, 3}, 31, 27, {2.5f, 1.25f, 7.5f, 6.5f}},
        {"single texel source", {6, 6}, 20, 20, {4, 5, 1, 1}},
        {"mostly the transparent corner", {3, 3}, 30, 20, {0, 0, 4, 3}},
        {"tint and alpha", {4, 5}, 33, 21, {}, {0.9f, 0.4f, 0.6f, 0.55f}},
        {"alpha only", {4, 5}, 33, 21, {}, {1, 1, 1, 0.3f}},
        {"inside a clip", {3, 2}, 40, 30, {}, Color::White(), {10.5f, 7, 20, 13.5f}},
        // Shrunk both ways: sampled nearest.
        {"shrunk", {2.4f, 2.2f}, 9, 6},
        {"shrunk, flipped and tinted", {12, 10}, -8.5f, -7, {}, {0.5f, 1, 0.8f, 0.7f}},
        {"shrunk part at the edges", {-1.5f, -0.5f}, 5, 4, {3, 2, 9, 7}},
    };
    for (const ScaledCase& c : cases) {
        SCOPED_TRACE(c.name);
        Quad q;
        q.topLeft = c.topLeft;
        q.topRight = {c.topLeft.x + c.width, c.topLeft.y};
        q.bottomLeft = {c.topLeft.x, c.topLeft.y + c.height};
        q.texture = &art;
        q.source = c.source;
        q.tint = c.tint;
        // Enlarged quads drawn again are kept and then drawn from what was kept.
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE("drawn " + std::to_string(round + 1) + " times");
            ExpectSameAsSampler(q, c.clip, 64, 48);
        }
    }
}

// What is kept of an enlarged quad is used only while the texels it read still hold the same values.
TEST(PainterScaled, KeptSamplesFollowChangesToTheTexture) {
    Texture art = Art();
    Quad q;
    q.topLeft = {2.5f, 3.25f};
    q.topRight = {41.5f, 3.25f};
    q.bottomLeft = {2.5f, 30.75f};
    q.texture = &art;
    for (int round = 0; round < 3; ++round) ExpectSameAsSampler(q, {0, 0, 64, 48}, 64, 48);
    // One texel changed in place, then the whole texture replaced by another of the same size.
    art.Row(6)[7] = Texture::Pack(255, 0, 255, 255);
    for (int round = 0; round < 3; ++round) ExpectSameAsSampler(q, {0, 0, 64, 48}, 64, 48);
    art = Texture(13, 9, Texture::Pack(10, 200, 30, 160));
    ExpectSameAsSampler(q, {0, 0, 64, 48}, 64, 48);
    // Another tint over the same texels.
    q.tint = {0.5f, 0.25f, 1, 1};
    ExpectSameAsSampler(q, {0, 0, 64, 48}, 64, 48);
}

/*
 * Records a random scene as a list of paint commands, replays it once over the whole frame and
 * once in narrow bands, and requires identical pixels. The scene mixes shapes, textured quads,
 * masks and clip changes, many of them crossing band edges or the frame's border. That exposes any
 * command whose result depends on where its band begins.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Random.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// The renderer draws a frame in bands on several threads; any split must give the very same pixels as
// drawing the whole frame at once.
TEST(RenderBandsTest, BandedReplayMatchesAWholeFrameReplay) {
    Texture tex(37, 29);
    for (int y = 0; y < tex.Height(); ++y)
        for (int x = 0; x < tex.Width(); ++x)
            tex.Row(y)[x] = Texture::Pack(static_cast<unsigned>(x * 7), static_cast<unsigned>(y * 9), 128,
                                          x % 5 == 0 ? 0 : 255);
    std::vector<std::uint8_t> mask(20 * 12);
    // The cast wraps at 256, so i = 7 gives 259 - 256 = 3 and coverage varies widely.
    for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = static_cast<std::uint8_t>(i * 37);

    Texture scratch(160, 240);
    std::vector<PaintCommand> commands;
    Painter rec(scratch, &commands);
    // A fixed seed gives the same scene on every run, so a difference can be reproduced.
    Random rng(99);
    auto f = [&](float lo, float hi) { return rng.Range(lo, hi); };
    rec.Clear(Color(0.1f, 0.2f, 0.3f, 1));
    for (int i = 0; i < 60; ++i) {
        Color c(f(0, 1), f(0, 1), f(0, 1), f(0.2f, 1));
        Rect r{f(-20, 150), f(-20, 230), f(1, 80), f(1, 80)};
        switch (i % 6) {
            case 0:
                rec.FillRect(r, c);
                break;
            case 1:
                rec.FillRoundedRect(r, f(0, 20), c);
                break;
            case 2:
                rec.FillEllipse(r, c);
                break;
            case 3: {
                Quad q = Quad::Axis(r, c, &tex);
                // Moving two corners makes the upright quad slanted, so its edges cross rows at
                // changing x positions.
                q.topRight = q.topLeft + Vector2(f(10, 90), f(-30, 30));
                q.bottomLeft = q.topLeft + Vector2(f(-30, 30), f(10, 90));
                // Quads occur at i = 3, 9, 15 and so on; every second one, starting with 3, gets
                // the radial fill.
                q.fill.method = i % 12 == 3 ? QuadFillMethod::Radial360 : QuadFillMethod::None;
                q.fill.amount = 0.6f;
                rec.DrawQuad(q);
                break;
            }
            case 4:
                rec.DrawMask(mask.data(), 20, 12, 20, static_cast<int>(r.x), static_cast<int>(r.y), c);
                break;
            case 5:
                rec.SetClip({f(0, 80), f(0, 120), f(20, 100), f(20, 150)});
                break;
        }
        // A clip stays in force for later commands, so it is lifted after i = 16, 33 and 50 to let
        // some shapes draw unclipped.
        if (i % 17 == 16) rec.ResetClip();
    }

    Texture whole(160, 240), banded(160, 240);
    Painter::Replay(commands, whole, 0, 240);
    // 240 is not a multiple of 7: after 34 full bands, the last one starts at row 238 and has only
    // 2 rows, hence the min.
    for (int y0 = 0; y0 < 240; y0 += 7) Painter::Replay(commands, banded, y0, std::min(240, y0 + 7));
    int differing = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 160; ++x) differing += whole.Row(y)[x] != banded.Row(y)[x];
    EXPECT_EQ(differing, 0);
}

}  // namespace

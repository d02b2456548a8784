#include <gtest/gtest.h>

#include <vector>

#include "engine/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessWorld.h"

// The window redraws only when the scene asks for other drawing calls, and what it then shows is the
// frame a full render gives.
TEST(SceneRedraw, SkipsAnUnchangedSceneAndDrawsEveryChange) {
    vren::test::HeadlessWorld hw;
    engine::World& w = hw.world();
    engine::RenderAssets::Of(w);
    engine::GameObject* camGo = w.CreateGameObject("Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<engine::Camera>()->orthographicSize = 6.4f;
    engine::GameObject* piece = w.CreateGameObject("Piece");
    piece->AddComponent<engine::SpriteRenderer>()->sprite = "Bench/Piece3";
    hw.Step();

    engine::Texture frame;
    std::vector<engine::PaintCommand> last;
    EXPECT_TRUE(engine::SceneRenderer::Redraw(w, frame, last));
    hw.Step();
    EXPECT_FALSE(engine::SceneRenderer::Redraw(w, frame, last)) << "nothing moved";

    piece->GetTransform()->SetLocalPosition({1.5f, -2, 0});
    hw.Step();
    EXPECT_TRUE(engine::SceneRenderer::Redraw(w, frame, last));
    engine::Texture full = engine::SceneRenderer::Capture(w);
    ASSERT_EQ(frame.Width(), full.Width());
    ASSERT_EQ(frame.Height(), full.Height());
    EXPECT_TRUE(std::equal(frame.Data(), frame.Data() + frame.Width() * frame.Height(), full.Data()));
    EXPECT_FALSE(engine::SceneRenderer::Redraw(w, frame, last));
}

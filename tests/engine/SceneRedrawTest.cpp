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

// A frame whose calls changed only in some rows draws those rows again and keeps the rest, and the
// picture is still the one a full render gives; calls that changed off the screen draw nothing.
TEST(SceneRedraw, DrawsOnlyTheRowsThatChangedAndNothingForChangesOffTheScreen) {
    vren::test::HeadlessWorld hw;
    engine::World& w = hw.world();
    engine::RenderAssets::Of(w);
    engine::GameObject* camGo = w.CreateGameObject("Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<engine::Camera>()->orthographicSize = 6.4f;
    engine::GameObject* still = w.CreateGameObject("Still");
    still->AddComponent<engine::SpriteRenderer>()->sprite = "Bench/Piece3";
    still->GetTransform()->SetLocalPosition({-1, 3, 0});
    engine::GameObject* moving = w.CreateGameObject("Moving");
    moving->AddComponent<engine::SpriteRenderer>()->sprite = "Bench/Piece3";
    hw.Step();

    engine::Texture frame;
    std::vector<engine::PaintCommand> last;
    ASSERT_TRUE(engine::SceneRenderer::Redraw(w, frame, last));
    // Small steps down the screen, across bands, overlapping the still piece on the way.
    for (float y : {-0.03f, -0.5f, 1.2f, 2.6f, 3.1f, -5.5f}) {
        moving->GetTransform()->SetLocalPosition({-0.6f, y, 0});
        hw.Step();
        EXPECT_TRUE(engine::SceneRenderer::Redraw(w, frame, last)) << y;
        engine::Texture full = engine::SceneRenderer::Capture(w);
        ASSERT_EQ(frame.Width(), full.Width());
        EXPECT_TRUE(std::equal(frame.Data(), frame.Data() + frame.Width() * frame.Height(), full.Data()))
            << y;
    }
    for (float y : {-20.0f, -21.0f}) {
        moving->GetTransform()->SetLocalPosition({0, y, 0});
        hw.Step();
        engine::SceneRenderer::Redraw(w, frame, last);
    }
    moving->GetTransform()->SetLocalPosition({0.4f, -22, 0});
    hw.Step();
    EXPECT_FALSE(engine::SceneRenderer::Redraw(w, frame, last)) << "moved below the screen";
    engine::Texture full = engine::SceneRenderer::Capture(w);
    EXPECT_TRUE(std::equal(frame.Data(), frame.Data() + frame.Width() * frame.Height(), full.Data()));
}

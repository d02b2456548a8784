/*
 * Times SceneRenderer::Render on a fixed scene and reports milliseconds per frame. The scene is
 * built, stepped once and drawn once before timing starts. The timed loop neither steps the world
 * nor changes an object, so it measures drawing the same picture again into the same texture.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessWorld.h"

// One 720 x 1280 frame of 300 sprites (about 80 x 80 pixels each, some rotated) under a camera and 100
// labels on an overlay canvas.
static void BM_RenderFrame300Sprites100Labels(benchmark::State& state) {
    vren::test::HeadlessWorld hw;
    engine::World& w = hw.world();
    engine::RenderAssets::Of(w);
    engine::GameObject* camGo = w.CreateGameObject("Camera");
    camGo->SetTag("MainCamera");
    camGo->AddComponent<engine::Camera>()->orthographicSize = 6.4f;
    // The pieces fill 15 columns and 20 rows: piece 299 is in column 14 and row 19, at about (3.1,
    // 5.4).
    for (int i = 0; i < 300; ++i) {
        engine::GameObject* go = w.CreateGameObject("Piece" + std::to_string(i));
        go->GetTransform()->SetLocalPosition(
            {-3.2f + static_cast<float>(i % 15) * 0.45f, -6 + static_cast<float>(i / 15) * 0.6f, 0});
        go->GetTransform()->SetLocalScale({0.62f, 0.62f, 1});
        if (i % 4 == 0) go->GetTransform()->SetLocalRotationZ(30);
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        // Twelve names serve 300 pieces, 25 pieces to a name, so the cached sprites are shared.
        sr->sprite = "Bench/Piece" + std::to_string(i % 12);
        sr->sortingOrder = i % 3;
    }
    engine::GameObject* canvas = engine::CreateUIObject(w, "Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    // Four columns by 25 rows: label 99 lands at (270, 552) and reads "Coins 3663".
    for (int i = 0; i < 100; ++i) {
        engine::GameObject* go = engine::CreateUIObject(w, "Label" + std::to_string(i), canvas);
        auto* rt = engine::RectOf(go);
        rt->SetSizeDelta({160, 40});
        rt->SetAnchoredPosition(
            {-270 + static_cast<float>(i % 4) * 180, -600 + static_cast<float>(i / 4) * 48});
        auto* t = go->AddComponent<engine::Text>();
        t->text = "Coins " + std::to_string(i * 37);
        t->fontSize = 24;
        t->alignment = engine::TextAnchor::MiddleCenter;
    }
    hw.Step();
    engine::Texture frame;
    engine::SceneRenderer::Render(w, frame);  // warms the sprite and glyph caches
    for (auto _ : state) {
        engine::SceneRenderer::Render(w, frame);
        // Using the pixel pointer keeps the compiler from dropping the render as unused work.
        benchmark::DoNotOptimize(frame.Data());
    }
}
BENCHMARK(BM_RenderFrame300Sprites100Labels)->Unit(benchmark::kMillisecond);

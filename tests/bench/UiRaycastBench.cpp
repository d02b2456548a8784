/*
 * Times EventSystem::RaycastTopmost against a screen of 300 buttons, each with an image and a text
 * label. The world is stepped once after building and not again, so the loop measures the lookups
 * and no frame work.
 */
#include <benchmark/benchmark.h>

#include "engine/EventSystem.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A popup-like screen: 300 buttons in rows of 10 panels, each with a label, on a scaled canvas.
void BM_RaycastThreeHundredUiTargets(benchmark::State& state) {
    Log::SetStderrLevel(LogLevel::Error);
    World w;
    auto* es = w.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvas = CreateUIObject(w, "Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    for (int row = 0; row < 30; ++row) {
        GameObject* r = CreateUIObject(w, "Row", canvas);
        RectOf(r)->SetSizeDelta({720, 40});
        // Rows run from y 600 down to -560, with row 15 at 0.
        RectOf(r)->SetAnchoredPosition({0, 600.0f - 40 * row});
        for (int i = 0; i < 10; ++i) {
            GameObject* b = CreateUIObject(w, "Button", r);
            RectOf(b)->SetSizeDelta({70, 36});
            // Ten buttons 70 wide, centred from -315 to 315, touch each other and span 700 of the
            // row's 720.
            RectOf(b)->SetAnchoredPosition({-315.0f + 70 * i, 0});
            b->AddComponent<Image>();
            b->AddComponent<Button>();
            GameObject* label = CreateUIObject(w, "Label", b);
            RectOf(label)->StretchToParent();
            label->AddComponent<Text>()->text = "Buy";
        }
    }
    w.Step(0.02f);
    float x = 0;
    for (auto _ : state) {
        // The pointer sweeps 37, 74 and so on up to 703, then returns to 0, so successive lookups
        // do not repeat one point.
        x = x > 700 ? 0 : x + 37;
        benchmark::DoNotOptimize(es->RaycastTopmost({x, 640}));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastThreeHundredUiTargets)->Unit(benchmark::kMicrosecond);

}  // namespace

#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessWorld.h"

namespace vren::test {

// A headless world with an event system and one overlay canvas scaled from 720 x 1280 (scale 1 on the
// default screen, so canvas units are pixels and the canvas centre is the screen point (360, 640)).
struct UiWorld {
    HeadlessWorld hw;
    engine::World& w = hw.world();
    engine::EventSystem* es = nullptr;
    engine::Canvas* canvas = nullptr;

    UiWorld() {
        es = w.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* c = engine::CreateUIObject(w, "Canvas");
        canvas = c->AddComponent<engine::Canvas>();
        c->AddComponent<engine::CanvasScaler>();
    }
    engine::Input& input() { return engine::Input::Of(w); }

    // An image of the given size whose centre sits at the given offset from its parent's centre.
    engine::GameObject* Panel(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                              engine::Vector2 size) {
        engine::GameObject* go = engine::CreateUIObject(w, name, parent ? parent : canvas->GetGameObject());
        auto* rt = engine::RectOf(go);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        go->AddComponent<engine::Image>();
        return go;
    }
    engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, engine::Vector2 centre,
                               engine::Vector2 size, int* clicks) {
        auto* b = Panel(name, parent, centre, size)->AddComponent<engine::Button>();
        if (clicks) b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }
    void Tap(float x, float y) {
        input().PushTap(x, y);
        hw.Step();
    }
    void Down(float x, float y) {
        input().PushPointerDown(x, y);
        hw.Step();
    }
    void MoveTo(float x, float y) {
        input().PushPointerMove(x, y);
        hw.Step();
    }
    void Up(float x, float y) {
        input().PushPointerUp(x, y);
        hw.Step();
    }
    // A press, a drag in steps and a release.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 5) {
        Down(from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            MoveTo(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        }
        Up(to.x, to.y);
    }
};

}  // namespace vren::test

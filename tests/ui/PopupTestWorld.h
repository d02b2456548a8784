#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/Popup.h"
#include "ui/PopupList.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplates.h"
#include "ui/SoundSFX.h"

namespace vren::test {

// A headless world with an event system and the popup manager's own layer. Sounds are short, so the
// cap on the popup-open group never refuses a play.
struct PopupWorld {
    HeadlessWorld hw;
    engine::World& w = hw.world();
    engine::EventSystem* es = nullptr;

    PopupWorld() {
        es = w.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
        hw.sound().defaultClipLength = 0.01f;
    }

    PopupManager& pm() { return *PopupManager::Instance(); }

    // A bare popup template for a type: a root with a panel as its main view; setup adjusts it.
    void Register(PopupType type, std::function<void(Popup&)> setup = {}) {
        std::string name = "TestPopup" + std::to_string(static_cast<int>(type));
        PopupList::RegisterTemplate(w, type, name, [name, setup](engine::World& world) {
            auto* p = PopupLook::Root<Popup>(world, name);
            p->MainView = PopupLook::Panel(world, p->GetGameObject(), "MainView", {400, 300});
            if (setup) setup(*p);
            return p->GetGameObject();
        });
    }
    // Registers a bare popup that opens and closes at once.
    void RegisterInstant(PopupType type) {
        Register(type, [](Popup& p) { p.ShowOpenCloseTweenEffect = false; });
    }
    Popup* Open(PopupType type) {
        Popup* p = pm().Create(type);
        if (p) p->BaseOpen();
        return p;
    }

    int Played(SFXIndex index) const {
        const auto& played = const_cast<HeadlessWorld&>(hw).sound().played;
        return static_cast<int>(std::count(played.begin(), played.end(), SoundSFX::ClipName(index)));
    }

    static engine::Vector2 ScreenCentre(const engine::GameObject* go) {
        engine::Rect r = engine::RectOf(go)->ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void Tap(engine::Vector2 p) {
        engine::Input::Of(w).PushTap(p.x, p.y);
        hw.Step();
    }
    void TapObject(const engine::GameObject* go) { Tap(ScreenCentre(go)); }
};

}  // namespace vren::test

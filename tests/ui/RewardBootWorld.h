#pragma once

#include <functional>
#include <string>

#include "core/BootScene.h"
#include "core/PlayerDataManager.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/PopupManager.h"
#include "ui/SoundSFX.h"
#include "ui/UIManager.h"
#include "ui/UpdateCoin.h"

namespace vren::test {

// The boot scene's managers without the boot itself: the UI manager with its bar and reward effects,
// the popup manager and the player state store. The bar's panel is shown, as the lobby shows it.
struct RewardBootWorld {
    HeadlessWorld hw;
    engine::World& w = hw.world();

    // before runs ahead of the boot scene, to install services its managers read at start.
    explicit RewardBootWorld(const std::function<void(engine::World&)>& before = nullptr) {
        hw.sound().defaultClipLength = 0.01f;
        if (before) before(w);
        RegisterBootScene(w, BootRoot::Omit);
        w.LoadBootScene("Boot");
        hw.Step(2);
        UIManager::holdOnUpdateCoin = false;
        UIManager::holdOnUpdateSoftCoin = false;
        UIManager::holdOnUpdateSeasonEventCoin = false;
    }
    ~RewardBootWorld() {
        UIManager::holdOnUpdateCoin = false;
        UIManager::holdOnUpdateSoftCoin = false;
        UIManager::holdOnUpdateSeasonEventCoin = false;
    }

    UIManager& ui() { return *UIManager::Instance(); }
    PlayerDataManager& store() { return *PlayerDataManager::Instance(); }
    PopupManager& popups() { return *PopupManager::Instance(); }
    engine::EventSystem* events() { return w.FindObjectOfType<engine::EventSystem>(true); }

    void ShowBar() {
        ui().ObjCoinCurrencyPanel->SetActive(true);
        ui().SetCoinCurrencyMenuLayer(false);
    }

    // Live effect objects made from a template (their root carries the template's name).
    int Count(const std::string& name) const {
        int n = 0;
        for (auto* img : w.FindObjectsOfType<engine::Image>())
            if (img->GetGameObject()->Name() == name && !img->GetGameObject()->IsDestroying()) ++n;
        return n;
    }

    int Played(SFXIndex index) {
        int n = 0;
        std::string clip = SoundSFX::ClipName(index);
        for (const auto& c : hw.sound().played)
            if (c == clip) ++n;
        return n;
    }
};

}  // namespace vren::test

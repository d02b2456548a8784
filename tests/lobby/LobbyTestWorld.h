#pragma once

#include <optional>
#include <string>

#include "buildup/BuildUpManager.h"
#include "core/BootScene.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "lobby/LobbyScene.h"
#include "lobby/SceneLobby.h"
#include "puzzle/GameScene.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace vren::test {

// The boot scene's managers with the real Lobby and Game scenes, entered through scene switches and
// driven through the input layer.
class LobbyTestWorld {
public:
    // localNow: the local clock reading the run starts at (the fake clock's own default otherwise).
    // The first episode's introduction counts as seen unless asked for, so its dialog does not cover the
    // lobby.
    explicit LobbyTestWorld(std::optional<engine::DateTime> localNow = std::nullopt,
                            bool introductionSeen = true) {
        if (localNow) hw.clock().SetLocal(*localNow);
        if (introductionSeen) hw.prefs().SetFlag(QelBuildUp::BuildUpManager::StartedKey(1), false);
        SceneLobby::firstLobby = true;
        UIManager::holdOnUpdateSoftCoin = false;
        UIManager::holdOnUpdateCoin = false;
        RegisterBootScene(w(), BootRoot::Omit);
        RegisterGameScene(w());
        RegisterLobbyScene(w());
        w().LoadBootScene("Boot");
        hw.Step();
    }

    engine::World& w() { return hw.world(); }
    SceneControlManager* scenes() { return SceneControlManager::Instance(); }
    PlayerDataManager* player() { return PlayerDataManager::Instance(); }
    PopupManager* popups() { return PopupManager::Instance(); }
    SceneLobby* lobby() { return dynamic_cast<SceneLobby*>(scenes()->CurrentScene.Get()); }
    PopupType TopType() { return popups()->CurrentPopup ? popups()->CurrentPopupType : PopupType::PopupNone; }

    void Switch(SceneType type) {
        scenes()->LoadScene(type, SceneChangeEffect::Curtain);
        hw.Step();
        hw.StepUntil([this] { return !scenes()->IsLoadingScene; });
    }
    // Into the lobby, through its arrival (the fly-in wait and the checks).
    void EnterLobby() {
        Switch(SceneType::Lobby);
        hw.StepSeconds(1.5);
    }

    static engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
        if (!root) return nullptr;
        if (root->Name() == name) return root;
        for (const auto& c : root->Children())
            if (engine::GameObject* f = Find(c.get(), name)) return f;
        return nullptr;
    }
    engine::GameObject* InLobby(const std::string& name) { return Find(lobby()->GetGameObject(), name); }
    engine::GameObject* InPopup(const std::string& name) {
        return popups()->CurrentPopup ? Find(popups()->CurrentPopup->GetGameObject(), name) : nullptr;
    }

    static engine::Vector2 Centre(engine::GameObject* go) {
        engine::Rect r = engine::RectOf(go)->ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    engine::Input& input() { return engine::Input::Of(w()); }
    void Tap(engine::Vector2 p) {
        input().PushPointerDown(p.x, p.y);
        hw.Step();
        input().PushPointerUp(p.x, p.y);
        hw.Step();
    }
    void Tap(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        Tap(Centre(go));
    }
    // Press, move across in a few frames, release.
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames = 8) {
        input().PushPointerDown(from.x, from.y);
        hw.Step();
        for (int f = 1; f <= frames; ++f) {
            float t = static_cast<float>(f) / frames;
            input().PushPointerMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            hw.Step();
        }
        input().PushPointerUp(to.x, to.y);
        hw.Step();
    }

    HeadlessWorld hw;
};

}  // namespace vren::test

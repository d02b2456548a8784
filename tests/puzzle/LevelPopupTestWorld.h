#pragma once

#include <string>

#include "core/AnalyticsServiceHandler.h"
#include "core/SceneClass.h"
#include "core/SceneControlManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "tests/puzzle/GameTestWorld.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace vren::test {

// A level entered the way the lobby enters it (a scene switch behind the curtain), with a bare Lobby
// scene to go back to, and popups pressed through the input layer.
class LevelPopupWorld : public GameTestWorld {
public:
    LevelPopupWorld() {
        w().RegisterScene("Lobby", [](engine::World& world, engine::Scene&) {
            world.CreateGameObject("SceneLobby")->AddComponent<SceneClass>();
        });
        UIManager::holdOnUpdateSoftCoin = false;
    }

    SceneControlManager* scenes() { return SceneControlManager::Instance(); }
    PlayerDataManager* player() { return PlayerDataManager::Instance(); }
    PopupManager* popups() { return PopupManager::Instance(); }
    GameManager* game() { return GameManager::Instance(); }
    engine::RecordingAnalytics& analytics() { return hw.analytics(); }

    // Enters the level through a switch and steps until it has ended.
    void Enter(int level) {
        player()->CurrentLevelNo = level;
        scenes()->LoadScene(SceneType::Game, SceneChangeEffect::Curtain);
        SettleSwitch();
    }
    void SettleSwitch() {
        hw.Step();
        hw.StepUntil([this] { return !scenes()->IsLoadingScene; });
    }

    PopupType TopType() { return popups()->CurrentPopup ? popups()->CurrentPopupType : PopupType::PopupNone; }
    Popup* Top() { return popups()->CurrentPopup.Get(); }

    // The screen point of a named object under the top popup, seen through the popup layer's camera.
    engine::Vector2 PopupPoint(const std::string& name) {
        engine::GameObject* go = Find(Top() ? Top()->GetGameObject() : nullptr, name);
        if (!go) return {-1, -1};
        engine::Vector3 p = go->GetTransform()->Position();
        if (engine::Camera* cam = popups()->PopupCamera.Get()) p = cam->WorldToScreenPoint(p);
        return {p.x, p.y};
    }
    // Taps a named button of the top popup once it has settled.
    void PressPopup(const std::string& name) {
        engine::Vector2 p = PopupPoint(name);
        ASSERT_GE(p.x, 0) << "no " << name << " on the top popup";
        Tap(p);
    }
    void OpenedAndSettled() { hw.StepSeconds(1.2); }

    void Back() {
        input().PushKeyDown("Escape");
        hw.Step();
        input().PushKeyUp("Escape");
        hw.Step();
    }

    // Lets the timer run out now.
    void RunOutOfTime() {
        game()->_limitTime = 0.01f;
        hw.Step(2);
    }

    // Sets up a 3 x 3 level whose one goal (a level-2 piece of kind 2) is delivered by merging slot 0 onto
    // slot 1 and double tapping the result.
    static LevelSpec DeliveryRow(int level, int star) {
        LevelSpec r = Row(level, 3, 3, "2,3", "50,50");
        r.goal_type_1 = 2, r.goal_level_1 = 2, r.goal_cnt_1 = 1;
        r.star = star;
        return r;
    }
    void PrepareDelivery() {
        for (int i = 0; i < 9; ++i) SetPiece(i, 4 + i % 4, 1 + i / 4);
        SetPiece(0, 2, 1);
        SetPiece(1, 2, 1);
        hw.Step();
    }
    // Merge, then a double tap on the merged piece; the flight is still in the air afterwards.
    void MergeAndDeliver() {
        Drag(SlotPoint(0), SlotPoint(1));
        hw.StepSeconds(0.1);
        Tap(SlotPoint(1));
        Tap(SlotPoint(1));
    }

    int Named(const std::string& event) { return static_cast<int>(analytics().Named(event).size()); }
    std::string LevelOf(const std::string& event) {
        auto r = analytics().Named(event);
        if (r.empty()) return "";
        return std::get<std::string>(r.back().params.at("Level"));
    }

private:
    static engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
        if (!root) return nullptr;
        if (root->Name() == name) return root;
        for (const auto& c : root->Children())
            if (engine::GameObject* f = Find(c.get(), name)) return f;
        return nullptr;
    }
};

}  // namespace vren::test

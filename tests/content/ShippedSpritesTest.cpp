#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/BootScene.h"
#include "core/SceneControlManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "lobby/LobbyScene.h"
#include "puzzle/GameScene.h"
#include "puzzle/VrenBoard.h"
#include "puzzle/VrenRes.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/UIManager.h"

namespace {

// Sprite names found, each with one place that uses it.
using Uses = std::map<std::string, std::string>;

void Note(Uses& uses, const std::string& sprite, const std::string& where) {
    if (!sprite.empty()) uses.emplace(sprite, where);
}

void Walk(engine::GameObject* go, const std::string& where, Uses& uses) {
    if (!go) return;
    for (const auto& c : go->Components()) {
        if (auto* img = dynamic_cast<engine::Image*>(c.get()))
            Note(uses, img->sprite, where + "/" + go->Name());
        if (auto* s = dynamic_cast<engine::SpriteRenderer*>(c.get()))
            Note(uses, s->sprite, where + "/" + go->Name());
    }
    for (const auto& child : go->Children()) Walk(child.get(), where, uses);
}

void WalkWorld(engine::World& w, const std::string& where, Uses& uses) {
    for (engine::Scene* s : w.LoadedScenes())
        for (const auto& root : s->Roots()) Walk(root.get(), where + ":" + s->Name(), uses);
}

}  // namespace

// Every sprite a shipped scene or template names is one the catalogue defines: the labelled placeholder
// only stands in for a name nobody listed, and no scene may show one. The walk covers the boot scene,
// every registered template, the Lobby and the Game scene once a level has dealt its board, and the
// names the game picks at run time from its tables (pieces, slot tiles, reward icons).
TEST(ShippedSprites, EveryNameTheScenesAndTemplatesUseIsInTheCatalogue) {
    vren::test::HeadlessWorld hw;
    engine::World& w = hw.world();
    RegisterBootScene(w, BootRoot::Omit);
    RegisterGameScene(w);
    RegisterLobbyScene(w);
    auto& catalogue = engine::RenderAssets::Of(w).Sprites();
    w.LoadBootScene("Boot");
    hw.Step(2);

    Uses uses;
    WalkWorld(w, "boot", uses);
    if (UIManager* ui = UIManager::InstanceIfAny()) {
        for (const auto& s : ui->SpriteRewardItemType) Note(uses, s, "reward icons");
        for (const auto& s : ui->SpriteRewardItemTypeB) Note(uses, s, "reward icons B");
    }

    std::vector<std::string> templates = w.TemplateNames();
    ASSERT_FALSE(templates.empty());
    for (const std::string& name : templates) {
        engine::GameObject* go = w.Instantiate(name);
        ASSERT_NE(go, nullptr) << name;
        Walk(go, "template " + name, uses);
        w.Destroy(go);
        hw.Step();
    }

    for (SceneType scene : {SceneType::Lobby, SceneType::Game}) {
        SceneControlManager::Instance()->LoadScene(scene, SceneChangeEffect::Curtain);
        hw.Step();
        ASSERT_TRUE(hw.StepUntil([] { return !SceneControlManager::Instance()->IsLoadingScene; }));
        hw.StepSeconds(3);
        WalkWorld(w, scene == SceneType::Lobby ? "lobby" : "game", uses);
    }
    VrenBoard* board = VrenBoard::InstanceIfAny();
    ASSERT_NE(board, nullptr) << "the Game scene dealt its board";
    for (const auto& s : board->_sprSlot) Note(uses, s, "slot tiles");
    for (const auto& s : board->_blockSprite) Note(uses, s, "board pieces");
    for (const BlockInfo& info : VrenRes::LoadCatalog(w.GetService<engine::ITextResources>()))
        for (const auto& s : info._sprGrade) Note(uses, s, "block catalogue");

    EXPECT_GT(uses.size(), 40u) << "the walk reached the scenes";
    // Episode packages enter their pictures in the world's catalogue when they are put on screen.
    engine::SpriteCatalog& live = engine::RenderAssets::Of(w).Sprites();
    for (const auto& [sprite, where] : uses) {
        const engine::Sprite* entered = catalogue.Lists(sprite) ? nullptr : live.Get(sprite);
        EXPECT_TRUE(catalogue.Lists(sprite) || (entered && !entered->placeholder))
            << sprite << " (used by " << where << ") is not in the catalogue";
    }
}

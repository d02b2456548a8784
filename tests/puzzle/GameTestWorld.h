#pragma once

#include <string>
#include <vector>

#include "core/BootScene.h"
#include "core/PlayerDataManager.h"
#include "engine/Camera.h"
#include "engine/TextResources.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/Block.h"
#include "puzzle/BoardSprite.h"
#include "puzzle/EffectPool.h"
#include "puzzle/GameManager.h"
#include "puzzle/GameScene.h"
#include "puzzle/Slot.h"
#include "puzzle/SpecManager.h"
#include "puzzle/UIBlock.h"
#include "puzzle/UIManager_InGame.h"
#include "puzzle/VrenBoard.h"
#include "puzzle/VrenData.h"
#include "puzzle/VrenRes.h"
#include "tests/support/HeadlessWorld.h"

namespace vren::test {

// The boot scene and one level of the Game scene, driven through the real input layer. The level row
// can be replaced before the scene loads; the shipped tables come back afterwards.
class GameTestWorld {
public:
    GameTestWorld() {
        RegisterBootScene(w(), BootRoot::Omit);
        RegisterGameScene(w());
        w().LoadBootScene("Boot");
        hw.Step();
    }
    ~GameTestWorld() {
        engine::FileTextResources shipped(VREN_TEST_DATA_DIR);
        SpecManager::LoadTables(&shipped);
    }

    engine::World& w() { return hw.world(); }

    // A level row of its own under `level` (levels 1 and 2 run guides).
    static LevelSpec Row(int level, int h, int v, std::string ids = "2,3", std::string prod = "50,50") {
        LevelSpec r;
        r.level = level;
        r.board_h = h;
        r.board_v = v;
        r.obj_id_1 = std::move(ids);
        r.prod = std::move(prod);
        r.time_limit = 120;
        r.coin = 100;
        r.goal_type_1 = 2, r.goal_level_1 = 3, r.goal_cnt_1 = 2;
        r.star = 1;
        return r;
    }
    static void Put(const LevelSpec& r) { SpecManager::_levelDic[r.level] = r; }

    void Start(int level) {
        PlayerDataManager::Instance()->CurrentLevelNo = level;
        w().LoadSceneNow("Game");
        hw.Step(2);
    }

    VrenBoard* board() { return VrenBoard::Instance(); }
    UIManager_InGame* hud() { return UIManager_InGame::Instance(); }
    Slot* slot(int i) { return board()->SlotAt(i); }
    Block* piece(int i) { return slot(i) ? slot(i)->_currentBlock.Get() : nullptr; }
    int coins() { return VrenData::Instance()->_currentCoin; }

    // Sets a piece's kind and level, as if it had been merged up to it.
    void SetPiece(int i, int id, int level) {
        Block* b = piece(i);
        b->_idx = id;
        b->_blockType = id == 1 ? BlockType::Coin : BlockType::Basic;
        b->_maxLevel = static_cast<int>(VrenRes::Instance()->GetBlcokResourceInfo(id)->_sprGrade.size());
        b->_level = level;
        b->ChangeLevel();
    }
    // Takes the piece out of a slot, leaving it free.
    void Clear(int i) {
        if (Block* b = piece(i)) w().Destroy(b->GetGameObject());
        slot(i)->Release();
    }

    engine::Vector2 ScreenOf(engine::Vector3 world) {
        engine::Vector3 s = board()->_boardCamera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    engine::Vector2 SlotPoint(int i) { return ScreenOf(slot(i)->GetTransform()->Position()); }
    engine::Vector2 AnchorPoint(engine::GameObject* go) {
        engine::Vector3 s = hud()->ScreenPointOf(go);
        return {s.x, s.y};
    }

    engine::Input& input() { return engine::Input::Of(w()); }
    void Down(engine::Vector2 p) {
        input().PushPointerDown(p.x, p.y);
        hw.Step();
    }
    void Up(engine::Vector2 p) {
        input().PushPointerUp(p.x, p.y);
        hw.Step();
    }
    void Tap(engine::Vector2 p) {
        Down(p);
        Up(p);
    }
    // Press, move there in a few frames, release.
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames = 5) {
        Down(from);
        for (int f = 1; f <= frames; ++f) {
            float t = static_cast<float>(f) / frames;
            input().PushPointerMove(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            hw.Step();
        }
        Up(to);
    }

    HeadlessWorld hw;
};

}  // namespace vren::test

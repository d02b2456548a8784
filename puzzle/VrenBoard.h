#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"
#include "puzzle/BoardSprite.h"

namespace engine {
class Camera;
class Canvas;
class Collider2D;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
class Block;
class Slot;
class UIBlock;
struct LevelSpec;

// The grid of slots of the level in play, its goal cards, the spawning of new pieces and the info panel.
class VrenBoard : public MonoSingleton<VrenBoard> {
public:
    int _maxCnt = 9;
    int xCnt = 3;
    int yCnt = 3;
    std::array<float, 2> _initPos{2.2f, 3.0f};
    float _setPos = 0.55f;
    // Sized in world units.
    engine::Ref<BoardSprite> _boardBg;
    engine::Ref<engine::GameObject> _slotGroup;
    // Template names.
    std::string _slot;
    std::vector<engine::Ref<Slot>> _slotParent;
    std::array<std::string, 2> _sprSlot;
    std::string _block;
    // Entry 5 is what an effect shows when it is given no sprite.
    std::vector<std::string> _blockSprite;
    engine::Ref<engine::Camera> _boardCamera;
    engine::Ref<engine::Camera> _mainCamera;
    float _defualtCameraSize = 5;
    std::string _clearBlock;
    engine::Ref<engine::GameObject> _trParect;
    std::vector<engine::Ref<UIBlock>> _clearBlockList;
    engine::Ref<engine::Text> _txtBlockName;
    std::vector<int> _spawnBlockIdx;
    std::array<int, 2> _nearBlock{1, -1};
    int _createBlockCnt = 0;
    engine::Ref<engine::GameObject> _trBlockDesc;
    std::vector<engine::Ref<engine::Image>> _objBlockInfoList;
    std::vector<engine::Ref<engine::GameObject>> _objArrowList;
    bool _isTutorial = false;
    std::vector<engine::Ref<engine::GameObject>> _trTutorial;
    engine::Ref<engine::Canvas> cvsGar;
    engine::Ref<engine::GameObject> _finger;
    // Weak: the level-1 target piece may be merged or sold away.
    engine::Ref<engine::Collider2D> _tutoCollider;
    bool _isSetTutorial4 = false;
    bool _isUseItem = false;
    engine::Ref<engine::GameObject> _cursor;
    engine::Sequence seq;

    void Init();
    void SettingInit();
    void GenerateSlots();
    void CreateBloc();
    // A goal card for goal number 1-4 of the row.
    void CreateBlock(int goalId, const LevelSpec& row, int goalNo);
    // A new piece in a slot at once; id -1 draws one from the level's spawn list.
    engine::GameObject* CreateBlock(int slotIdx, bool punch, engine::GameObject* parent, bool isCoin, int id);
    void ChangeSpriteImg(Block* block, int id, int level);
    // A new piece flying from a screen point into a reserved free slot.
    void CreateNewBlock(float startX, float startY, bool isCoin, float flightTime, bool pay = false,
                        int price = 0);
    Slot* SearchEmptyBlock();
    int GetSearchEmptyBlock() const;
    int CheckEmpitySlot() const;
    UIBlock* SearchClearObject(int id, int level) const;
    // A piece flying from a screen point to its goal card; endAction runs with the card on arrival.
    void CreateClearBlock(float startX, float startY, float endX, float endY, const std::string& sprite,
                          UIBlock* card, std::function<void(UIBlock*)> endAction);
    void AbleBlockInfo(int id, engine::Transform* slot, int level);
    void SetCursorPos(engine::Transform* slot);
    void DisableBlockInfo() {}
    void SortBlock();

    // Board operations of the earlier falling-board design; nothing in the game calls them.
    // Reserves a free slot and puts a punched random piece there.
    void BasicCraeteBlock();
    // Draws a slot's tile at `order` and its piece just above it.
    void TutorialSet(Slot* slot, int order);
    void MoveBlock() {}
    // A falling refill into `slot`: the pieces above it in its column move down one slot each, one
    // every 0.1 s, and the top slot gets a new piece.
    void MoveDelayBlock(Slot* slot);
    // Moves a piece to its slot's centre with a squash, then checks its neighbours.
    void TweenMoveblock(Block* block);
    // The first neighbour of the slot holding a piece of the same kind and level as the slot's own.
    Slot* CheckNearBlock(Slot* slot) const;

    // Guides of the first two levels.
    void Tutorial3();
    void EndTutorial3();
    void StartTutorial4();
    void EndTutorial4();
    void EndTutorial() {}
    void ShowTutorial(int index, bool on);
    // The level-1 target piece's collider, when it still exists.
    void SetTutoCollider(bool on);

    // Whether a piece is flying in, dragged or moving (the regrouping waits for these).
    bool AnyPieceBusy() const;
    Slot* SlotAt(int idx) const;
    int FlightsInAir() const { return flightsInAir_; }

    // Reserved slot given back (for a refused payment).
    static void Unreserve(Slot* slot);

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    engine::Routine MoveDelayBlockRoutine(engine::Ref<Slot> slot);
    // Destroys the piece of a matching neighbour one frame later.
    engine::Routine DestroyNearBlock(engine::Ref<Slot> slot);

    int flightsInAir_ = 0;
    engine::Tween fingerTween_;
    bool sortPending_ = false;
};

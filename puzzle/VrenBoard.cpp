/*
 * Builds the board of the current level from its table row, fills it with pieces and runs the
 * flights, sorting and guides on it. Slots are stored column by column, so a slot's index is its
 * column times yCnt plus its row, with row 0 at the top. A new piece first reserves a free slot,
 * flies there as a pooled effect and becomes a real piece on landing. Work that spans frames holds
 * Ref handles and tests them again, since slots, pieces and the board itself can go in the
 * meantime.
 */
#include "puzzle/VrenBoard.h"

#include <algorithm>

#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/Block.h"
#include "puzzle/BoardSprite.h"
#include "puzzle/EffectPool.h"
#include "puzzle/GameManager.h"
#include "puzzle/ListText.h"
#include "puzzle/PopupGameOpen.h"
#include "puzzle/Slot.h"
#include "puzzle/SpecManager.h"
#include "puzzle/UIBlock.h"
#include "puzzle/UIManager_InGame.h"
#include "puzzle/VrenData.h"
#include "puzzle/VrenRes.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
namespace Tweens = engine::Tweens;

namespace {

int CurrentLevel() {
    return PlayerDataManager::Instance()->CurrentLevelNo;
}

// The level-1 guide asks for two equal pieces side by side in these slots.
constexpr int kTutorialSlotA = 14;
// The two slots touch only on a board of six rows: 14 is then column 2, row 2 and 20 is column 3,
// row 2. With five rows they would be (2, 4) and (4, 0).
constexpr int kTutorialSlotB = 20;

}  // namespace

void VrenBoard::OnStarted() {
    // Cleared before Init, because SettingInit adds the level's starting coins to this balance.
    VrenData::Instance()->_currentCoin = 0;
    engine::Input::Of(GetWorld()).multiTouchEnabled = false;
    // Kept before GenerateSlots changes the camera, so that a later Init works from the untouched
    // size and does not zoom an already zoomed view.
    if (auto* cam = _boardCamera.Get()) _defualtCameraSize = cam->orthographicSize;
    Init();
}

void VrenBoard::Init() {
    for (auto& slot : _slotParent)
        if (slot) GetWorld().Destroy(slot->GetGameObject());
    int level = CurrentLevel();
    // Has to be known before GenerateSlots, whose pieces depend on it for the level 1 guide.
    _isTutorial = level == 1 || level == 2;
    // Must come before GenerateSlots, which needs the board size and the list of ids to spawn.
    SettingInit();
    _slotParent.clear();
    GenerateSlots();
    if (_isTutorial) {
        if (level == 2) {
            Tutorial3();
            return;
        }
        ShowTutorial(0, true);
    }
    GameManager::Instance()->_isGameEnd = false;
}

// Without a row for the level the board size stays as it was and nothing is added to the spawn
// list.
void VrenBoard::SettingInit() {
    const LevelSpec* row = SpecManager::GetLevelSpec(CurrentLevel());
    if (!row) return;
    xCnt = row->board_h;
    yCnt = row->board_v;
    CreateBlock(row->goal_type_1, *row, 1);
    CreateBlock(row->goal_type_2, *row, 2);
    CreateBlock(row->goal_type_3, *row, 3);
    CreateBlock(row->goal_type_4, *row, 4);
    // A positive amount adds coins; CreateNewBlock passes a negative one to spend them.
    VrenData::Instance()->UseInGameCoin(row->coin);
    // The order of the ids matters, because the result of RandomValue is used as a position in
    // this list.
    for (int id : SplitIntList(row->obj_id_1)) _spawnBlockIdx.push_back(id);
}

// Makes a goal card, unlike the other overload, which makes a piece on the board. A goal id of 0
// marks an unused goal, so a level may have fewer than four cards.
void VrenBoard::CreateBlock(int goalId, const LevelSpec& row, int goalNo) {
    if (goalId == 0) return;
    int count = 0, grade = 0;
    switch (goalNo) {
        case 1:
            count = row.goal_cnt_1, grade = row.goal_level_1;
            break;
        case 2:
            count = row.goal_cnt_2, grade = row.goal_level_2;
            break;
        case 3:
            count = row.goal_cnt_3, grade = row.goal_level_3;
            break;
        case 4:
            count = row.goal_cnt_4, grade = row.goal_level_4;
            break;
        default:
            return;
    }
    GameObject* go = GetWorld().Instantiate(_clearBlock, _trParect.Get());
    if (!go) return;
    go->GetTransform()->SetLocalScale({1, 1, 1});
    UIBlock* card = go->GetComponent<UIBlock>();
    if (!card) return;
    card->_idx = goalId;
    card->_remainCnt = count;
    card->_grade = grade;
    if (auto* img = card->_imgBlock.Get()) {
        const BlockInfo* info = VrenRes::Instance()->GetBlcokResourceInfo(goalId);
        // Grades count from 1 and pictures from 0, so grade 3 takes index 2; a grade outside the
        // list keeps the card's own picture.
        if (info && grade >= 1 && grade <= static_cast<int>(info->_sprGrade.size()))
            img->sprite = info->_sprGrade[grade - 1];
    }
    if (auto* t = card->_txtCnt.Get()) t->text = std::to_string(count);
    go->SetActive(true);
    _clearBlockList.emplace_back(card);
}

void VrenBoard::GenerateSlots() {
    engine::World& w = GetWorld();
    GameObject* group = _slotGroup.Get();
    // Columns must stay the outer loop: a slot's index has to match its place in _slotParent, as
    // SlotAt relies on it. With six rows, column 2, row 3 is index 15.
    for (int i = 0; i < xCnt; ++i) {
        for (int j = 0; j < yCnt; ++j) {
            GameObject* go = w.Instantiate(_slot, group);
            if (!go) continue;
            go->SetName("Slot_" + std::to_string(i) + "x" + std::to_string(j));
            go->GetTransform()->SetLocalScale({1.1f, 1.1f, 1.1f});
            go->GetTransform()->SetLocalPosition({_setPos * i - _initPos[0], _initPos[1] - _setPos * j, 0});
            Slot* slot = go->GetComponent<Slot>();
            if (!slot) continue;
            slot->Init(i * yCnt + j, i, j);
            // Alternates the two tiles like a chessboard.
            if (auto* s = slot->_sprite.Get()) s->sprite = (i + j) % 2 == 0 ? _sprSlot[1] : _sprSlot[0];
            _slotParent.emplace_back(slot);
        }
    }
    // Centres the columns: the slot offset and this shift add up to _setPos times (i - (xCnt - 1)
    // / 2), so five columns stand at -2 to 2 steps around the middle.
    if (group)
        group->GetTransform()->SetLocalPosition(
            {_initPos[0] - (_setPos / 2) * (xCnt - 1), (_setPos / 2) * (yCnt - 1) - _initPos[0] - 0.2f, 0});
    // Zooms in on narrow boards. With a step of 1 and two columns fewer than _maxCnt, the size
    // drops by 1.6 * 0.5 * 2 = 1.6. Both cameras get the same size to keep their views at one
    // scale.
    float size = _defualtCameraSize - 1.6f * (_setPos / 2) * static_cast<float>(_maxCnt - xCnt);
    if (auto* cam = _mainCamera.Get()) cam->orthographicSize = size;
    if (auto* cam = _boardCamera.Get()) cam->orthographicSize = size;
    if (auto* bg = _boardBg.Get()) bg->GetTransform()->SetLocalScale({xCnt * 0.6f, yCnt * 0.6f, 1});

    // A second pass, since a slot's neighbours to the right and below do not exist yet while it is
    // being made.
    for (auto& ref : _slotParent) {
        Slot* slot = ref.Get();
        if (!slot) continue;
        slot->_nearSlot.clear();
        for (int k : _nearBlock) {
            int row = slot->_yPos + k, col = slot->_xPos + k;
            // The range check is on the row, not on the index: row -1 would otherwise land on the
            // last slot of the column before.
            if (row >= 0 && row < yCnt)
                if (Slot* s = SlotAt(slot->_xPos * yCnt + row)) slot->_nearSlot.emplace_back(s);
            if (col >= 0 && col < xCnt)
                if (Slot* s = SlotAt(col * yCnt + slot->_yPos)) slot->_nearSlot.emplace_back(s);
        }
    }
    CreateBloc();
}

void VrenBoard::CreateBloc() {
    for (std::size_t i = 0; i < _slotParent.size(); ++i)
        CreateBlock(static_cast<int>(i), false, nullptr, false, -1);
}

// Gives null both for an index off the board and for a slot that has been destroyed, so callers
// need a single test.
Slot* VrenBoard::SlotAt(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(_slotParent.size())) return nullptr;
    return _slotParent[idx].Get();
}

// A given parent takes precedence over slotIdx. A coin forces id 1, and an id of -1 draws one from
// the level's list. Null means that no piece was made.
GameObject* VrenBoard::CreateBlock(int slotIdx, bool punch, GameObject* parent, bool isCoin, int id) {
    Slot* slot = parent ? parent->GetComponent<Slot>() : SlotAt(slotIdx);
    if (!slot) return nullptr;
    int spawn = GameManager::Instance()->RandomValue();
    bool guide = CurrentLevel() == 1 && _isTutorial;
    // Both guide slots take the first id of the list, which gives the player two equal pieces to
    // join.
    if (guide && (slot->_idx == kTutorialSlotA || slot->_idx == kTutorialSlotB)) spawn = 0;
    if (isCoin) {
        id = 1;
    } else if (id == -1) {
        if (_spawnBlockIdx.empty()) return nullptr;
        // The clamp keeps the draw inside the list: with three ids, a draw of 5 takes the last
        // one.
        id = _spawnBlockIdx[std::clamp(spawn, 0, static_cast<int>(_spawnBlockIdx.size()) - 1)];
    }
    GameObject* go = GetWorld().Instantiate(_block, slot->GetGameObject());
    Block* block = go ? go->GetComponent<Block>() : nullptr;
    if (!block) {
        if (go) GetWorld().Destroy(go);
        return nullptr;
    }
    // The callback and the coin type are set ahead of Init, so both are in place when it runs.
    block->OnActionChangeImg = [](Block* b, int bid, int lv) {
        VrenBoard::Instance()->ChangeSpriteImg(b, bid, lv);
    };
    // Goes by the id, so a 1 drawn from the spawn list becomes a coin piece too.
    if (id == 1) block->_blockType = BlockType::Coin;
    block->Init(id);
    slot->SetBlock(block);
    go->GetTransform()->SetLocalScale({0.4f, 0.4f, 0.4f});
    go->GetTransform()->SetLocalPosition({0, 0, -8});
    if (guide && slot->_idx == kTutorialSlotB) {
        // Remembered so that SetTutoCollider can switch this piece's collider on again later.
        _tutoCollider = block->_collider.Get();
        SetTutoCollider(false);
    }
    if (punch) block->PunchScale({-0.3f, -0.3f, -0.3f}, 0.2f);
    return go;
}

void VrenBoard::ChangeSpriteImg(Block* block, int id, int level) {
    if (!block) return;
    const BlockInfo* info = VrenRes::Instance()->GetBlcokResourceInfo(id);
    BoardSprite* s = block->_sprcImg.Get();
    // An unknown id or a level outside the catalogue leaves the present picture in place.
    if (!info || !s || level < 1 || level > static_cast<int>(info->_sprGrade.size())) return;
    s->sprite = info->_sprGrade[level - 1];
}

// Picks a random free slot and reserves it at once, so two pieces in flight cannot aim for the
// same one. The caller must then fill the slot or give it back with Unreserve.
Slot* VrenBoard::SearchEmptyBlock() {
    std::vector<Slot*> free;
    for (auto& ref : _slotParent)
        if (Slot* s = ref.Get(); s && s->_isEmpty) free.push_back(s);
    if (free.empty()) return nullptr;
    Slot* pick = free[GetWorld().Rng().Range(0, static_cast<int>(free.size()))];
    pick->Reserve();
    return pick;
}

void VrenBoard::Unreserve(Slot* slot) {
    // A slot that already holds a piece is left alone, so a late call cannot drop it.
    if (slot && !slot->_currentBlock) slot->Release();
}

int VrenBoard::GetSearchEmptyBlock() const {
    return CheckEmpitySlot();
}

// Slots reserved for a piece on its way do not count as empty.
int VrenBoard::CheckEmpitySlot() const {
    int n = 0;
    for (auto& ref : _slotParent)
        if (Slot* s = ref.Get(); s && s->_isEmpty) ++n;
    return n;
}

// Works in a fixed order: reserve a slot, take the coins, choose the id, then fly. A full board
// ends it before anything is charged.
void VrenBoard::CreateNewBlock(float startX, float startY, bool isCoin, float flightTime, bool pay,
                               int price) {
    Slot* slot = SearchEmptyBlock();
    if (!slot) return;
    UIManager_InGame* hud = UIManager_InGame::Instance();
    if (pay) {
        if (!VrenData::Instance()->UseInGameCoin(-price)) {
            // Nothing is bought, so nothing may keep the slot.
            Unreserve(slot);
            return;
        }
        // Raises the price for the next purchase only after this one is paid; price is a copy and
        // keeps the old amount.
        hud->SetCreateCoin();
    }
    int id = 1;
    if (!isCoin) {
        if (_spawnBlockIdx.empty()) {
            Unreserve(slot);
            return;
        }
        int spawn = GameManager::Instance()->RandomValue();
        // Chosen before the flight, so the picture in the air is that of the piece that lands.
        id = _spawnBlockIdx[std::clamp(spawn, 0, static_cast<int>(_spawnBlockIdx.size()) - 1)];
    }
    std::string sprite;
    if (const BlockInfo* info = VrenRes::Instance()->GetBlcokResourceInfo(id);
        info && !info->_sprGrade.empty())
        sprite = info->_sprGrade[0];
    Ref<Slot> target(slot);
    VfxEffect* fx =
        hud->EffectPlay("Coin", {startX, startY, 0}, hud->_trCurrencyParent.Get(), 2, sprite, isCoin);
    // With no effect to show, the piece appears in its slot straight away.
    if (!fx) {
        CreateBlock(slot->_idx, true, nullptr, isCoin, id);
        return;
    }
    fx->GetTransform()->SetLocalRotationZ(0);
    Vector3 end{startX, startY, 0};
    // Effects are placed in screen points, so the slot's world position is converted through the
    // camera that draws the board.
    if (auto* cam = _boardCamera.Get()) end = cam->WorldToScreenPoint(slot->GetTransform()->Position());
    end.z = 0;
    // Holds back the sorting in OnFrame. It has to be matched by the decrement on landing, or
    // AnyPieceBusy would stay true.
    ++flightsInAir_;
    Ref<VfxEffect> effect(fx);
    Ref<VrenBoard> self(this);
    Tweens::Move(fx->GetTransform(), end, flightTime).OnComplete([self, target, effect, isCoin, id] {
        VrenBoard* board = self.Get();
        if (!board) return;
        --board->flightsInAir_;
        if (Slot* s = target.Get()) board->CreateBlock(s->_idx, true, nullptr, isCoin, id);
        if (VfxEffect* e = effect.Get()) EffectPool::Instance()->ReturnObject(e);
    });
}

// Cards with nothing left to deliver are passed over, so a second card for the same piece and
// grade can still match.
UIBlock* VrenBoard::SearchClearObject(int id, int level) const {
    for (auto& ref : _clearBlockList)
        if (UIBlock* c = ref.Get(); c && c->_idx == id && c->_grade == level && c->_remainCnt != 0) return c;
    return nullptr;
}

void VrenBoard::CreateClearBlock(float startX, float startY, float endX, float endY,
                                 const std::string& sprite, UIBlock* card,
                                 std::function<void(UIBlock*)> endAction) {
    UIManager_InGame* hud = UIManager_InGame::Instance();
    VfxEffect* fx =
        hud->EffectPlay("Clear", {startX, startY, 0}, hud->_trCurrencyParent.Get(), 2, sprite, false);
    // Asked at launch, not at landing. Raising _isGameEnd now makes OnClickSetting refuse to open
    // the quit popup during the one-second flight.
    bool completes = GameManager::Instance()->CheckGameClear();
    if (completes) GameManager::Instance()->_isGameEnd = true;
    Ref<UIBlock> cardRef(card);
    // Shared by the flight and by the case without an effect, so the card is updated and the popup
    // opened either way. The card may be gone by then, in which case endAction receives null.
    auto land = [cardRef, endAction, completes](VfxEffect* e) {
        if (endAction) endAction(cardRef.Get());
        if (e) EffectPool::Instance()->ReturnObject(e);
        if (completes) OpenGamePopup(PopupType::PopupGameClear);
    };
    if (!fx) {
        land(nullptr);
        return;
    }
    engine::Transform* t = fx->GetTransform();
    // Overrides the scale of 2 given to EffectPlay; the piece shrinks from 7 to 1 while it flies.
    t->SetLocalScale({7, 7, 7});
    Tweens::Scale(t, 1.0f, 1.0f);
    Ref<VfxEffect> effect(fx);
    Tweens::Move(t, {endX, endY, 0}, 1.0f).OnComplete([effect, land] { land(effect.Get()); });
}

void VrenBoard::AbleBlockInfo(int id, engine::Transform* slot, int level) {
    if (auto* panel = _trBlockDesc.Get()) panel->SetActive(true);
    // Everything is hidden first, because the piece shown before may have had more grades than
    // this one.
    for (auto& img : _objBlockInfoList)
        if (img) img->GetGameObject()->SetActive(false);
    for (auto& arrow : _objArrowList)
        if (arrow) arrow->SetActive(false);
    const BlockInfo* info = VrenRes::Instance()->GetBlcokResourceInfo(id);
    int grades = info ? static_cast<int>(info->_sprGrade.size()) : 0;
    for (int g = 1; g <= grades; ++g) {
        if (g - 1 < static_cast<int>(_objBlockInfoList.size()))
            if (engine::Image* img = _objBlockInfoList[g - 1].Get()) {
                img->sprite = info->_sprGrade[g - 1];
                // An earlier pulse may have stopped anywhere between 0.8 and 1.
                img->GetTransform()->SetLocalScale({1, 1, 1});
                img->GetGameObject()->SetActive(true);
            }
        // Arrows stand between pictures, so four grades show three of them.
        if (g < grades && g - 1 < static_cast<int>(_objArrowList.size()))
            if (GameObject* arrow = _objArrowList[g - 1].Get()) arrow->SetActive(true);
    }
    if (auto* t = _txtBlockName.Get()) {
        // The catalogue names each grade by its text key.
        std::string name = info && level >= 1 && level <= grades ? info->_name[level - 1] : std::string();
        t->text = LocalizingStringManager::Lang("GAME_BLOCK_INFO",
                                                {LocalizingStringManager::Lang(name), std::to_string(level)});
    }
    // The pulse loops without end and would otherwise go on scaling the picture chosen before.
    seq.Kill();
    SetCursorPos(slot);
    if (level >= 1 && level - 1 < static_cast<int>(_objBlockInfoList.size()))
        if (engine::Image* img = _objBlockInfoList[level - 1].Get()) {
            seq = Tweens::CreateSequence();
            seq.Append(Tweens::Scale(img->GetTransform(), 0.8f, 0.4f))
                .Append(Tweens::Scale(img->GetTransform(), 1.0f, 0.4f));
            seq.SetLoops(-1);
        }
}

void VrenBoard::SetCursorPos(engine::Transform* slot) {
    GameObject* cursor = _cursor.Get();
    // With no slot given, the cursor stays where it was.
    if (!cursor || !slot) return;
    cursor->SetParent(slot->GetGameObject(), false);
    cursor->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    cursor->GetTransform()->SetLocalPosition({0, 0, 0});
    cursor->SetActive(true);
}

// Tells whether sorting has to wait: a flight, an item in use, a reserved slot, or a piece that is
// dragged, moving or cashed in.
bool VrenBoard::AnyPieceBusy() const {
    if (flightsInAir_ > 0 || _isUseItem) return true;
    for (auto& ref : _slotParent) {
        Slot* s = ref.Get();
        if (!s) continue;
        if (!s->_currentBlock && !s->_isEmpty) return true;  // reserved for a piece on its way
        if (Block* b = s->_currentBlock.Get(); b && (b->_isDragging || b->_isMoving || b->IsCashedIn()))
            return true;
    }
    return false;
}

void VrenBoard::OnFrame() {
    if (engine::Input::Get().GetKeyDown("Q")) sortPending_ = true;
    // The regrouping waits until no piece is flying, held or moving, so none of them lands in a taken slot.
    if (sortPending_ && !AnyPieceBusy()) {
        sortPending_ = false;
        SortBlock();
    }
}

// Empties all slots before placing anything, so no piece meets an occupied target. The local list
// is what keeps track of the pieces in between, and no wait may come between the two steps.
void VrenBoard::SortBlock() {
    std::vector<Block*> pieces;
    for (auto& ref : _slotParent) {
        Slot* s = ref.Get();
        if (!s) continue;
        if (Block* b = s->_currentBlock.Get()) pieces.push_back(b);
        s->Release();
    }
    // Groups by id and puts higher levels first: (3, level 1), (2, level 1), (2, level 4) become
    // (2, level 4), (2, level 1), (3, level 1).
    std::stable_sort(pieces.begin(), pieces.end(), [](const Block* a, const Block* b) {
        if (a->_idx != b->_idx) return a->_idx < b->_idx;
        return a->_level > b->_level;
    });
    for (std::size_t n = 0; n < pieces.size(); ++n) {
        // Fills row by row from the top left, then converts to the column-wise index. With five
        // columns and six rows, piece 7 goes to column 2, row 1, which is slot 13.
        int col = static_cast<int>(n) % xCnt, row = static_cast<int>(n) / xCnt;
        pieces[n]->MoveSort(SlotAt(col * yCnt + row));
    }
}

void VrenBoard::BasicCraeteBlock() {
    if (Slot* slot = SearchEmptyBlock()) CreateBlock(slot->_idx, true, nullptr, false, -1);
}

void VrenBoard::TutorialSet(Slot* slot, int order) {
    if (!slot) return;
    if (BoardSprite* tile = slot->_sprite.Get()) tile->sortingOrder = order;
    // One step above the tile, so raising both for a guide does not hide the piece behind its
    // slot.
    if (Block* block = slot->_currentBlock.Get())
        if (BoardSprite* sprite = block->_sprcImg.Get()) sprite->sortingOrder = order + 1;
}

void VrenBoard::MoveDelayBlock(Slot* slot) {
    if (slot) StartRoutine(MoveDelayBlockRoutine(slot));
}

// Closes the gap at target by moving the pieces above it down one row, then adds a new piece at
// the top. It takes a Ref because the slot may vanish before the routine runs.
engine::Routine VrenBoard::MoveDelayBlockRoutine(Ref<Slot> target) {
    Slot* into = target.Get();
    if (!into) co_return;
    // Nothing lies above the top row, so the slot is refilled directly.
    if (into->_yPos == 0) {
        CreateBlock(into->_idx, true, nullptr, false, -1);
        co_return;
    }
    // Copied before the first wait, so the slot pointer is not needed afterwards.
    const int column = into->_xPos, row = into->_yPos;
    // From the last index down, so each piece moves into the slot its lower neighbour has just left.
    for (int i = static_cast<int>(_slotParent.size()) - 2; i >= 0; --i) {
        Slot* from = SlotAt(i);
        Slot* to = SlotAt(i + 1);
        // Neighbouring indexes are neighbouring rows, except where a column ends. With six rows
        // and a gap at slot 9, the moves are 8 to 9, 7 to 8 and 6 to 7, and slot 6 is refilled;
        // pieces below the gap stay.
        if (!from || !to || from->_xPos != column || from->_yPos >= row || to->_xPos != column) continue;
        Block* block = from->_currentBlock.Get();
        if (!block || to->_currentBlock) continue;
        from->Release();
        // The parent changes first, so that the local point (0, 0) used by TweenMoveblock is the
        // centre of the new slot.
        block->GetGameObject()->SetParent(to->GetGameObject(), true);
        to->SetBlock(block);
        TweenMoveblock(block);
        co_await engine::WaitSeconds(0.1f);
        // Looked up again by index, as the slot may have been filled or destroyed during the wait.
        if (Slot* left = SlotAt(i); left && left->_yPos == 0 && !left->_currentBlock)
            CreateBlock(left->_idx, true, nullptr, false, -1);
    }
}

void VrenBoard::TweenMoveblock(Block* block) {
    if (!block) return;
    Ref<Block> self(block);
    engine::Transform* t = block->GetTransform();
    // Keeps the piece's own depth and moves it only across the board.
    Tweens::LocalMove(t, {0, 0, t->LocalPosition().z}, 0.2f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self] {
            Block* b = self.Get();
            if (!b) return;
            b->PunchScale({-0.1f, 0.75f, 0}, 0.1f);
            VrenBoard* board = VrenBoard::Instance();
            // Takes away the matching neighbour, not the piece that has just moved.
            if (Slot* near = board->CheckNearBlock(b->CurrentSlot()))
                board->StartRoutine(board->DestroyNearBlock(near));
        });
}

Slot* VrenBoard::CheckNearBlock(Slot* slot) const {
    Block* mine = slot ? slot->_currentBlock.Get() : nullptr;
    if (!mine) return nullptr;
    for (auto& ref : slot->_nearSlot) {
        Slot* near = ref.Get();
        Block* other = near ? near->_currentBlock.Get() : nullptr;
        // Both id and level must match; the first such neighbour in list order is returned.
        if (other && other->_idx == mine->_idx && other->_level == mine->_level) return near;
    }
    return nullptr;
}

engine::Routine VrenBoard::DestroyNearBlock(Ref<Slot> target) {
    // The slot and its piece are read only after this frame's wait, because either can change
    // during it.
    co_await engine::NextFrame{};
    Slot* slot = target.Get();
    Block* block = slot ? slot->_currentBlock.Get() : nullptr;
    if (!block) co_return;
    // The slot is freed with its piece, so it does not stay taken by a piece that is gone.
    slot->Release();
    GetWorld().Destroy(block->GetGameObject());
}

void VrenBoard::ShowTutorial(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(_trTutorial.size())) return;
    if (GameObject* g = _trTutorial[index].Get()) g->SetActive(on);
}

void VrenBoard::SetTutoCollider(bool on) {
    if (engine::Collider2D* c = _tutoCollider.Get()) c->SetEnabled(on);
}

// Starts the level 2 guide for selling a piece, with a looping hand that shows the drag.
void VrenBoard::Tutorial3() {
    ShowTutorial(2, true);
    if (auto* c = cvsGar.Get()) c->sortingOrder = 6;
    GameObject* finger = _finger.Get();
    GameObject* target = UIManager_InGame::Instance()->_garbagePos.Get();
    if (finger && target) {
        // A drag shown as a player makes it: press on the bottom-left piece, carry it to the sell target,
        // let go, rest, again. The hand lives on the guides' screen-pixel canvas and the piece is seen by the
        // board camera, so both ends are read as screen points on every step (the canvas lays itself out
        // after this start).
        engine::Transform* hand = finger->GetTransform();
        engine::Ref<engine::Transform> handRef(hand);
        // The last row of column 0, which is the bottom-left slot.
        engine::Ref<Slot> from(SlotAt(yCnt - 1));
        engine::Ref<engine::Camera> cam(_boardCamera.Get());
        engine::Ref<GameObject> sell(target);
        auto place = [handRef, from, cam, sell](float t) {
            engine::Transform* h = handRef.Get();
            if (!h || !sell) return;
            engine::Vector3 b = UIManager_InGame::Instance()->ScreenPointOf(sell.Get());
            // Without a slot or a camera both ends coincide, and the hand rests on the sell
            // target.
            engine::Vector3 a = b;
            if (from && cam) a = cam->WorldToScreenPoint(from->GetTransform()->Position());
            // Blends from the piece at 0 to the target at 1: between x 100 and x 500, a t of 0.25
            // gives 200.
            h->SetPosition({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, h->Position().z});
        };
        fingerTween_.Kill();
        engine::Sequence drag = Tweens::CreateSequence();
        // Puts the hand back on the piece at the start of each round. A round lasts 0.25 + 1.3 +
        // 0.2 + 0.6 = 2.35 seconds.
        drag.AppendCallback([place] { place(0); })
            .Append(Tweens::Scale(hand, 0.85f, 0.25f))
            .Append(Tweens::Float(hand, 0, 1, 1.3f, place).SetEase(engine::Ease::InOutQuad))
            .Append(Tweens::Scale(hand, 1.0f, 0.2f))
            .AppendInterval(0.6f);
        drag.SetLoops(-1, engine::LoopType::Restart);
        fingerTween_ = drag;
    }
}

void VrenBoard::EndTutorial3() {
    ShowTutorial(2, false);
    if (auto* c = cvsGar.Get()) c->sortingOrder = 0;
    _isTutorial = false;
}

// Runs once per board object, however often it is called. The lower camera depth lasts until
// EndTutorial4 sets it back to 1.
void VrenBoard::StartTutorial4() {
    if (_isSetTutorial4) return;
    _isSetTutorial4 = true;
    if (auto* cam = _boardCamera.Get()) cam->depth = 0;
    _isTutorial = true;
    ShowTutorial(3, true);
}

void VrenBoard::EndTutorial4() {
    // The create button calls this on each press, so without a running guide it must leave the
    // camera depth alone.
    if (!_isTutorial) return;
    if (auto* cam = _boardCamera.Get()) cam->depth = 1;
    _isTutorial = false;
    ShowTutorial(3, false);
}

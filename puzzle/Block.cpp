/*
 * Carries a piece from press to release. OnPointerDown starts a drag or a hammer strike, OnFrame
 * watches for the second tap and moves the piece while noting what lies under it, and OnPointerUp
 * acts on those notes. The hierarchy parent tells which slot a piece is in, while the slot keeps
 * its own reference back, so code that moves a piece has to update both. The disabled collider and
 * raised sorting order of a drag last until EndCallback restores them.
 */
#include "puzzle/Block.h"

#include <algorithm>
#include <cmath>

#include "core/PlayerDataManager.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/BoardSprite.h"
#include "puzzle/EffectPool.h"
#include "puzzle/GameLayers.h"
#include "puzzle/GameManager.h"
#include "puzzle/Slot.h"
#include "puzzle/SpecManager.h"
#include "puzzle/UIBlock.h"
#include "puzzle/UIManager_InGame.h"
#include "puzzle/VrenBoard.h"
#include "puzzle/VrenData.h"
#include "puzzle/VrenRes.h"
#include "ui/PopupManager.h"

using engine::Ref;
using engine::Vector3;
namespace Tweens = engine::Tweens;

namespace {

constexpr int kRestOrder = 1;
constexpr int kDragOrder = 3;
constexpr float kPieceScale = 0.4f;

// A level without a spec is worth 0, so callers need no check of their own.
int CoinReward(int level) {
    const CoinSpec* c = SpecManager::GetCoinSpec(level);
    return c ? c->reward : 0;
}

int SellReward(int level) {
    const objectSellSpec* s = SpecManager::GetObjectSellSpec(level);
    return s ? s->reward : 0;
}

// Puts the pointer on the z = 0 plane of the board. Without a board camera the raw screen position
// is returned instead.
Vector3 PointerWorld() {
    VrenBoard* board = VrenBoard::Instance();
    engine::Camera* cam = board->_boardCamera.Get();
    engine::Vector2 p = engine::Input::Get().PointerPosition(0);
    if (!cam) return {p.x, p.y, 0};
    Vector3 w = cam->ScreenToWorldPoint({p.x, p.y, 0});
    w.z = 0;
    return w;
}

void SetBoardCameraDepth(float depth) {
    if (auto* cam = VrenBoard::Instance()->_boardCamera.Get()) cam->depth = depth;
}

}  // namespace

// OnActionChangeImg has to be set before this call to receive the first image. The top level
// equals the number of grade sprites; with no resource info it is 0, and the piece can then
// neither be a merge target nor be hammered.
void Block::Init(int id) {
    _idx = id;
    _level = 1;
    if (id == 1) _blockType = BlockType::Coin;
    const BlockInfo* info = VrenRes::Instance()->GetBlcokResourceInfo(id);
    _maxLevel = info ? static_cast<int>(info->_sprGrade.size()) : 0;
    ChangeLevel();
}

void Block::ChangeLevel() {
    if (OnActionChangeImg) OnActionChangeImg(this, _idx, _level);
}

// Reads the parent each time, so the answer changes as soon as the piece is reparented. Code that
// needs the old slot must fetch it beforehand.
Slot* Block::CurrentSlot() const {
    engine::GameObject* parent = GetGameObject()->Parent();
    return parent ? parent->GetComponent<Slot>() : nullptr;
}

void Block::PunchScale(Vector3 amount, float duration) {
    // A punch that is still running ends first, so the scale always comes back to rest.
    punchTween_.Kill(true);
    punchTween_ = Tweens::PunchScale(GetTransform(), amount, duration, 1, 1).SetEase(engine::Ease::InBounce);
}

void Block::OnPointerDown(engine::PointerEventData&) {
    VrenBoard* board = VrenBoard::Instance();
    UIManager_InGame* hud = UIManager_InGame::Instance();
    if (cashedIn_ || GameManager::Instance()->_isGameEnd || _isMoving || board->_isUseItem) return;
    // No tap sequence is open, so a first tap left over from an earlier one must not count.
    if (!_click) m_IsOneClick = false;
    int levelNo = PlayerDataManager::Instance()->CurrentLevelNo;
    if (board->_isTutorial) {
        if (levelNo == 1) board->SetTutoCollider(true);
        if (levelNo == 2) board->EndTutorial3();
    }
    if (!hud->_isUseItem && PopupManager::Instance()->CurrentPopup) return;

    if (_blockType == BlockType::Coin)
        hud->SetSellCoin(CoinReward(_level), true);
    else
        hud->SetSellCoin(_level, false);
    _veStartpos = GetTransform()->Position();

    if (hud->_isUseItem) {
        // The pending hammer is used up by this press even if the piece is already at its top
        // level and no strike follows.
        hud->_isUseItem = false;
        if (_level < _maxLevel) {
            // A hammer strike is not the first tap of a double tap.
            _click = false;
            m_IsOneClick = false;
            // Blocks presses on every piece until HammerRoutine clears it about a second later.
            board->_isUseItem = true;
            if (Slot* slot = CurrentSlot())
                if (VfxEffect* fx = hud->EffectPlay("Hammer", slot->GetTransform()->Position(),
                                                    slot->GetGameObject(), 0.005f, "", false))
                    fx->GetTransform()->SetLocalPosition({0, 0, 0});
            StartRoutine(HammerRoutine());
        }
        hud->SetSellCoin(0, false);
        return;
    }

    SetBoardCameraDepth(1);
    if (Slot* slot = CurrentSlot()) board->AbleBlockInfo(_idx, slot->GetTransform(), _level);
    _isDragging = true;
    _click = true;
    // With its own collider off, the point tests in Drag and OnPointerUp find what lies beneath
    // the piece rather than the piece itself.
    if (auto* c = _collider.Get()) c->SetEnabled(false);
    if (auto* s = _sprcImg.Get()) s->sortingOrder = kDragOrder;
}

void Block::OnFrame() {
    if (cashedIn_) return;
    if (_click) {
        CheckDoubleTap();
        // The second tap may just have cashed in or destroyed this piece, so it must not be
        // dragged any further.
        if (cashedIn_ || GetGameObject()->IsDestroying()) return;
    }
    if (_isDragging) Drag();
}

// The first press starts the timer and a second one inside the window completes the double tap.
// With the default 0.35 s, a first tap at 10.0 is completed by one at 10.3, while by 10.4 the
// sequence has been dropped. Presses are read from the input directly, so the second one counts
// even while the piece glides back and OnPointerDown refuses it.
void Block::CheckDoubleTap() {
    // Nothing is delivered or cashed once the level's play is over.
    if (GameManager::Instance()->_isGameEnd) return;
    double now = GetWorld().GetTime().time;
    if (m_IsOneClick && now - m_Timer > m_DoubleClickSecond) {
        _click = false;
        m_IsOneClick = false;
        return;
    }
    if (!engine::Input::Get().GetPointerDown(0)) return;
    if (!m_IsOneClick) {
        m_IsOneClick = true;
        m_Timer = now;
        return;
    }
    m_IsOneClick = false;
    if (_blockType == BlockType::Coin)
        CashIn();
    else
        Deliver();
}

// The reward is booked at once, but the piece stays in its slot for the half-second punch. Only
// the completion callback frees the slot and destroys the piece.
void Block::CashIn() {
    VrenBoard* board = VrenBoard::Instance();
    UIManager_InGame* hud = UIManager_InGame::Instance();
    // From here on the piece is spent: no drag, no release, no second payment.
    cashedIn_ = true;
    _click = false;
    _isDragging = false;
    hud->SetSellCoin(0, false);
    if (auto* s = _sprcImg.Get()) s->sortingOrder = kRestOrder;
    GetTransform()->SetLocalPosition({0, 0, -8});

    // The callback holds a reference it can test, because the piece may be gone before the punch
    // ends.
    Ref<Block> self(this);
    punchTween_.Kill(true);
    punchTween_ = Tweens::PunchScale(GetTransform(), {1, 1, 1}, 0.5f, 1, 1).OnComplete([self] {
        Block* b = self.Get();
        if (!b) return;
        if (Slot* slot = b->CurrentSlot()) {
            UIManager_InGame::Instance()->EffectPlay("EndEffect", {0, 0, 0}, slot->GetGameObject(), 1, "",
                                                     false);
            slot->Release();
        }
        b->GetWorld().Destroy(b->GetGameObject());
    });

    GameManager::Instance()->_getStar = _level;
    Vector3 start{};
    if (auto* cam = board->_boardCamera.Get()) start = cam->WorldToScreenPoint(GetTransform()->Position());
    Vector3 end = hud->ScreenPointOf(hud->_starPos.Get());
    hud->SwingEffect(
        _level, start, end, "Coin", [] { UIManager_InGame::Instance()->EndStarEffect(); }, nullptr, true,
        1500);
    VrenData::Instance()->UseInGameCoin(CoinReward(_level));
}

void Block::Deliver() {
    VrenBoard* board = VrenBoard::Instance();
    UIManager_InGame* hud = UIManager_InGame::Instance();
    UIBlock* card = board->SearchClearObject(_idx, _level);
    // No goal card wants this piece at this level, so the double tap does nothing and a running
    // drag goes on.
    if (!card) return;
    if (board->_isTutorial) {
        board->ShowTutorial(1, false);
        board->_isTutorial = false;
    }
    // Counted when the flight starts, so the next search already sees the reduced need. The number
    // on the card follows when FinishDelivery runs.
    card->_remainCnt -= 1;
    Vector3 start{};
    if (auto* cam = board->_boardCamera.Get()) start = cam->WorldToScreenPoint(GetTransform()->Position());
    Vector3 end = hud->ScreenPointOf(card->GetGameObject());
    // Copied out because the piece is destroyed below while its picture is still flying.
    std::string sprite = _sprcImg ? _sprcImg->sprite : std::string();
    _isDragging = false;
    _click = false;
    hud->SetSellCoin(0, false);
    board->CreateClearBlock(start.x, start.y, end.x, end.y, sprite, card,
                            [](UIBlock* c) { Block::FinishDelivery(c); });
    RemoveFromBoard();
}

void Block::Drag() {
    VrenBoard* board = VrenBoard::Instance();
    Vector3 world = PointerWorld();
    GetTransform()->SetPosition(world);
    if (auto* cursor = board->_cursor.Get()) {
        float dx = world.x - _veStartpos.x, dy = world.y - _veStartpos.y;
        // The cursor shows only near the pressed position: 0.1 by 0.1 away is about 0.14 and keeps
        // it visible, 0.3 along one axis hides it.
        cursor->SetActive(std::sqrt(dx * dx + dy * dy) <= 0.2f);
    }
    engine::Collider2D* hit =
        engine::Physics2D::OverlapPoint({world.x, world.y}, engine::Physics2D::kAllLayers, &GetWorld());
    if (!hit) {
        _currentPiece.Reset();
        _isGarbage = false;
        return;
    }
    if (hit->GetGameObject()->CompareTag("Garbage")) {
        // _currentPiece may still name an earlier match here; OnPointerUp tests the garbage flag
        // first, so selling wins over merging.
        _isGarbage = true;
        return;
    }
    _isGarbage = false;
    Block* other = hit->GetComponent<Block>();
    // Only a piece of the same kind and level is a merge partner; anything else clears the earlier
    // match.
    _currentPiece = (other && other->_idx == _idx && other->_level == _level) ? other : nullptr;
}

void Block::OnPointerUp(engine::PointerEventData&) {
    // Only a press that started a drag has a release to handle.
    if (cashedIn_ || !_isDragging) return;
    VrenBoard* board = VrenBoard::Instance();
    UIManager_InGame* hud = UIManager_InGame::Instance();
    hud->SetSellCoin(0, false);
    _isDragging = false;

    if (_isGarbage) {
        int value = _blockType == BlockType::Coin ? CoinReward(_level) : SellReward(_level);
        VrenData::Instance()->UseInGameCoin(value);
        // The effect is capped at 5 while the full value is booked: a value of 12 passes 5, a
        // value of 3 passes 3.
        hud->GetGabage(std::min(value, 5));
        RemoveFromBoard();
        CheckEmpitySlot();
        return;
    }

    // The partner was noted during an earlier frame, so it is checked again in case it has been
    // destroyed or cashed in since.
    if (Block* target = _currentPiece.Get(); target && target != this && !target->cashedIn_) {
        if (target->_level < target->_maxLevel) {
            if (board->_isTutorial) {
                board->ShowTutorial(0, false);
                board->ShowTutorial(1, true);
            }
            // This piece is destroyed by the merge and the target lives on, so nothing may follow
            // but the return.
            LevelUp(target);
            return;
        }
        GoBack();
        return;
    }

    Vector3 world = PointerWorld();
    engine::Collider2D* hit =
        engine::Physics2D::OverlapPoint({world.x, world.y}, engine::Physics2D::kAllLayers, &GetWorld());
    if (!hit) return GoBack();
    int layer = hit->GetGameObject()->Layer();
    if (layer == GameLayers::TutorialBlock) {
        board->SetTutoCollider(false);
        return GoBack();
    }
    if (layer != GameLayers::Slot && layer != GameLayers::Block) return GoBack();

    // Fetched before any reparenting, after which CurrentSlot would name the new slot.
    Slot* mine = CurrentSlot();
    if (Slot* free = hit->GetComponent<Slot>(); free && free->_isEmpty && mine) {
        mine->Release();
        free->SetBlock(this);
        GetGameObject()->SetParent(free->GetGameObject(), true);
        GetTransform()->SetLocalScale({kPieceScale, kPieceScale, kPieceScale});
        // The glide reads the slot from the parent and ends at the local origin, so reparenting
        // has to come first.
        MoveCurrrentPos(0.1f, true);
        board->SetCursorPos(free->GetTransform());
        // Lets the piece be pressed again without waiting for the short slide, whose own end calls
        // this once more.
        EndCallback();
        return;
    }
    Block* other = hit->GetComponent<Block>();
    // A swap needs two different pieces that both sit in slots. An equal piece is refused too,
    // since that pair belongs to merging.
    Slot* theirs = other ? other->CurrentSlot() : nullptr;
    if (!other || other == this || !theirs || !mine || other->cashedIn_ ||
        (other->_idx == _idx && other->_level == _level))
        return GoBack();
    // Both slots were read above, so the pieces can trade parents. Neither slot is released,
    // because each SetBlock replaces the other's entry.
    GetGameObject()->SetParent(theirs->GetGameObject(), true);
    theirs->SetBlock(this);
    other->GetGameObject()->SetParent(mine->GetGameObject(), true);
    mine->SetBlock(other);
    board->SetCursorPos(theirs->GetTransform());
    other->MoveCurrrentPos(0.3f, false);
    MoveCurrrentPos(0.3f, false);
}

// A drag changes only the position, never the parent, so gliding to the local origin returns the
// piece to the slot it came from.
void Block::GoBack() {
    MoveCurrrentPos(0.3f, true);
}

void Block::MoveCurrrentPos(float duration, bool moveCursor) {
    _isMoving = true;
    if (moveCursor)
        if (Slot* slot = CurrentSlot()) VrenBoard::Instance()->SetCursorPos(slot->GetTransform());
    Ref<Block> self(this);
    // The previous move is dropped so that a single tween drives the position.
    moveTween_.Kill();
    moveTween_ = Tweens::LocalMove(GetTransform(), {0, 0, -1}, duration).OnComplete([self] {
        if (Block* b = self.Get()) b->EndCallback();
    });
}

// Leaves the slot the piece came from untouched; releasing or refilling it is up to the caller.
void Block::MoveSort(Slot* slot) {
    if (!slot) return;
    GetGameObject()->SetParent(slot->GetGameObject(), true);
    slot->SetBlock(this);
    MoveCurrrentPos(0.3f, true);
}

void Block::EndCallback() {
    _isMoving = false;
    if (auto* s = _sprcImg.Get()) s->sortingOrder = kRestOrder;
    if (auto* c = _collider.Get()) c->SetEnabled(true);
}

// Raises the target, which is another piece in a merge and this piece itself under the hammer.
void Block::LevelUp(Block* target) {
    if (!target) return;
    VrenBoard* board = VrenBoard::Instance();
    target->_level += 1;
    target->ChangeLevel();
    target->PunchScale({-0.3f, -0.3f, -0.3f}, 0.2f);
    // The mark shows whether a goal card wants the piece at its new level.
    if (auto* check = target->_checkObj.Get())
        check->SetActive(board->SearchClearObject(target->_idx, target->_level) != nullptr);
    // Two level 2 pieces merging into level 3 bring a new piece onto the board, while two level 1
    // pieces do not. Coins never do.
    if (target->_level >= 3 && _blockType != BlockType::Coin) {
        Vector3 p = target->GetTransform()->Position();
        if (auto* cam = board->_mainCamera.Get()) p = cam->WorldToScreenPoint(p);
        board->CreateNewBlock(p.x, p.y, true, 0.4f, false);
    }
    if (Slot* slot = target->CurrentSlot())
        board->AbleBlockInfo(target->_idx, slot->GetTransform(), target->_level);
    // A hammered piece has to survive its own upgrade; only the piece merged into another is
    // removed.
    if (target != this) RemoveFromBoard();
    CheckEmpitySlot();
}

// Waits half a second before spending the item and raising the level, then another half before
// presses are accepted again.
engine::Routine Block::HammerRoutine() {
    co_await engine::WaitSeconds(0.5);
    VrenData::Instance()->IncreaseLevelItem(-1);
    UIManager_InGame::Instance()->UpdateLevelItem();
    LevelUp(this);
    if (Slot* slot = CurrentSlot()) VrenBoard::Instance()->AbleBlockInfo(_idx, slot->GetTransform(), _level);
    SetBoardCameraDepth(1);
    co_await engine::WaitSeconds(0.5);
    VrenBoard::Instance()->_isUseItem = false;
}

void Block::EndStarGetAction(UIBlock* card) {
    FinishDelivery(card);
}

void Block::FinishDelivery(UIBlock* card) {
    if (!card) return;
    if (auto* t = card->_txtCnt.Get()) t->text = std::to_string(card->_remainCnt);
    // A card that still needs pieces only gets its new number. At exactly 0 it is ticked off, and
    // the marks on board pieces of its kind are switched off.
    if (card->_remainCnt != 0) return;
    card->SetCheck();
    for (auto& ref : VrenBoard::Instance()->_slotParent) {
        Slot* slot = ref.Get();
        Block* b = slot ? slot->_currentBlock.Get() : nullptr;
        if (b && b->_idx == card->_idx)
            if (auto* check = b->_checkObj.Get()) check->SetActive(false);
    }
}

// Applies to level 2 only, and starts the next guide step once the board reports at least 3. It
// runs after a removal so that the freed slot is included.
void Block::CheckEmpitySlot() {
    VrenBoard* board = VrenBoard::Instance();
    if (PlayerDataManager::Instance()->CurrentLevelNo == 2 && board->CheckEmpitySlot() > 2)
        board->StartTutorial4();
}

void Block::RemoveFromBoard() {
    // The slot is released only if it still records this piece; otherwise the entry of another
    // piece would be wiped.
    if (Slot* slot = CurrentSlot())
        if (slot->_currentBlock == this) slot->Release();
    GetWorld().Destroy(GetGameObject());
}

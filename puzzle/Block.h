#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/input/EventHandlers.h"
#include "engine/tween/Tween.h"
#include "puzzle/BoardSprite.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class Text;
}  // namespace engine
class Slot;
class UIBlock;

enum class BlockType { Basic = 0, Coin = 1 };

// One merge piece on the board: pressed and dragged, it merges, moves, swaps, sells or goes back on
// release; a quick second tap delivers it to a goal card or cashes a coin piece in.
class Block : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    BlockType _blockType = BlockType::Basic;
    int _idx = 0;
    int _level = 1;
    engine::Ref<BoardSprite> _sprcImg;
    bool _isDragging = false;
    engine::Ref<Block> _currentPiece;
    std::function<void(Block*, int, int)> OnActionChangeImg;
    std::function<void(Slot*)> OnDropBlock;
    std::function<void(Slot*)> OnMergeCompleted;
    engine::Ref<engine::Text> _txtLevel;
    float m_DoubleClickSecond = 0.35f;
    bool m_IsOneClick = false;
    double m_Timer = 0;
    bool _click = false;
    bool _isGarbage = false;
    int _maxLevel = 0;
    int _getCoin = 0;
    engine::Vector3 _veStartpos{};
    engine::Ref<engine::GameObject> _checkObj;
    bool _isMoving = false;
    float currentTimeClick = 0;
    float lastTimeClick = 0;
    engine::Ref<engine::BoxCollider2D> _collider;

    void Init(int id);
    void ChangeLevel();
    void LevelUp(Block* target);
    void MoveCurrrentPos(float duration, bool moveCursor);
    void MoveSort(Slot* slot);
    void EndCallback();
    void EndStarGetAction(UIBlock* card);
    // The end of a delivery flight; the delivered piece is gone by then.
    static void FinishDelivery(UIBlock* card);
    void PunchScale(engine::Vector3 amount, float duration);
    void CheckEmpitySlot();

    Slot* CurrentSlot() const;
    // Cashed in and about to go: refuses every press and release.
    bool IsCashedIn() const { return cashedIn_; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

protected:
    void OnFrame() override;

private:
    void CheckDoubleTap();
    void Drag();
    void CashIn();
    void Deliver();
    void GoBack();
    // Frees the slot and destroys this piece.
    void RemoveFromBoard();
    engine::Routine HammerRoutine();

    bool cashedIn_ = false;
    engine::Tween punchTween_;
    engine::Tween moveTween_;
};

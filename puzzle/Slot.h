#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "puzzle/BoardSprite.h"

namespace engine {
class BoxCollider2D;
}
class Block;

// One cell of the board. A slot that holds or awaits a piece is not empty and keeps its collider off; a
// free slot keeps it on, so a dragged piece can be dropped there.
class Slot : public engine::Component {
public:
    int _idx = 0;
    int _xPos = 0;
    int _yPos = 0;
    engine::Ref<Block> _currentBlock;
    // Below, right, above, left (those that exist).
    std::vector<engine::Ref<Slot>> _nearSlot;
    std::array<int, 2> _nearBlock{1, -1};
    bool _isEmpty = true;
    engine::Ref<engine::BoxCollider2D> _collider;
    engine::Ref<BoardSprite> _sprite;

    void Init(int idx, int x, int y);
    void SetBlock(Block* block);
    // Takes the piece out: empty, no piece, collider on.
    void Release();
    // Keeps the slot for an arriving piece.
    void Reserve();
    void GetNearSlot() {}

protected:
    void OnCreated() override;
};

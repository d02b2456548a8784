/*
 * Moves a board cell between free and taken, changing the empty flag and the collider together.
 */
#include "puzzle/Slot.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "puzzle/Block.h"

void Slot::OnCreated() {
    if (!_collider) _collider = GetComponent<engine::BoxCollider2D>();
}

void Slot::Init(int idx, int x, int y) {
    _idx = idx;
    _xPos = x;
    _yPos = y;
    _isEmpty = true;
    if (auto* c = _collider.Get()) c->SetEnabled(true);
}

void Slot::SetBlock(Block* block) {
    _currentBlock = block;
    _isEmpty = false;
    if (auto* c = _collider.Get()) c->SetEnabled(false);
}

void Slot::Release() {
    _currentBlock.Reset();
    _isEmpty = true;
    if (auto* c = _collider.Get()) c->SetEnabled(true);
}

// Leaves _currentBlock untouched, so _isEmpty, not the piece, tells whether a slot is taken.
// SetBlock later fills in the piece.
void Slot::Reserve() {
    _isEmpty = false;
    if (auto* c = _collider.Get()) c->SetEnabled(false);
}

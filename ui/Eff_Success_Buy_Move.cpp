/*
 * Picks the renderer's sprite by count; the last matching entry wins, and no match keeps the old
 * sprite.
 */
#include "ui/Eff_Success_Buy_Move.h"

#include "engine/render/SpriteRenderer.h"

void Eff_Success_Buy_Move::Set(int count) {
    engine::SpriteRenderer* r = spriteRenderer.Get();
    if (!r) return;
    for (const MoveItem& item : listItems)
        if (item.count == count) r->sprite = item.sp;
}

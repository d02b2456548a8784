/*
 * Puts a collected item's picture and count into a sprite renderer and a text. The two are
 * independent, so a missing renderer does not stop the count from showing.
 */
#include "ui/IngameGetMissionItem.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

void IngameGetMissionItem::Set(int id) {
    engine::SpriteRenderer* r = renderer.Get();
    if (!r) return;
    for (const IngameGetItem& item : listItem)
        if (item.id == id) r->sprite = item.sp;
}

void IngameGetMissionItem::Set(int id, int count) {
    Set(id);
    if (engine::Text* t = txtCount.Get()) t->text = "+" + std::to_string(count);
}

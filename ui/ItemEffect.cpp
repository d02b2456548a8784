/*
 * Fills a reward icon whose image and count text may each be missing. One overload hides the count
 * text and the other shows it again, so an icon can be refilled either way.
 */
#include "ui/ItemEffect.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ItemEffect::Set(const std::string& sprite, ServerItemIndex) {
    if (engine::Image* i = img.Get()) i->sprite = sprite;
    if (engine::Text* t = txtCount.Get()) t->GetGameObject()->SetActive(false);
}

void ItemEffect::Set(const std::string& sprite, int count, ServerItemIndex id) {
    if (engine::Image* i = img.Get()) i->sprite = sprite;
    engine::Text* t = txtCount.Get();
    if (!t) return;
    t->GetGameObject()->SetActive(true);
    // Only these four kinds read as minutes; a further timed kind has to be listed here, or its 30
    // would show as "x30".
    bool minutes =
        id == ServerItemIndex::UnlimitPreSimpleBombMinute || id == ServerItemIndex::UnlimitPreHBombMinute ||
        id == ServerItemIndex::UnlimitPreRainbowBombMinute || id == ServerItemIndex::UnlimitHeartMinute;
    t->text = minutes ? std::to_string(count) + "m" : "x" + std::to_string(count);
}

/*
 * Switches a lobby icon between a limited look, whose remaining-time text comes in through Active,
 * and an endless look that Init activates at once without any text.
 */
#include "liveops/IconPartyTime.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}
}  // namespace

void IconPartyTime::Init() {
    AbstractUIIcon::Init();
    if (IsTimeEvent()) {
        Show(objUnLimit, false);
        Show(objLimit, true);
    } else {
        Show(objUnLimit, true);
        Show(objLimit, false);
        Active();
    }
}

void IconPartyTime::Active(const std::string& text) {
    if (engine::Text* t = textRemainTime.Get()) t->text = text;
    Active();
}

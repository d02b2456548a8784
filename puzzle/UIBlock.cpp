/*
 * Turns a goal card to its done look, skipping whichever reference is unset.
 */
#include "puzzle/UIBlock.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

void UIBlock::SetCheck() {
    if (auto* t = _txtCnt.Get()) t->GetGameObject()->SetActive(false);
    if (auto* c = _check.Get()) c->SetActive(true);
}

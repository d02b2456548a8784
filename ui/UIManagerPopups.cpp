/*
 * Makes the add-coin button pressable again, if there is one.
 */
#include "engine/ui/Button.h"
#include "ui/UIManager.h"

void UIManager::OffPopupShopCoin() {
    if (engine::Button* b = buttonAddCoin.Get()) b->interactable = true;
}

#pragma once

#include "core/MonoSingleton.h"
#include "engine/Ref.h"

namespace engine {
class Button;
}

// The UI shell. Only the A/B switch read by the font choice exists so far.
class UIManager : public MonoSingleton<UIManager> {
public:
    bool abTestTypeA = true;

    // The bar's "+" coin button, made non-interactable while the coin shop it opened is up.
    engine::Ref<engine::Button> buttonAddCoin;
    // Close callback of the coin shop: the "+" button works again.
    void OffPopupShopCoin();
};

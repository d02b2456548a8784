/*
 * Mirrors the coin balance in a text label. The late-frame refresh compares the balance with
 * prevCoin, while TweenTargetValue animates the label without touching prevCoin.
 */
#include "ui/UpdateCoin.h"

#include "core/PlayerDataManager.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/UpdateCurrencyText.h"

void UpdateCoin::OnStarted() {
    text = GetGameObject()->GetComponent<engine::Text>();
}

void UpdateCoin::OnLateFrame() {
    engine::Text* label = text.Get();
    // Returning before prevCoin is updated means a balance changed during the hold is still seen
    // as new afterwards and gets written then.
    if (!label || UIManager::holdOnUpdateCoin) return;
    auto* store = PlayerDataManager::Instance();
    if (!store) return;
    // Only a change is written, so a tween still running after the hold ends keeps its values.
    if (prevCoin == store->Coin()) return;
    label->text = Utils::GetCurrencyNumberString(store->Coin());
    prevCoin = store->Coin();
}

void UpdateCoin::TweenTargetValue(int, float duration, float delay) {
    auto* store = PlayerDataManager::Instance();
    if (!store) return;
    UpdateCurrencyText::TweenToBalance(text.Get(), store->Coin(), duration, delay, nullptr);
}

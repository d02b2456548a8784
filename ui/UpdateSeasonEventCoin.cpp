/*
 * Shows the season-event coin balance and opens the event's shop. The label is rewritten on each
 * late frame unless the hold flag is set, so a count-up from TweenTargetValue needs that flag to
 * stay visible; once it clears, the label goes straight to the balance.
 */
#include "ui/UpdateSeasonEventCoin.h"

#include "core/PlayerDataManager.h"
#include "core/Utils.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "liveops/SeasonEventData.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "ui/UpdateCurrencyText.h"

void UpdateSeasonEventCoin::OnStarted() {
    text = GetGameObject()->GetComponent<engine::Text>();
    // Event types above None count as running. This is checked once at start, so an event that
    // begins or ends later does not change the group here.
    bool playing =
        static_cast<int>(SeasonEventData::CurrentSeasonEvent()) > static_cast<int>(SeasonEventType::None);
    if (!playing)
        if (engine::GameObject* group = GetGameObject()->Parent()) group->SetActive(false);
}

void UpdateSeasonEventCoin::OnLateFrame() {
    engine::Text* label = text.Get();
    if (!label || UIManager::holdOnUpdateSeasonEventCoin) return;
    if (auto* store = PlayerDataManager::Instance())
        label->text = Utils::GetCurrencyNumberString(store->SeasonEventCoin());
}

void UpdateSeasonEventCoin::TweenTargetValue(int, float duration, float delay) {
    auto* store = PlayerDataManager::Instance();
    if (!store) return;
    // InCubic starts slowly and speeds up towards the balance.
    engine::Ease ease = engine::Ease::InCubic;
    UpdateCurrencyText::TweenToBalance(text.Get(), store->SeasonEventCoin(), duration, delay, &ease);
}

void UpdateSeasonEventCoin::OnPressButton() {
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    // The popup is opened only if the manager managed to create it.
    if (Popup* shop = popups->Create(PopupType::PopupSeasonEventShop)) shop->BaseOpen();
}

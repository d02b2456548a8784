/*
 * Drives three lobby popups that each hand a URL to the device when pressed. The rating popup
 * raises an open counter on start, and the same counter later picks the label of its analytics
 * event. The fan page popup ties a single coin reward to a preference flag, read on start and
 * written on the first rewarded press.
 */
#include "lobby/PopupRating.h"

#include "core/DeploySettings.h"
#include "core/PlayerDataManager.h"
#include "core/ServerItemIndex.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/AppEventManager.h"
#include "ui/PopupManager.h"
#include "ui/PopupRewardItems.h"
#include "ui/UIManager.h"

void PopupRating::OnStarted() {
    auto* player = PlayerDataManager::Instance();
    player->SetInCreaseRatingCount(player->GetRatingOpenCount() + 1);
    // The cast yields null when the popup data is absent or of another type; isTypeA_ then keeps
    // its earlier value, false by default.
    if (auto* data = dynamic_cast<PopupDataRating*>(popupData.get())) isTypeA_ = data->IsTypeA;
    if (engine::GameObject* a = objTypeA.Get()) a->SetActive(isTypeA_);
    if (engine::GameObject* b = objTypeB.Get()) b->SetActive(!isTypeA_);
}

std::string PopupRating::GetAppEventPopupType() {
    int count = PlayerDataManager::Instance()->GetRatingOpenCount();
    if (count == 1) return "FIRST";
    if (count == 2) return "SECOND1";
    // Reached from the third opening on, since 1 and 2 have returned above.
    return "SECOND2";
}

void PopupRating::OnPressRating() {
    OnEventClose();
    PlayerDataManager::Instance()->SetRating(1);
    engine::Device::Of(GetWorld()).OpenURL(UIManager::StoreURL());
    AppEventManager::SendAppEventRating(GetAppEventPopupType());
}

engine::Routine PopupRating::waitIOSStoreReview() {
    co_await engine::NextFrame{};
}

void PopupLikfeFanpage::OnStarted() {
    // A missing key reads as 0, so the reward stays on offer until a press stores 1.
    enableReward = GetWorld().Prefs().GetInt(KEY_CLICK_FAN_PAGE, 0) != 1;
    if (engine::GameObject* badge = ObjReward.Get()) badge->SetActive(enableReward);
    if (!enableReward)
        if (engine::Text* t = TextButton.Get()) {
            engine::RectTransform* rt = t->Rect();
            rt->SetAnchoredPosition({30, rt->AnchoredPosition().y});
        }
}

void PopupLikfeFanpage::OnEventPressLink() {
    engine::World& w = GetWorld();
    if (enableReward) {
        // Cleared and saved before the coins are granted, so a later press goes straight to the
        // link.
        enableReward = false;
        w.Prefs().SetInt(KEY_CLICK_FAN_PAGE, 1);
        w.Prefs().Save();
        OnEventClose();
        if (auto* reward = PopupManager::Instance()->CreateAs<PopupRewardItems>(PopupType::PopupRewardItems))
            reward->Open(ServerItemIndex::SoftCoin, kRewardSoftCoin, false);
        PlayerDataManager::Instance()->RewardServerItem(ServerItemIndex::SoftCoin, kRewardSoftCoin,
                                                        AppEventManager::ItemEarnedBy::Fanpange_Reward, -1,
                                                        false);
    }
    engine::Device::Of(w).OpenURL(DeploySettings::Of(w).Get(kFanPageUrlKey));
}

void PopupForceUpdate::OnEventPressLink() {
    engine::Device::Of(GetWorld()).OpenURL(UIManager::StoreURL());
}

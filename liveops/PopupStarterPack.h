#pragma once

#include <array>
#include <functional>

#include "core/ServerItemIndex.h"
#include "engine/Ref.h"
#include "liveops/AppEventManager.h"
#include "ui/Popup.h"

namespace engine {
class Text;
class World;
}  // namespace engine

// The one-time starter pack: 5 hearts, 3 level-up items and 30 coins. The buy button grants the goods at
// once (as the coin shop does); the coins fly to the bar and the popup closes when they land. Openers
// check PlayerDataManager::IsStarterPackAvailable first; the buy does too, so a second press (or a pack
// bought meanwhile) grants nothing.
class PopupStarterPack : public Popup {
public:
    static constexpr int kRewards = 3;

    AppEventManager::PurchaseTypeOfPopup purchaseTypeOfPopup = AppEventManager::PurchaseTypeOfPopup::Starter_Pack_Popup;
    engine::Ref<engine::Text> textOrgPrice;
    engine::Ref<engine::Text> textRatedPrice;
    std::array<engine::Ref<engine::Text>, 9> textRewardCount;
    engine::Ref<engine::Text> textRemainTime;
    std::function<void()> ActionCloseEvent;
    std::array<ServerItemIndex, kRewards> rewardType{ServerItemIndex::Heart, ServerItemIndex::LevelUpItem,
                                                     ServerItemIndex::Coin};
    std::array<int, kRewards> rewardCount{5, 3, 30};

    void OnPressButtonBuy();
    void OnPurchaseSuccess();
    void OnEventClose() override;
    bool IsClosedOnce() const { return _isClosed; }

    // The text of one reward's count: "30m" for minutes of unlimited hearts, else "x5".
    static std::string RewardCountText(ServerItemIndex kind, int count);

    // Registers the template "PopupStarterPack" for its type.
    static void RegisterTemplate(engine::World& world);

protected:
    void OnStarted() override;

private:
    bool _isClosed = false;
    bool purchased_ = false;
};

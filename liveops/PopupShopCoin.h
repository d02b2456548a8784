/*
 * Declares the coin shop popup, its pack rows and package rows, and the data each row sells. The
 * popup holds its views and rows in two sets, Type1 and Type2, and each row carries its own copy
 * of the data it was given. A row sends a press and a completed purchase through separate methods,
 * so the two steps can be changed apart.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/RewardItemData.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "liveops/AppEventManager.h"
#include "ui/Popup.h"

namespace engine {
// Forward declarations are enough here because these types appear only in Ref, pointer or
// reference form; the vectors are held by value, so engine/Math.h is included in full.
class Animator;
class GameObject;
class Image;
class Text;
class Transform;
class World;
}  // namespace engine

// "x5": a count of goods as the shops and the wheel write it, in the player's language.
std::string CountTimes(int count);

// One coin pack of the coin shop.
struct ShopCoinData {
    int lid = 0;
    int coin = 0;
    // A bonus percentage; nothing shows it.
    int rate = 0;
};

// One coin package: coins plus other goods.
struct ShopCoinPackageData {
    // The coins are kept apart from the list, which holds only the other goods.
    int coinValue = 0;
    std::vector<RewardItemData> listRewardItemDatas;
};

// A pack row: its buy button grants the pack's coins at once.
class ItemsShopCoin : public engine::Component {
public:
    engine::Ref<engine::Text> TextCoinValue;
    engine::Ref<engine::Text> TextPrice;
    engine::Ref<engine::Image> ImageIcon;
    // SetTargetGoalCoin replaces this value, it does not add to it.
    engine::Vector2 CoinEffectOffset{0, 0};
    ShopCoinData shopCoinData;
    AppEventManager::PurchaseTypeOfPopup purchaseTypeOfPopup{};

    void SetData(const ShopCoinData& pack, const std::string& icon,
                 AppEventManager::PurchaseTypeOfPopup kind);
    void SetTargetGoalCoin(engine::Vector2 position) { CoinEffectOffset = position; }
    void OnPressPurchaseButton();
    void OnPurchaseSuccess();
    void CallbackShopCoin() {}
};

// A package row: coins, then each other good, granted at once.
class ItemsShopCoinPackage : public engine::Component {
public:
    engine::Ref<engine::Text> TextPrice;
    engine::Ref<engine::Image> ImageIcon;
    engine::Ref<engine::Text> TextRewardCoin;
    std::vector<engine::Ref<engine::Image>> ImageRewardItems;
    std::vector<engine::Ref<engine::Text>> TextRewardValue;
    // Unlike a pack row, this one starts 82 units to the left; SetTargetGoalCoin overwrites both
    // parts.
    engine::Vector2 CoinEffectOffset{-82, 0};
    ShopCoinPackageData coinPackageData;
    AppEventManager::PurchaseTypeOfPopup purchaseTypeOfPopup{};
    // A plain int, so a CoinShopType needs an explicit cast before it can go in as shopKind.
    int coinShopType = 0;
    engine::Ref<engine::GameObject> objHeart;
    engine::Ref<engine::Text> TextName;
    engine::Ref<engine::GameObject> ButtonPurchase;

    void SetData(const ShopCoinPackageData& package, const std::string& icon, int shopKind,
                 AppEventManager::PurchaseTypeOfPopup kind);
    void SetTargetGoalCoin(engine::Vector2 position) { CoinEffectOffset = position; }
    void OnPressPurchaseButton();
    void OnPurchaseSuccess();
};

// The coin shop: six coin packs and two coin packages. A popup (type 8) and also the lobby's shop page.
class PopupShopCoin : public Popup {
public:
    enum class eShopOpenTarget { LOBBY_STAGE = 0, POPUP = 1 };
    enum class SaleType { Normal = 0, BestValue = 1, MostPopular = 2 };
    enum class CoinShopType {
        Regular = 0,
        PushOpened = 1,
        DoubleCoin = 2,
        StepDoubleCoin = 3,
        CoinSaleEvent = 4,
        StepSalePackage = 5,
        GameOver = 6
    };

    static constexpr const char* kTemplate = "PopupShopCoin";
    static constexpr const char* kLobbyTemplate = "LobbyTab/ShopCoin";
    static constexpr const char* kStateShort = "FXA_UIPopupShopCoin_Sm";
    static constexpr const char* kStateFull = "FXA_UIPopupShopCoin_Sm_2";

    engine::Ref<engine::GameObject> ObjMainType1, ObjMainType2;
    engine::Ref<engine::GameObject> ObjMainTypeContent1, ObjMainTypeContent2;
    engine::Vector3 positionDefaultContent1{}, positionDefaultContent2{};
    std::vector<engine::Ref<ItemsShopCoin>> shopCoinScriptType1, shopCoinScriptType2;
    std::vector<engine::Ref<ItemsShopCoinPackage>> shopCoinPackageScriptType1, shopCoinPackageScriptType2;
    std::vector<std::string> SpriteCoinIcons, SpriteCoinPackageIcons;
    engine::Ref<engine::GameObject> objClose;
    engine::Ref<UpdateCoin> upCoin;
    engine::Ref<engine::Transform> positionCoin;
    engine::Ref<engine::Animator> ani;
    bool IsLobby = false;
    // An opener that wants the lobby page must call SetOpenTarget, since the default is the popup.
    eShopOpenTarget openTarget = eShopOpenTarget::POPUP;
    AppEventManager::PurchaseReachedStep purchaseReachedStep{};
    // One value for the whole program: it outlives a closed shop, and what one instance writes the
    // next one reads.
    inline static AppEventManager::CoinShopPageExpandedType pageExpandedType =
        AppEventManager::CoinShopPageExpandedType::Unexpanded;
    // Each entry is lid, coin, rate: {2, 30, 12} is lid 2 with 30 coins and a rate of 12. The
    // array is a plain member, so a change affects this instance only.
    std::array<ShopCoinData, 6> shopCoinData{
        {{1, 10, 0}, {2, 30, 12}, {3, 50, 25}, {4, 100, 33}, {5, 500, 40}, {6, 1000, 50}}};
    // Shared by all instances and read-only; the size is part of the type, so a third package
    // means changing the signature too.
    static const std::array<ShopCoinPackageData, 2>& shopCoinPackageData();

    void SetOpenTarget(eShopOpenTarget target) { openTarget = target; }
    void OnEventClose() override;
    void OnPressGoType2();
    void ChangeDefaultView();
    // UpdatePosition and OnRefresh do nothing, so a call to either leaves the shop as it is.
    void UpdatePosition() {}
    void OnRefresh() {}
    UpdateCoin* PopupUpdateCoin() const override;

    static void RegisterTemplate(engine::World& world);

protected:
    void OnStarted() override;

private:
    void ShowViews();
    void FillRows();
};

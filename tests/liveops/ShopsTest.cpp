/*
 * Drives the heart shop and the coin shop through their button handlers and checks the balances,
 * the labels and the currency bar. A helper for each shop creates the popup, opens it and steps
 * two frames so that its contents are set up before the test reads them. Balances change at the
 * press, while effects, counters and closing take time, so the tests step the world before they
 * check those.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "liveops/PopupShopCoin.h"
#include "liveops/PopupShopHeart.h"
#include "tests/ui/RewardBootWorld.h"

namespace {

using vren::test::RewardBootWorld;

// Returns null when the popup could not be created, in which case it is not opened; the frames are
// stepped either way.
PopupShopHeart* OpenHeartShop(RewardBootWorld& s) {
    auto* p = s.popups().CreateAs<PopupShopHeart>(PopupType::PopupShopHeart);
    if (p) p->BaseOpen();
    s.hw.Step(2);
    return p;
}

PopupShopCoin* OpenCoinShop(RewardBootWorld& s) {
    auto* p = s.popups().CreateAs<PopupShopCoin>(PopupType::PopupShopCoin);
    if (p) p->BaseOpen();
    s.hw.Step(2);
    return p;
}

// Hearts for coins: enough coins buy 5 hearts (capped) for the full 50; too few open the coin shop.
TEST(PopupShopHeart, BuysWithEnoughCoinsElseOpensTheCoinShop) {
    struct Case {
        int coins, hearts;
        int coinsAfter, heartsAfter;
        bool coinShop;
    };
    // The 49 row is one coin short, so nothing is charged. In the 120 row the price is still the
    // full 50 although just two hearts fit under the cap: 120 - 50 = 70 coins, and 3 hearts become
    // 5.
    const Case cases[] = {{50, 0, 0, 5, false}, {49, 0, 49, 0, true}, {120, 3, 70, 5, false}};
    for (const Case& c : cases) {
        RewardBootWorld s;
        s.store().Coin(c.coins);
        s.store().HeartCount(c.hearts);
        PopupShopHeart* shop = OpenHeartShop(s);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->TextPrice->text, "50");
        shop->OnPressBuyItem();
        // Lets the buying effect run out and the popup close; the current popup type is settled
        // only after that.
        s.hw.StepSeconds(3);
        EXPECT_EQ(s.store().Coin(), c.coinsAfter) << c.coins;
        EXPECT_EQ(s.store().HeartCount(), c.heartsAfter) << c.coins;
        EXPECT_EQ(s.popups().CurrentPopupType, c.coinShop ? PopupType::PopupShopCoin : PopupType::PopupNone)
            << c.coins;
    }
}

TEST(PopupShopHeart, PressesDuringTheEffectChargeOnce) {
    RewardBootWorld s;
    // Enough for four purchases, so a press that got through twice would show as 100 instead of
    // 150.
    s.store().Coin(200);
    s.store().HeartCount(0);
    PopupShopHeart* shop = OpenHeartShop(s);
    shop->OnPressBuyItem();
    s.hw.Step(3);
    shop->OnPressBuyItem();
    s.hw.Step(20);
    // The third press is made only if the effect is still there by then.
    if (shop->effectBuy) shop->OnPressBuyItem();
    s.hw.StepSeconds(3);
    EXPECT_EQ(s.store().Coin(), 150);
}

TEST(PopupShopHeart, RefillLabel) {
    RewardBootWorld s;
    // 130 seconds are 2 minutes 10 seconds, with both parts padded to two digits.
    EXPECT_EQ(PopupShopHeart::RefillText(130), "+1 in 02:10");
    EXPECT_EQ(PopupShopHeart::RefillText(0), "+1 in 00:00");
}

TEST(PopupShopCoin, ShortViewOffersThreePacksAndTheFullViewSix) {
    RewardBootWorld s;
    PopupShopCoin* shop = OpenCoinShop(s);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->ObjMainType1->ActiveSelf());
    EXPECT_FALSE(shop->ObjMainType2->ActiveSelf());
    EXPECT_TRUE(shop->objClose->ActiveSelf());
    std::vector<std::string> shown;
    for (auto& row : shop->shopCoinScriptType1) shown.push_back(row->TextCoinValue->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "30", "1000"}));
    // The sizes are asserted before the rows are indexed, here and for the full view.
    ASSERT_EQ(shop->shopCoinPackageScriptType1.size(), 2u);
    EXPECT_EQ(shop->shopCoinPackageScriptType1[1]->TextRewardValue[1]->text, "x10");
    shop->OnPressGoType2();
    EXPECT_FALSE(shop->ObjMainType1->ActiveSelf());
    EXPECT_TRUE(shop->ObjMainType2->ActiveSelf());
    ASSERT_EQ(shop->shopCoinScriptType2.size(), 6u);
    EXPECT_EQ(shop->shopCoinScriptType2[4]->TextCoinValue->text, "500");
}

// Every row grants its goods at the press; the package also gives its hearts.
TEST(PopupShopCoin, RowsGrantAtOnce) {
    RewardBootWorld s;
    s.store().Coin(5);
    s.store().HeartCount(0);
    PopupShopCoin* shop = OpenCoinShop(s);
    // The third row is the 1000 pack, so 5 coins become 1005. The package then adds 100 coins and
    // 5 hearts.
    shop->shopCoinScriptType1[2]->OnPressPurchaseButton();
    EXPECT_EQ(s.store().Coin(), 1005);
    shop->shopCoinPackageScriptType1[1]->OnPressPurchaseButton();
    EXPECT_EQ(s.store().Coin(), 1105);
    EXPECT_EQ(s.store().HeartCount(), 5);
    // The balance is complete at the press, but the counter on screen needs these seconds to climb
    // to it. It writes the number with a thousands separator.
    s.hw.StepSeconds(4);
    // The shop's own counter counts up to the balance.
    EXPECT_EQ(shop->upCoin->text->text, "1,105");
}

TEST(PopupShopCoin, PopupHidesTheBarAndTheLobbyPageKeepsIt) {
    RewardBootWorld s;
    s.ShowBar();
    s.hw.Step(30);
    PopupShopCoin* shop = OpenCoinShop(s);
    EXPECT_FALSE(s.ui().isActiveCoinCurrencyMenuLayer);
    // Closing gives the bar back, which is checked after a second to let the close run.
    shop->OnEventClose();
    s.hw.StepSeconds(1);
    EXPECT_TRUE(s.ui().isActiveCoinCurrencyMenuLayer);

    // The lobby uses the same class from another template and without opening it as a popup. It
    // goes straight to the full view, has no close button and leaves the bar visible.
    engine::GameObject* page = s.w.Instantiate(PopupShopCoin::kLobbyTemplate, nullptr);
    auto* lobbyShop = page->GetComponent<PopupShopCoin>();
    s.hw.Step(2);
    EXPECT_TRUE(lobbyShop->ObjMainType2->ActiveSelf());
    EXPECT_FALSE(lobbyShop->objClose->ActiveSelf());
    EXPECT_TRUE(s.ui().isActiveCoinCurrencyMenuLayer);
}

}  // namespace

/*
 * Takes the hammer item through its whole use: buying a pack when none is left, a grant in the
 * lobby, arming it, hitting a piece and disarming it. The fixture enters level 5 and fills nine
 * slots, and the tests mostly act through taps on the HUD, the board and the popups. The item
 * count lives in the stored preference, in VrenData and in the HUD text, and the tests check that
 * these agree after a change.
 */
#include <gtest/gtest.h>

#include "liveops/AppEventManager.h"
#include "puzzle/PopupLevelUpItem.h"
#include "tests/puzzle/LevelPopupTestWorld.h"
#include "ui/PopupRewardItems.h"

using vren::test::LevelPopupWorld;

namespace {

constexpr int kLevel = 5;

struct LevelUpItems : ::testing::Test {
    void SetUp() override {
        LevelPopupWorld::Put(LevelPopupWorld::Row(kLevel, 3, 3));
        g.Enter(kLevel);
        // Slot 0 gets 4 and 1, slot 5 gets 5 and 2, slot 8 gets 4 and 3: no two slots receive the
        // same pair.
        for (int i = 0; i < 9; ++i) g.SetPiece(i, 4 + i % 4, 1 + i / 4);
        g.hw.Step();
    }
    // The fallback of -1 tells a count that was never stored from a stored zero.
    int StoredItems() { return g.w().Prefs().GetInt(VrenData::KEY_LEVEL_ITEM, -1); }
    void ItemButton() { g.Tap(g.AnchorPoint(g.w().Find("ItemButton"))); }
    LevelPopupWorld g;
};

TEST_F(LevelUpItems, WithNoneLeftTheButtonOffersThePackAndTooFewCoinsBuyNothing) {
    // A new player owns one item, so it has to go before the button offers the pack.
    VrenData::Instance()->IncreaseLevelItem(-1);
    // The count was changed in the data directly, so the HUD is told to follow.
    g.hud()->UpdateLevelItem();
    // One coin short of the price of 50.
    g.player()->SetCoin(49);
    ItemButton();
    ASSERT_EQ(g.TopType(), PopupType::PopupTutorialReward);
    g.OpenedAndSettled();
    auto* p = g.Top()->GetComponent<PopupLevelUpItem>();
    EXPECT_EQ(p->_txtPrice->text, "50");
    EXPECT_EQ(p->_txtCnt->text, "\xC3\x97 3");
    g.PressPopup("ButtonBuy");
    g.hw.StepSeconds(0.5);
    // Too few coins open the coin shop over the offer; closing it goes back to the offer.
    ASSERT_EQ(g.TopType(), PopupType::PopupShopCoin);
    g.Top()->OnEventClose();
    g.hw.StepSeconds(1);
    EXPECT_EQ(g.TopType(), PopupType::PopupTutorialReward);
    EXPECT_EQ(g.player()->Coin(), 49);
    EXPECT_EQ(StoredItems(), 0);

    g.player()->SetCoin(50);
    // A second press in the same frame buys nothing more.
    p->OnPressBuyItem();
    p->OnPressBuyItem();
    g.hw.StepSeconds(0.8);
    // The shared reward popup shows the three hammers; nothing flies for them.
    ASSERT_EQ(g.TopType(), PopupType::PopupRewardItems);
    auto* reward = g.Top()->GetComponent<PopupRewardItems>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->rewardItemIndex[0], ServerItemIndex::LevelUpItem);
    EXPECT_EQ(reward->TextRewardValue[0]->text, "x 3");
    EXPECT_TRUE(reward->items[0]->ActiveSelf());
    EXPECT_FALSE(reward->items[1]->ActiveSelf());
    g.PressPopup("ButtonClaim");
    g.hw.StepSeconds(1.5);
    EXPECT_EQ(g.TopType(), PopupType::PopupNone);
    EXPECT_EQ(g.player()->Coin(), 0);
    // One pack of three, in the preference, in the data and on the HUD; a second purchase would
    // have made it six.
    EXPECT_EQ(StoredItems(), 3);
    EXPECT_EQ(VrenData::Instance()->_levelItem, 3);
    EXPECT_EQ(g.hud()->_txtLevelItem->text, "3");
    // The purchase did not arm the hammer; the next press does.
    EXPECT_FALSE(g.hud()->_isUseItem);
    ItemButton();
    EXPECT_TRUE(g.hud()->_isUseItem);
    EXPECT_EQ(g.TopType(), PopupType::PopupIngameItemInfo);
}

TEST_F(LevelUpItems, ANewPlayerOwnsOneBuyingMakesFourAndALobbyGrantAddsToTheStoredCount) {
    EXPECT_EQ(VrenData::Instance()->_levelItem, 1);
    g.player()->SetCoin(120);
    // The popup is created directly because the item button, with one item in stock, would arm the
    // hammer instead of offering the pack.
    auto* p = g.popups()->CreateAs<PopupLevelUpItem>(PopupType::PopupTutorialReward);
    p->BaseOpen();
    g.OpenedAndSettled();
    g.PressPopup("ButtonBuy");
    g.hw.StepSeconds(0.5);
    // 1 + 3 = 4 items, and 120 - 50 = 70 coins.
    EXPECT_EQ(StoredItems(), 4);
    EXPECT_EQ(g.player()->Coin(), 70);

    g.scenes()->LoadScene(SceneType::Lobby, SceneChangeEffect::Curtain);
    g.SettleSwitch();
    ASSERT_EQ(g.scenes()->CurrentSceneType, SceneType::Lobby);
    // The grant is made in the lobby, with no level in play, so it has to build on the stored 4;
    // the HUD of the level entered afterwards shows 5.
    g.player()->RewardServerItem(ServerItemIndex::LevelUpItem, 1,
                                 AppEventManager::ItemEarnedBy::Episode_Clear_Reward, -1, false);
    EXPECT_EQ(StoredItems(), 5);
    g.Enter(kLevel);
    EXPECT_EQ(g.hud()->_txtLevelItem->text, "5");
}

TEST_F(LevelUpItems, TheArmedHammerWorksThroughTheInfoPopupAndClosingItDisarms) {
    ItemButton();
    ASSERT_EQ(g.TopType(), PopupType::PopupIngameItemInfo);
    // Arming raises the board camera to depth 13, and disarming puts it back to 1.
    EXPECT_EQ(g.board()->_boardCamera->depth, 13);
    // The level is read before the tap, so the check is on a rise by one and not on a fixed level.
    int level = g.piece(0)->_level;
    g.Tap(g.SlotPoint(0));
    g.hw.StepSeconds(1.1);
    EXPECT_EQ(g.piece(0)->_level, level + 1);
    // The hit spent the one item a new player has, so the next part needs a fresh one before the
    // button can arm again.
    EXPECT_EQ(StoredItems(), 0);

    // With an item again: arm, then close the info popup by its button.
    VrenData::Instance()->IncreaseLevelItem(1);
    ItemButton();
    ASSERT_TRUE(g.hud()->_isUseItem);
    g.OpenedAndSettled();
    g.PressPopup("ButtonClose");
    g.hw.Step();
    EXPECT_FALSE(g.hud()->_isUseItem);
    EXPECT_EQ(g.TopType(), PopupType::PopupNone);
    EXPECT_EQ(g.board()->_boardCamera->depth, 1);
    // And by a second press of the item button.
    ItemButton();
    // The item button is a toggle: pressed while armed, it disarms and closes the info popup.
    ItemButton();
    EXPECT_FALSE(g.hud()->_isUseItem);
    EXPECT_EQ(g.TopType(), PopupType::PopupNone);
    // A tap on a piece after disarming must change neither its level nor the stored item, which
    // shows that the hammer is really off and not just hidden.
    level = g.piece(3)->_level;
    g.Tap(g.SlotPoint(3));
    g.hw.StepSeconds(1.1);
    EXPECT_EQ(g.piece(3)->_level, level);
    EXPECT_EQ(StoredItems(), 1);
}

}  // namespace

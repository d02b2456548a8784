/*
 * Checks the reward popup's slots, labels, flying coin icons and held coin counter. Each case
 * boots its own world, makes the popup through the manager and then fills it with one of the
 * opening calls, which decide the layout and the labels. Slot contents can be read right after
 * opening, while flying icons and the counter need stepped time. The hold on the counter is a
 * static flag in UIManager, set when a reward is granted and released when icons land or the claim
 * is pressed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/RewardBootWorld.h"
#include "ui/PopupRewardItems.h"

namespace {

using vren::test::RewardBootWorld;

// Only creates the popup; the caller still has to fill it with one of its opening calls.
PopupRewardItems* Make(RewardBootWorld& s) {
    return s.popups().CreateAs<PopupRewardItems>(PopupType::PopupRewardItems);
}

// Slot layouts: the row's x and the shown slots for every list length, past three and none included.
TEST(PopupRewardItems, ShowsWhatFitsCentredInItsRow) {
    struct Case {
        int items;
        int shown;
        float rowX;
    };
    // The row moves left by 100 for each shown slot after the first: two slots give -100, three
    // give -200. Five items are cut to three slots and so share that place. An empty list does not
    // move the row, so its case compares with the position read before opening.
    const Case cases[] = {{1, 1, 0}, {2, 2, -100}, {3, 3, -200}, {5, 3, -200}, {0, 0, 40404}};
    for (const Case& c : cases) {
        RewardBootWorld s;
        PopupRewardItems* p = Make(s);
        ASSERT_NE(p, nullptr);
        float before = p->gridRoot->LocalPosition().x;
        std::vector<RewardItemData> data;
        // Every item gets a different count, so values written to the wrong slot would be noticed.
        for (int i = 0; i < c.items; ++i) data.emplace_back(ServerItemIndex::Heart, i + 1);
        p->Open(data);
        for (int i = 0; i < PopupRewardItems::kSlots; ++i)
            EXPECT_EQ(p->items[i]->ActiveSelf(), i < c.shown) << c.items << " items, slot " << i;
        EXPECT_FLOAT_EQ(p->gridRoot->LocalPosition().x, c.items == 0 ? before : c.rowX) << c.items;
        for (int i = 0; i < c.shown; ++i) {
            EXPECT_EQ(p->TextRewardValue[i]->text, "x " + std::to_string(i + 1));
            EXPECT_EQ(p->ImageRewardItem[i]->sprite, "Reward/Heart");
            EXPECT_EQ(p->RewardCount[i], i + 1);
        }
        EXPECT_FALSE(p->ObjButtonRewardVideoAD->ActiveSelf());
        EXPECT_FALSE(p->ObjUserCSRewardPanel->ActiveSelf());
    }
}

// Coins and soft coins fly from their slots on the first frame; other kinds do not.
TEST(PopupRewardItems, OnlyCoinsAndSoftCoinsFlyOnStart) {
    struct Case {
        std::vector<RewardItemData> data;
        int coinIcons, softIcons;
    };
    // The icon count follows the amount: 90 coins send three icons, 30 send one. Each icon plays
    // the start sound once, so the sounds add up to both icon columns.
    const Case cases[] = {
        {{{ServerItemIndex::Coin, 90}}, 3, 0},
        {{{ServerItemIndex::SoftCoin, 250}, {ServerItemIndex::Heart, 2}}, 0, 2},
        {{{ServerItemIndex::Heart, 2}, {ServerItemIndex::LevelUpItem, 3}}, 0, 0},
        {{{ServerItemIndex::Coin, 30}, {ServerItemIndex::SoftCoin, 5}, {ServerItemIndex::LevelUpItem, 1}},
         1,
         1},
    };
    for (const Case& c : cases) {
        RewardBootWorld s;
        s.ShowBar();
        Make(s)->Open(c.data);
        // Long enough for the icons to have started, so one too many would be counted as well.
        s.hw.StepSeconds(4);
        EXPECT_EQ(s.Played(SFXIndex::GetCoinStart), c.coinIcons + c.softIcons);
        EXPECT_EQ(s.Played(SFXIndex::DailyBonusGet), 1);
    }
}

TEST(PopupRewardItems, ACoinRewardCountsUpAndTheClaimReleasesTheHold) {
    RewardBootWorld s;
    s.ShowBar();
    s.store().Coin(100);
    // Lets the bar show 100 before the reward is granted, so the text has a known value to be held
    // at.
    s.hw.Step(2);
    // The store has the 90 coins from here on, but the shown text stays at 100 until the icons
    // land, between 1.0 and 2.8 s after opening.
    s.store().RewardServerItem(ServerItemIndex::Coin, 90, AppEventManager::ItemEarnedBy::Daily_Spin_Bonus, -1,
                               true);
    PopupRewardItems* p = Make(s);
    p->Open(std::vector<RewardItemData>{{ServerItemIndex::Coin, 90}});
    s.hw.StepSeconds(1.0);
    EXPECT_EQ(s.ui().updateCoin()->text->text, "100") << "held until the icons land";
    s.hw.StepSeconds(1.8);
    EXPECT_EQ(s.ui().updateCoin()->text->text, "190");

    // A hold set again (by a later grant) is released by the claim.
    UIManager::holdOnUpdateCoin = true;
    int shownClose = s.Played(SFXIndex::PopupHideAfterClick);
    p->OnPressClaim();
    EXPECT_FALSE(UIManager::holdOnUpdateCoin);
    s.hw.StepSeconds(1);
    EXPECT_EQ(s.Played(SFXIndex::PopupHideAfterClick), shownClose) << "its close plays no sound";
    EXPECT_EQ(s.Played(SFXIndex::ZoomPopupShow), 1) << "its opening did";
    EXPECT_EQ(s.popups().CurrentPopupType, PopupType::PopupNone);
}

TEST(PopupRewardItems, SingleItemFormsAndTheCustomerSupportForm) {
    RewardBootWorld s;
    PopupRewardItems* p = Make(s);
    p->Open(ServerItemIndex::Heart, 2, true);
    EXPECT_TRUE(p->ObjButtonRewardVideoAD->ActiveSelf());
    p->OnPressDoubleRewardForWatchAD();
    EXPECT_EQ(s.popups().CurrentPopup.Get(), p) << "the ad button does nothing";
    EXPECT_EQ(p->TextRewardValue[0]->text, "x 2");

    struct Case {
        int kind, value;
        const char* text;
    };
    // The label depends on the kind: a plain count gets "x ", others a suffix of m or h. For kind
    // 27 no text is compared, because the whole box around it is hidden.
    for (Case c : {Case{1, 5, "x 5"}, Case{19, 2, "x 2"}, Case{28, 30, "30m"}, Case{12, 15, "15m"},
                   Case{26, 2, "2h"}, Case{27, 3, nullptr}}) {
        RewardBootWorld t;
        PopupRewardItems* q = Make(t);
        q->Open(c.kind, c.value, 3600);
        engine::GameObject* countBox = q->TextRewardValue[0]->GetGameObject()->Parent();
        if (c.text) {
            EXPECT_EQ(q->TextRewardValue[0]->text, c.text) << c.kind;
            EXPECT_TRUE(countBox->ActiveSelf());
        } else {
            EXPECT_FALSE(countBox->ActiveSelf()) << c.kind;
        }
        EXPECT_FALSE(q->ObjButtonRewardVideoAD->ActiveSelf());
    }

    RewardBootWorld u;
    PopupRewardItems* cs = Make(u);
    cs->OpenUserCSReward({{ServerItemIndex::Coin, 10}, {ServerItemIndex::Heart, 1}}, "Sorry for the trouble");
    EXPECT_TRUE(cs->ObjUserCSRewardPanel->ActiveSelf());
    EXPECT_EQ(cs->TextUserCSRewardMessage->text, "Sorry for the trouble");
    // Two items put the row at -100, the same place as in the ordinary form.
    EXPECT_FLOAT_EQ(cs->gridRoot->LocalPosition().x, -100);
}

}  // namespace

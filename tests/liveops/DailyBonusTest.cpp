/*
 * Plays the daily bonus popup in a headless boot world: a test sets the clock, the last claim
 * time, the ad flag and the coins, opens the popup, presses spin and steps time until the prize is
 * settled. That stored state picks the kind of spin: a day without a claim gives the free one,
 * then the ad flag gives one for an ad, then coins pay. Since the popup acts over stepped frames,
 * checks on a result must follow enough stepping. The last test leaves the wheel alone and feeds
 * numbers straight to the slot picker.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/RewardedAds.h"
#include "liveops/AppEventCommonParameters.h"
#include "liveops/PopupDailyBonus.h"
#include "tests/ui/RewardBootWorld.h"
#include "ui/PopupRewardItems.h"

namespace {

using Plan = engine::ScriptedRewardedAdService::Plan;
using engine::DateTime;
using engine::DateTimeKind;

// Members are built in declaration order, so plans and ads must stay above boot: its callback
// reads the one and assigns the other.
struct WheelWorld {
    std::vector<Plan> plans;
    std::shared_ptr<engine::ScriptedRewardedAdService> ads;
    vren::test::RewardBootWorld boot{[this](engine::World& w) {
        ads = std::make_shared<engine::ScriptedRewardedAdService>(w);
        // Both units get the same plans, so a scripted failure can't be rescued by the other unit.
        for (const char* unit : {"rewarded-a", "rewarded-b"}) ads->SetPlans(unit, plans);
        w.SetService<engine::IRewardedAdService>(ads);
    }};
    explicit WheelWorld(std::vector<Plan> adPlans = {}) : plans(std::move(adPlans)) {
        // Last bonus yesterday at 23:59.
        boot.hw.clock().SetLocal(DateTime(2026, 3, 10, 15, 0, 0, 0, DateTimeKind::Local));
        // Only 15 hours and 1 minute before the clock's 15:00, yet on another date, so the free
        // spin depends on the calendar day and not on 24 hours having passed.
        boot.store().lastRecvDailyBonusDateTime = DateTime(2026, 3, 9, 23, 59, 0, 0, DateTimeKind::Local);
        boot.store().SetIsDailyADPlayabled(false);
        boot.hw.Step(3);
    }
    PopupDailyBonus* Open() {
        auto* p = boot.popups().CreateAs<PopupDailyBonus>(PopupType::PopupDailyBonus);
        if (p) p->BaseOpen();
        boot.hw.Step(2);
        return p;
    }
    // Button 0 is the free spin, 1 the coin spin and 2 the ad spin.
    bool Shown(PopupDailyBonus* p, int button) { return p->ObjsSpinButton[button]->ActiveSelf(); }
    // Through the spin, the grant and the reward popup's claim.
    void Settle(PopupDailyBonus* p) {
        boot.hw.StepSeconds(7.5);
        // The cast gives null when another popup or none is current, and then no claim is pressed.
        if (auto* reward = dynamic_cast<PopupRewardItems*>(boot.popups().CurrentPopup.Get()))
            reward->OnPressClaim();
        boot.hw.StepSeconds(1.5);
        (void)p;
    }
};

TEST(PopupDailyBonus, ADayRunsFreeThenAdThenCoinSpins) {
    WheelWorld s;
    s.boot.store().Coin(10);
    PopupDailyBonus* p = s.Open();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(s.Shown(p, 0));
    EXPECT_FALSE(s.Shown(p, 1));
    EXPECT_FALSE(s.Shown(p, 2));
    // Slot 0's label tells which table is on the wheel: 80 for the free spin, 50 once it is used.
    EXPECT_EQ(p->TextRewardItemValues[0]->text, "80");

    p->OnPressSpin();
    EXPECT_FALSE(p->enableButton);
    s.boot.hw.Step(10);
    // Pressing again or closing while the wheel turns does nothing.
    p->OnPressSpin();
    p->OnEventClose();
    EXPECT_FALSE(p->IsClosed());
    s.Settle(p);
    EXPECT_TRUE(s.Shown(p, 2));
    EXPECT_EQ(p->TextRewardItemValues[0]->text, "50");

    p->OnPressSpin();
    s.Settle(p);
    EXPECT_EQ(s.ads->shows, 1);
    EXPECT_FALSE(s.boot.store().IsDailyADPlayabled);
    EXPECT_TRUE(s.Shown(p, 1));
    EXPECT_EQ(p->TextRetryCoinCount->text, "x10");

    int coins = s.boot.store().Coin();
    // Exactly the x10 price, so paying leaves 0 before the prize is added.
    s.boot.store().Coin(10);
    p->OnPressSpin();
    s.Settle(p);
    EXPECT_TRUE(p->enableButton);
    // The test doesn't fix which slot wins, so it can only bound the balance.
    EXPECT_GE(s.boot.store().Coin(), 0);
    EXPECT_LE(s.boot.store().Coin(), 100);
    (void)coins;
}

TEST(PopupDailyBonus, TooFewCoinsOpenTheShopAndAFailedAdSpinsNothing) {
    WheelWorld s({{Plan::Load::Fails, 1}});
    // A claim dated now rules out the free spin, and the flag set below leaves the ad spin as the
    // one on offer.
    s.boot.store().lastRecvDailyBonusDateTime = s.boot.hw.clock().LocalNow();
    s.boot.store().SetIsDailyADPlayabled(true);
    PopupDailyBonus* p = s.Open();
    p->OnPressSpin();
    s.boot.hw.StepSeconds(9);
    EXPECT_TRUE(p->enableButton);
    // The flag survives a failed ad, so the player can still try the ad spin again that day.
    EXPECT_TRUE(s.boot.store().IsDailyADPlayabled);

    s.boot.store().SetIsDailyADPlayabled(false);
    // One coin short of the price of 10: the balance must stay at 9 and the coin shop opens
    // instead of a spin.
    s.boot.store().Coin(9);
    s.boot.hw.Step();
    p->OnPressSpin();
    s.boot.hw.Step(2);
    EXPECT_EQ(s.boot.store().Coin(), 9);
    EXPECT_TRUE(p->enableButton);
    EXPECT_EQ(s.boot.popups().CurrentPopupType, PopupType::PopupShopCoin);
}

// The prize shown is the prize paid: a coin spin granted after midnight pays from the coin table and
// does not use up the new day's free spin.
TEST(PopupDailyBonus, ASpinAcrossMidnightPaysFromItsOwnTable) {
    WheelWorld s;
    // Two seconds before midnight, with that day's free spin claimed at 9:00 and no ad spin left,
    // so the press below starts a coin spin.
    s.boot.hw.clock().SetLocal(DateTime(2026, 3, 10, 23, 59, 58, 0, DateTimeKind::Local));
    s.boot.store().lastRecvDailyBonusDateTime = DateTime(2026, 3, 10, 9, 0, 0, 0, DateTimeKind::Local);
    s.boot.store().SetIsDailyADPlayabled(false);
    s.boot.store().Coin(10);
    s.boot.store().HeartCount(0);
    PopupDailyBonus* p = s.Open();
    p->OnPressSpin();
    // Carries the clock to about 00:00:03 on the 11th while the wheel is still turning, so the
    // grant falls on a new day.
    s.boot.hw.clock().Advance(5);
    s.boot.hw.StepSeconds(7);
    // Must hold before the index is used below, as a negative one would read outside the table.
    ASSERT_GE(p->selectedRewardItemDataIndex, 0);
    const dailySpinItemData& paid = p->itemDataPremium[p->selectedRewardItemDataIndex];
    auto* reward = dynamic_cast<PopupRewardItems*>(s.boot.popups().CurrentPopup.Get());
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->rewardItemIndex[0], paid.rewardIndex);
    EXPECT_EQ(reward->RewardCount[0], paid.rewardCount);
    // Still the new day's free spin to come.
    EXPECT_TRUE(AppEventCommonParameters::IsDifferentDay(s.boot.store().lastRecvDailyBonusDateTime));
}

TEST(PopupDailyBonus, TheFreeTableDrawsByItsWeights) {
    PopupDailyBonus::Table free{};
    {
        WheelWorld s;
        free = s.Open()->itemDataFree;
    }
    std::map<int, int> hits;
    // Each r from 0 to 999 is tried once, so a slot's hit count is its weight out of 1000. Slot 0
    // has weight 1 and takes only r = 0, so r = 1 already falls to slot 1.
    for (int r = 0; r < 1000; ++r) ++hits[PopupDailyBonus::PickSlot(free, r)];
    EXPECT_EQ(hits[0], 1);
    EXPECT_EQ(hits[2], 500);
    EXPECT_EQ(hits[7], 9);
    EXPECT_EQ(PopupDailyBonus::PickSlot(free, 0), 0);
    EXPECT_EQ(PopupDailyBonus::PickSlot(free, 1), 1);
}

}  // namespace

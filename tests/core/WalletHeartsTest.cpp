/*
 * Checks how PlayerDataManager changes hearts, coins and held clear rewards, and what those
 * changes leave in preferences, analytics, sounds and notifications. The player that Start hands
 * out begins here with 5 hearts, the maximum, 10 coins, 1 soft coin and no season coins. One heart
 * takes 1800 seconds to come back. Tests move the world's clock or shift lastHeartTick, then let
 * hw().Step() or a second Start do the refill. Several clear the analytics records just before the
 * action, so that the event lists they compare hold nothing from the setup.
 */
#include <gtest/gtest.h>

#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "tests/core/PlayerDataTestWorld.h"
#include "ui/UIManager.h"

namespace {

using vren::test::PlayerDataTestWorld;
using By = PlayerDataTestWorld::EarnedBy;
using HeartEvents = std::vector<PlayerDataTestWorld::HeartEvent>;
PlayerDataTestWorld::HeartEvent Earned(int hearts, By by) {
    return PlayerDataTestWorld::Earned(hearts, by);
}
// A refill found by Start is logged as kGone, one found while stepping as kPlaying, so the event
// tells which path granted the hearts.
const By kGone = By::Timed_Replenish__x__While_Gone;
const By kPlaying = By::Timed_Replenish__x__While_Playing;

// A refill grants one heart per whole 30 minutes and then sets the tick to now, dropping the
// remainder: 45 minutes give one heart and the other 15 are lost. Exactly 30 minutes count as a
// whole interval. Without a whole interval the tick must stay as it was, or each check would push
// the next heart further away.
TEST(WalletHearts, RefillCountsWholeIntervalsWhilePlaying) {
    struct Case {
        int minutesAgo;
        int hearts;
        bool tickRestarted;
        HeartEvents events;
    } cases[] = {
        {100, 5, true, {Earned(3, kPlaying)}},
        {45, 3, true, {Earned(1, kPlaying)}},
        {20, 2, false, {}},
        {30, 3, true, {Earned(1, kPlaying)}},
    };
    for (const auto& c : cases) {
        PlayerDataTestWorld w;
        auto* p = w.Start();
        w.analytics().records.clear();
        // Writing the field directly skips the clock start and the reminder that DecreaseHeart
        // brings, so the tick set next alone decides the refill.
        p->heartCount = 2;
        p->lastHeartTick = w.UtcSeconds() - c.minutesAgo * 60;
        int oldTick = p->lastHeartTick;
        w.hw().Step();
        EXPECT_EQ(p->HeartCount(), c.hearts) << c.minutesAgo;
        EXPECT_EQ(p->lastHeartTick, c.tickRestarted ? w.UtcSeconds() : oldTick) << c.minutesAgo;
        EXPECT_EQ(w.HeartEarned(), c.events) << c.minutesAgo;
        if (c.tickRestarted) {
            EXPECT_EQ(w.prefs().GetInt("HeartCount"), c.hearts);
            EXPECT_EQ(w.prefs().GetInt("HeartTick"), w.UtcSeconds());
        }
    }
}

TEST(WalletHearts, SpendingFromFullStartsTheClockAndTheHeartComesBackInTheLobby) {
    PlayerDataTestWorld w;
    auto* p = w.Start();
    w.analytics().records.clear();
    SceneControlManager::Instance()->CurrentSceneType = SceneType::Lobby;
    // The argument is not the number of hearts taken: passing 3 still costs one, from 5 to 4.
    // Leaving the full count starts the clock at the current second.
    p->DecreaseHeart(3);
    EXPECT_EQ(p->HeartCount(), 4);
    EXPECT_EQ(p->lastHeartTick, w.UtcSeconds());
    // 100 is the id under which the heart-full reminder is pending.
    auto* n = w.FindPending(100);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->deliveryTime, w.LocalNow().AddSeconds(1800));
    EXPECT_FALSE(n->reschedule);
    EXPECT_FALSE(n->title.empty());

    // One second of the interval is left after this jump. The first 25 steps must not use it up,
    // and the next 26 carry the clock past it.
    w.clock().Advance(1800 - 1);
    w.hw().Step(25);
    EXPECT_EQ(p->HeartCount(), 4) << "not before the interval ends";
    w.hw().Step(26);
    EXPECT_EQ(p->HeartCount(), 5);
    EXPECT_EQ(w.HeartEarned(), HeartEvents{Earned(1, kPlaying)});
    EXPECT_EQ(w.Played(), PlayerDataTestWorld::LifeSound());
}

TEST(WalletHearts, HeartFullNotificationCountsTheHeartsStillMissing) {
    PlayerDataTestWorld w;
    auto* p = w.Start();
    p->DecreaseHeart(1);
    w.clock().Advance(600);
    p->DecreaseHeart(1);
    EXPECT_EQ(p->HeartCount(), 3);
    EXPECT_EQ(p->lastHeartTick, w.UtcSeconds() - 600) << "the clock keeps running below full";
    auto* n = w.FindPending(100);
    ASSERT_NE(n, nullptr);
    // Two hearts are missing: the running interval has 1800 - 600 = 1200 seconds left, and the
    // second heart needs a full 1800 more.
    EXPECT_EQ(n->deliveryTime, w.LocalNow().AddSeconds(1200 + 1800));
    EXPECT_EQ(w.notifications().Pending().size(), 4u) << "one heart-full reminder, replaced";
}

TEST(WalletHearts, EmptyHeartsAndUnlimitedWindow) {
    PlayerDataTestWorld w;
    auto* p = w.Start();
    p->lastPlayedLevel = 9;
    for (int i = 0; i < 5; ++i) p->DecreaseHeart(1);
    EXPECT_EQ(p->HeartCount(), 0);
    // The event carries lastPlayedLevel and is logged when the count reaches zero. The further
    // DecreaseHeart below neither goes negative nor logs it again.
    EXPECT_EQ(w.NoMoreHearts(), std::vector<int>{9});
    EXPECT_FALSE(p->CheckHeart());
    p->DecreaseHeart(1);
    EXPECT_EQ(p->HeartCount(), 0);
    EXPECT_EQ(w.NoMoreHearts().size(), 1u);

    // During an unlimited window an empty count still lets a level start and nothing is spent.
    p->UnlimitHeartEndDateTime = w.LocalNow().AddSeconds(600);
    EXPECT_TRUE(p->IsUnlimitHeart());
    EXPECT_TRUE(p->CheckHeart());
    int tick = p->lastHeartTick;
    w.clock().Advance(3600);  // the refill clock rests too
    // The hour that just passed outlived the first window, so it is renewed before stepping. The
    // step then runs inside a window and must leave both count and tick alone, although two
    // intervals have gone by.
    p->UnlimitHeartEndDateTime = w.LocalNow().AddSeconds(600);
    w.hw().Step();
    EXPECT_EQ(p->HeartCount(), 0);
    EXPECT_EQ(p->lastHeartTick, tick);
}

TEST(WalletHearts, UnlimitedHeartsFillExtendAndCancelTheReminder) {
    PlayerDataTestWorld w;
    auto* p = w.Start();
    p->DecreaseHeart(1);
    p->DecreaseHeart(1);
    ASSERT_NE(w.FindPending(100), nullptr);
    w.analytics().records.clear();

    // Unlimited time also fills the hearts, here from 3 to 5, which is logged as 2 earned. With
    // nothing left to refill, the pending reminder has to go.
    p->RewardServerItem(ServerItemIndex::UnlimitHeartHour, 2, By::Initial_Items_When_Unlocked, 0, false);
    EXPECT_EQ(p->HeartCount(), 5);
    EXPECT_EQ(w.HeartEarned(), HeartEvents{Earned(2, By::Initial_Items_When_Unlocked)});
    EXPECT_EQ(p->UnlimitHeartEndDateTime, w.LocalNow().AddSeconds(7200));
    EXPECT_EQ(w.FindPending(100), nullptr);
    EXPECT_EQ(w.prefs().GetInt("UnlimitHeartEndTime"), w.LocalSeconds() + 7200);

    w.clock().Advance(60);
    p->RewardServerItem(ServerItemIndex::UnlimitHeartHour, 2, By::Initial_Items_When_Unlocked, 0, false);
    // The old end is 7200 - 60 seconds ahead by now, and the new two hours are added to that,
    // which gives 14400 - 60.
    EXPECT_EQ(p->UnlimitHeartEndDateTime, w.LocalNow().AddSeconds(-60 + 14400))
        << "extended from the old end";
    EXPECT_EQ(w.HeartEarned().size(), 1u) << "full hearts are not filled again";

    // Only 14340 seconds of the window were left, so this jump ends it.
    w.clock().Advance(14400);
    EXPECT_FALSE(p->IsUnlimitHeart());
    p->RewardServerItem(ServerItemIndex::UnlimitHeartMinute, 30, By::Initial_Items_When_Unlocked, 0, false);
    EXPECT_EQ(p->UnlimitHeartEndDateTime, w.LocalNow().AddSeconds(1800)) << "a new window starts at now";
}

// Start logs a refill even when the hearts are full, with 0 as the amount, and moves the tick to
// now so that the time away is not counted later.
TEST(WalletHearts, RestartAfterFiveHoursWithFullHearts) {
    PlayerDataTestWorld w;
    w.Start();
    w.clock().Advance(5 * 3600);
    w.analytics().records.clear();
    auto* p = w.Start();
    EXPECT_EQ(w.HeartEarned(), HeartEvents{Earned(0, kGone)});
    EXPECT_EQ(p->HeartCount(), 5);
    EXPECT_EQ(p->lastHeartTick, w.UtcSeconds());
    EXPECT_TRUE(w.Played().empty()) << "no life sound outside the lobby";
}

TEST(WalletHearts, RestartRefillsWhatCameWhileGone) {
    PlayerDataTestWorld w;
    auto* p = w.Start();
    p->DecreaseHeart(1);
    p->DecreaseHeart(1);
    p->DecreaseHeart(1);
    // 65 minutes hold two whole intervals, so the 2 hearts left become 4.
    w.clock().Advance(65 * 60);
    w.analytics().records.clear();
    p = w.Start();
    EXPECT_EQ(p->HeartCount(), 4);
    EXPECT_EQ(w.HeartEarned(), HeartEvents{Earned(2, kGone)});
}

TEST(WalletHearts, ClockTurnedBackRestartsTheIntervalWithoutHearts) {
    PlayerDataTestWorld w;
    w.prefs().SetInt("HeartCount", 2);
    // The saved tick lies three hours ahead, as after the device clock was set back. Both values
    // must be stored before Start, which loads them. The tick is pulled back to now, so the wait
    // is one interval instead of more than three hours.
    w.prefs().SetInt("HeartTick", w.UtcSeconds() + 3 * 3600);
    auto* p = w.Start();
    EXPECT_EQ(p->HeartCount(), 2);
    EXPECT_EQ(p->lastHeartTick, w.UtcSeconds());
    EXPECT_TRUE(w.HeartEarned().empty());
    EXPECT_EQ(p->GetHeartRemainTimeSec(), 1800);
}

TEST(WalletHearts, RemainingTimeIsNeverNegative) {
    PlayerDataTestWorld w;
    auto* p = w.Start();
    p->lastHeartTick = w.UtcSeconds() - 100000;
    EXPECT_EQ(p->GetHeartRemainTimeSec(), 0);
    p->lastHeartTick = w.UtcSeconds() - 610;
    EXPECT_EQ(p->GetHeartRemainTimeSec(), 1190);
    // After the call heartRemainTimeSpan holds the time elapsed since the tick, 610 seconds, while
    // the return value is what remains of 1800.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(p->heartRemainTimeSpan).count(), 610);
}

TEST(WalletHearts, RewardServerItemByKind) {
    using K = ServerItemIndex;
    const By kClear = By::Level_Clear_Reward;
    struct Case {
        K kind;
        int count;
        int startHearts;
        // Totals expected after the reward, not differences; levelItemsAdded below is a
        // difference. For hearts the event logs the real gain when the maximum cuts it: 4 plus 3
        // stops at 5 and logs 1. A negative count is logged as given even when the floor cuts it:
        // 3 minus 9 stops at 0 and logs -9.
        int coin, soft, season, hearts;
        bool coinHold, softHold, seasonHold;
        HeartEvents events;
        int levelItemsAdded;
    } cases[] = {
        {K::Coin, 100, 5, 110, 1, 0, 5, true, false, false, {}, 0},
        {K::Coin, 0, 5, 10, 1, 0, 5, false, false, false, {}, 0},
        {K::Coin, -5, 5, 10, 1, 0, 5, false, false, false, {}, 0},
        {K::SoftCoin, 30, 5, 10, 31, 0, 5, false, true, false, {}, 0},
        {K::SoftCoin, -3, 5, 10, -2, 0, 5, false, true, false, {}, 0},
        {K::SeasonEventCoin, 4, 5, 10, 1, 4, 5, false, false, true, {}, 0},
        {K::Heart, 3, 4, 10, 1, 0, 5, false, false, false, {Earned(1, kClear)}, 0},
        {K::Heart, 0, 4, 10, 1, 0, 4, false, false, false, {Earned(0, kClear)}, 0},
        {K::Heart, -2, 3, 10, 1, 0, 1, false, false, false, {Earned(-2, kClear)}, 0},
        {K::Heart, -9, 3, 10, 1, 0, 0, false, false, false, {Earned(-9, kClear)}, 0},
        {K::UnlimitHeartMinute, 0, 3, 10, 1, 0, 5, false, false, false, {Earned(2, kClear)}, 0},
        {K::LevelUpItem, 2, 5, 10, 1, 0, 5, false, false, false, {}, 2},
        {K::BoosterHammer, 3, 5, 10, 1, 0, 5, false, false, false, {}, 0},
        {K::UnlimitPreHBombMinute, 3, 5, 10, 1, 0, 5, false, false, false, {}, 0},
        {K::None, 3, 5, 10, 1, 0, 5, false, false, false, {}, 0},
    };
    for (const auto& c : cases) {
        PlayerDataTestWorld w;
        auto* p = w.Start();
        p->heartCount = c.startHearts;
        w.analytics().records.clear();
        const int levelItems = w.LevelItem();
        p->RewardServerItem(c.kind, c.count, kClear, 12, true);
        std::string what = std::to_string(static_cast<int>(c.kind)) + " x" + std::to_string(c.count);
        EXPECT_EQ(p->Coin(), c.coin) << what;
        EXPECT_EQ(p->SoftCoin(), c.soft) << what;
        EXPECT_EQ(p->SeasonEventCoin(), c.season) << what;
        EXPECT_EQ(p->HeartCount(), c.hearts) << what;
        // The hold flags are static and outlive a world. The rows that expect false after an
        // earlier true rely on the new world having cleared them.
        EXPECT_EQ(UIManager::holdOnUpdateCoin, c.coinHold) << what;
        EXPECT_EQ(UIManager::holdOnUpdateSoftCoin, c.softHold) << what;
        EXPECT_EQ(UIManager::holdOnUpdateSeasonEventCoin, c.seasonHold) << what;
        EXPECT_EQ(w.HeartEarned(), c.events) << what;
        EXPECT_EQ(w.LevelItem() - levelItems, c.levelItemsAdded) << what;
        EXPECT_EQ(w.prefs().GetInt("CCC"), c.coin) << what;
        EXPECT_EQ(w.prefs().GetInt("SOFT_CCC"), c.soft) << what;
    }
}

// A coin reward of 0 returns without touching the hold flag, so the false passed with it has no
// effect. A reward that does add something writes the flag it was given.
TEST(WalletHearts, RewardKeepsAnEarlierHoldWhenNothingIsAdded) {
    PlayerDataTestWorld w;
    auto* p = w.Start();
    p->RewardServerItem(ServerItemIndex::Coin, 10, By::Initial_Coin_for_New_Player, 0, true);
    p->RewardServerItem(ServerItemIndex::Coin, 0, By::Initial_Coin_for_New_Player, 0, false);
    EXPECT_TRUE(UIManager::holdOnUpdateCoin);
    p->RewardServerItem(ServerItemIndex::SoftCoin, 1, By::Initial_Coin_for_New_Player, 0, false);
    EXPECT_FALSE(UIManager::holdOnUpdateSoftCoin);
}

TEST(WalletHearts, CurrencyChangesSaveToDiskAndFloorAtZero) {
    PlayerDataTestWorld w;
    auto* p = w.Start();
    int saves = w.hw().prefs().SaveCount();
    // TakeSync reads the flag and clears it, so this call drops what Start raised and each later
    // one proves that the change just before it raised the flag anew.
    w.TakeSync();
    // Each change raises the server sync flag.
    p->DecreaseCoin(25);
    EXPECT_TRUE(w.TakeSync());
    EXPECT_EQ(p->Coin(), 0);
    p->IncreaseSoftCoin(5);
    EXPECT_TRUE(w.TakeSync());
    p->DecreaseSoftCoin(2);
    EXPECT_TRUE(w.TakeSync());
    EXPECT_EQ(p->SoftCoin(), 4);
    p->IncreaseSeasonEventCoin(3);
    EXPECT_TRUE(w.TakeSync());
    p->DecreaseSeasonEventCoin(7);
    EXPECT_TRUE(w.TakeSync());
    EXPECT_EQ(p->SeasonEventCoin(), 0);
    p->IncreaseCoin(std::numeric_limits<int>::max());
    EXPECT_TRUE(w.TakeSync());
    p->IncreaseCoin(5);
    EXPECT_TRUE(w.TakeSync());
    EXPECT_EQ(p->Coin(), std::numeric_limits<int>::max()) << "stops at the top instead of wrapping";
    // One forced save for each of the seven currency calls above, including the last IncreaseCoin,
    // which could not raise the balance.
    EXPECT_EQ(w.hw().prefs().SaveCount() - saves, 7);
    EXPECT_EQ(w.prefs().GetInt("SEASON_EVENT_CCC"), 0);

    int heartSaves = w.hw().prefs().SaveCount();
    p->DecreaseHeart(1);
    EXPECT_EQ(w.hw().prefs().SaveCount(), heartSaves) << "heart changes are written, not forced to disk";
    EXPECT_EQ(w.prefs().GetInt("HeartCount"), 4);
}

// Start loads a stored clear reward, but SetGameClearReward changes only the values in memory, so
// the soft coin preference stays at 0. Release zeroes both amounts.
TEST(WalletHearts, HeldClearRewardIsMemoryOnly) {
    PlayerDataTestWorld w;
    w.prefs().SetInt("gameclearcoin", 4);
    auto* p = w.Start();
    EXPECT_EQ(p->RewardGameClearCoin(), 4);
    p->SetGameClearReward(30, 7);
    EXPECT_EQ(p->RewardGameCLearSoftCoin(), 7);
    EXPECT_EQ(w.prefs().GetInt("gameclearsoftcoin"), 0);
    p->ReleaseGameClearReward();
    EXPECT_EQ(p->RewardGameClearCoin(), 0);
    EXPECT_EQ(p->RewardGameCLearSoftCoin(), 0);
}

// Timed kinds show their unit, m or h, and the others show "x" and the count, with zero and
// negative counts printed as they are.
TEST(WalletHearts, RewardCountTexts) {
    using K = ServerItemIndex;
    struct Case {
        K kind;
        int count;
        const char* text;
    } cases[] = {
        {K::UnlimitHeartMinute, 30, "30m"},
        {K::UnlimitPreSimpleBombMinute, 5, "5m"},
        {K::UnlimitPreRainbowBombMinute, 1, "1m"},
        {K::UnlimitHeartHour, 2, "2h"},
        {K::Coin, 100, "x 100"},
        {K::Heart, -1, "x -1"},
        {K::None, 0, "x 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerDataManager::GetRewardCountValue(c.kind, c.count), c.text) << c.text;
}

}  // namespace

/*
 * Checks how stored player counters, dates and offers are loaded, changed and written back as time
 * passes. Each test builds its own PlayerDataTestWorld, and Start() returns a manager that has
 * already read the stored preferences. Values written before Start() therefore act as an earlier
 * session, while later ones need an explicit load call. Tests move time through w.clock(), and
 * many compare the field in memory with the stored value.
 */
#include <gtest/gtest.h>

#include "core/PlayerDataManager.h"
#include "engine/Json.h"
#include "tests/core/PlayerDataTestWorld.h"

namespace {

using vren::test::PlayerDataTestWorld;

// The calendar date decides, not 24 hours: at 14:00, 20 hours back is 18:00 the day before and
// counts as another day, while 2 hours back is 12:00 today. A missing or unreadable date becomes
// yesterday.
TEST(CounterRecords, DailyBonusResetsOnAnotherCalendarDay) {
    struct Case {
        const char* what;
        double takenHoursAgo;  // < 0: never taken
        bool unreadable;
        bool resetToYesterday;
    } cases[] = {
        {"taken yesterday", 20, false, true},
        {"taken earlier today", 2, false, false},
        {"never taken", -1, false, true},
        {"unreadable date", 0, true, true},
    };
    for (const auto& c : cases) {
        PlayerDataTestWorld w;
        w.clock().SetLocal(engine::DateTime(2026, 3, 10, 14, 0, 0));
        auto* p = w.Start();
        engine::DateTime taken = w.LocalNow().AddHours(-c.takenHoursAgo);
        if (c.unreadable)
            w.prefs().SetString("LastDailyBonus", "yesterday-ish");
        else if (c.takenHoursAgo >= 0)
            w.prefs().SetString("LastDailyBonus", taken.ToText());
        // Start() has already run, so the two load calls below bring these values in. The stored
        // false shows that a true afterwards was raised by loading.
        w.prefs().SetFlag("IsDailyADPlayabled", false);
        p->LoadIsDailyADPlayabled();
        p->LoadLastDailyBonusDate();
        if (c.resetToYesterday) {
            EXPECT_EQ(p->lastRecvDailyBonusDateTime, w.LocalNow().AddDays(-1)) << c.what;
        } else {
            EXPECT_EQ(p->lastRecvDailyBonusDateTime.ToText(), taken.ToText()) << c.what;
        }
        // Only a readable date from another day raises the ad flag. The never-taken and unreadable
        // rows also get yesterday's date, yet their flag stays false.
        bool adAgain = c.takenHoursAgo == 20;
        EXPECT_EQ(p->IsDailyADPlayabled, adAgain) << c.what;
        EXPECT_EQ(w.prefs().GetFlag("IsDailyADPlayabled"), adAgain) << c.what;
    }
}

TEST(CounterRecords, DailyBonusReceivedStampsNow) {
    PlayerDataTestWorld w;
    auto* p = w.Start();
    p->SetIsDailyADPlayabled(false);
    // Takes any sync request left by the setup, so the last check sees only the one from
    // SetDailyBonusReceived().
    w.TakeSync();
    p->SetDailyBonusReceived();
    EXPECT_EQ(p->lastRecvDailyBonusDateTime, w.LocalNow());
    EXPECT_EQ(w.prefs().GetString("LastDailyBonus"), w.LocalNow().ToText());
    EXPECT_TRUE(p->IsDailyADPlayabled);
    EXPECT_TRUE(w.TakeSync());
}

TEST(CounterRecords, NoSeasonEventClearsThePackagesAndTheSeasonCoins) {
    PlayerDataTestWorld w;
    for (int i = 1; i <= 3; ++i) w.prefs().SetFlag("SeasonEventPackageBuyChecker_" + std::to_string(i), true);
    w.prefs().SetFlag("IsReceivedSeasonEventSpecialBonus", true);
    w.prefs().SetInt("SEASON_EVENT_CCC", 8);
    auto* p = w.Start();
    EXPECT_EQ(p->listIsBuyedSeasonEventPackage, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(p->IsReceivedSeasonEventSpecialBonus);
    // With true as the default, an absent key would fail here, so this proves that false was
    // written. The -1 defaults below do the same for the integers.
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(w.prefs().GetFlag("SeasonEventPackageBuyChecker_" + std::to_string(i), true)) << i;
    EXPECT_FALSE(w.prefs().GetFlag("IsReceivedSeasonEventSpecialBonus", true));
    EXPECT_EQ(p->SeasonEventCoin(), 0);
    EXPECT_EQ(w.prefs().GetInt("SEASON_EVENT_CCC", -1), 0);
    EXPECT_TRUE(w.prefs().GetFlag("FirstSeasonEvent"));
    EXPECT_FALSE(p->IsNewSeasonEvent()) << "no event running is never a new one";
    EXPECT_EQ(w.prefs().GetInt("KEY_PREV_SEASON_EVENT", -1), 0);
}

TEST(CounterRecords, StarterPackPurchaseAndAvailability) {
    PlayerDataTestWorld w;
    auto* p = w.Start();
    EXPECT_FALSE(p->IsStarterPackAvailable()) << "nothing starts the period";
    std::vector<PlayerDataManager::eUserDataType> seen;
    p->PurchasedStarterPack();  // nobody listening
    p->OnUserStateChange.Add([&](PlayerDataManager::eUserDataType t) { seen.push_back(t); });
    p->PurchasedStarterPack();
    EXPECT_FALSE(w.prefs().GetFlag("EnableStarterPack", true));
    // One entry, not two: the first purchase came before the listener was added.
    EXPECT_EQ(seen, std::vector{PlayerDataManager::eUserDataType::STARTER_PACK});

    p->enableStarterPack = true;
    p->StartStarterPack();
    EXPECT_TRUE(p->IsStarterPackAvailable());
    EXPECT_EQ(w.prefs().GetInt("StarterPackEndTime"), w.LocalSeconds() + 86400);
    // Lands exactly on the stored end second, where the pack already counts as ended.
    w.clock().Advance(86400);
    EXPECT_FALSE(p->IsStarterPackAvailable());
}

TEST(CounterRecords, CoinShopAdAllowanceIsDaily) {
    struct Case {
        const char* what;
        int prevDayOffset;  // relative to today; 99: absent
        int storedRemain;
        int expected;
    } cases[] = {
        {"first start ever", 99, 2, 5},
        {"later start the same day", 0, 2, 2},
        {"first start of a new day", -1, 2, 5},
        {"a day jump of two", -2, 0, 5},
    };
    // Start() refills the count to 5 when the stored day is absent or differs from today. Here
    // today is day 140: a stored 140 keeps the 2, while 139 and 138 give 5. Today's number is
    // written back too, otherwise the next start on the same day would refill again.
    for (const auto& c : cases) {
        PlayerDataTestWorld w;
        w.clock().SetLocal(engine::DateTime(2026, 5, 20, 9, 0, 0));
        int today = w.LocalNow().DayOfYear();
        if (c.prevDayOffset != 99) w.prefs().SetInt("PrevDayOfYearAdViewByCoinShop", today + c.prevDayOffset);
        w.prefs().SetInt("RemainCountAdViewByCoinShop", c.storedRemain);
        auto* p = w.Start();
        EXPECT_EQ(p->RemainAdViewByCoinShop, c.expected) << c.what;
        EXPECT_EQ(w.prefs().GetInt("RemainCountAdViewByCoinShop"), c.expected) << c.what;
        EXPECT_EQ(w.prefs().GetInt("PrevDayOfYearAdViewByCoinShop"), today) << c.what;
    }
}

TEST(CounterRecords, DayOfYearComparisonsIgnoreTheYear) {
    // Kept as the records have it: a year later on the same day of the year counts as the same day.
    PlayerDataTestWorld w;
    w.clock().SetLocal(engine::DateTime(2026, 5, 20, 9, 0, 0));
    auto* p = w.Start();
    EXPECT_TRUE(p->CanBuyHeartCharge2HourProduct()) << "first run";
    p->SetBuyHeartCharge2HourProduct();
    EXPECT_FALSE(p->CanBuyHeartCharge2HourProduct());
    // One second past midnight, only 15 hours after the purchase: a new date is enough.
    w.clock().SetLocal(engine::DateTime(2026, 5, 21, 0, 0, 1));
    EXPECT_TRUE(p->CanBuyHeartCharge2HourProduct()) << "the next day";
    p->SetBuyHeartCharge2HourProduct();
    // Neither year is a leap year, so this is day 141 in both and equals the stored number.
    w.clock().SetLocal(engine::DateTime(2027, 5, 21, 10, 0, 0));
    EXPECT_FALSE(p->CanBuyHeartCharge2HourProduct()) << "the same day of the year, a year on";

    // The ad allowance compares days the same way: the stored day equals today's, so 1 is kept
    // instead of going back to 5.
    w.prefs().SetInt("RemainCountAdViewByCoinShop", 1);
    w.prefs().SetInt("PrevDayOfYearAdViewByCoinShop", w.LocalNow().DayOfYear());
    EXPECT_EQ(w.Start()->RemainAdViewByCoinShop, 1);
}

TEST(CounterRecords, PiggyBankSteps) {
    struct Enable {
        int step, level, cleared;
        bool enabled;
    } enables[] = {
        {0, 26, 0, false}, {0, 27, 0, true}, {1, 99, 9, false},   {1, 1, 10, true},
        {2, 1, 19, false}, {2, 1, 20, true}, {-1, 99, 99, false}, {3, 99, 99, false},
    };
    PlayerDataTestWorld w;
    auto* p = w.Start();
    // What opens the bank depends on the step. Step 0 looks at the level (26 is too low, 27 is
    // enough), step 1 needs 10 cleared stages and step 2 needs 20, both regardless of level. Steps
    // -1 and 3 stay closed even with 99 of each.
    for (auto e : enables) {
        p->PiggyBankStep = e.step;
        p->CurrentLevelNo = e.level;
        p->PiggyBankClearedStageCount = e.cleared;
        EXPECT_EQ(p->IsEnablePiggyBank(), e.enabled) << e.step << " " << e.level << " " << e.cleared;
    }

    p->PiggyBankStep = 0;
    p->PiggyBankJewel = 0;
    p->PiggyBankClearedStageCount = 0;
    // Step 0 holds 400 jewels, so 100 of these 500 are dropped; they don't carry over to the next
    // step.
    p->IncreasePiggyBankJewel(500);
    EXPECT_EQ(p->PiggyBankJewel, 400);
    EXPECT_TRUE(p->IsPiggyBankFull());
    p->PiggyBankClearedStage();
    EXPECT_EQ(w.prefs().GetInt("PiggyBankClearedStage"), 1);
    // Moving on empties the bank and restarts the stage count, because each step counts its own
    // stages.
    p->IncreasePiggyBankStep();
    EXPECT_EQ(p->PiggyBankStep, 1);
    EXPECT_EQ(p->PiggyBankJewel, 0);
    EXPECT_EQ(p->PiggyBankClearedStageCount, 0);
    EXPECT_EQ(p->GetCurrentPiggyBankMaxJewel(), 700);
    p->IncreasePiggyBankStep();
    EXPECT_EQ(p->GetCurrentPiggyBankMaxJewel(), 1000);
    p->IncreasePiggyBankJewel(1000);
    ASSERT_TRUE(p->IsPiggyBankFull());

    // Step 2 is the last, so the bank goes to -1 for finished, not to 3. Its limit of 0 cuts added
    // jewels to 0, and it still reads as full because 0 reaches 0.
    p->IncreasePiggyBankStep();
    EXPECT_EQ(p->PiggyBankStep, -1);
    EXPECT_EQ(w.prefs().GetInt("PiggyBankStep"), -1);
    EXPECT_FALSE(p->IsEnablePiggyBank());
    EXPECT_EQ(p->GetCurrentPiggyBankMaxJewel(), 0) << "a finished bank takes no jewels";
    p->IncreasePiggyBankJewel(50);
    EXPECT_EQ(p->PiggyBankJewel, 0);
    EXPECT_TRUE(p->IsPiggyBankFull());
}

TEST(CounterRecords, PiggyBankFinishedStepLoadsSafely) {
    PlayerDataTestWorld w;
    // A finished bank may still have jewels in the store. Step -1 has no limit of its own, so the
    // limit must read as 0, and the 30 jewels count as full.
    w.prefs().SetInt("PiggyBankStep", -1);
    w.prefs().SetInt("PiggyBankJewel", 30);
    auto* p = w.Start();
    EXPECT_EQ(p->GetCurrentPiggyBankMaxJewel(), 0);
    EXPECT_TRUE(p->IsPiggyBankFull());
    EXPECT_TRUE(p->FirstPiggyBank);
    EXPECT_TRUE(p->FirstPiggyBankFull);
}

TEST(CounterRecords, SpecialOffers) {
    PlayerDataTestWorld w;
    auto* p = w.Start();
    for (auto& slot : p->specialOfferSaveDatas) EXPECT_FALSE(slot) << "nothing loads them at start";
    EXPECT_EQ(p->GetAvailableSpecialOfferIndex(), -1);

    // With nothing stored, loading creates all four slots and writes them back at once.
    p->LoadSpecialOffer();
    for (auto& slot : p->specialOfferSaveDatas) ASSERT_TRUE(slot);
    auto stored = engine::ParseJson(w.prefs().GetString("SpecialOfferSaveData"));
    ASSERT_TRUE(stored && stored->is_array());
    EXPECT_EQ(stored->size(), 4u);
    EXPECT_EQ(p->GetAvailableSpecialOfferIndex(), -1) << "the starter pack period has ended (default now)";

    p->CurrentLevelNo = 12;
    // Starting an offer puts the restart level 30 above the current one: 12 + 30 = 42.
    p->specialOfferSaveDatas[2]->Start();
    EXPECT_EQ(p->SpecialOfferRestartPlayableLevel, 42);
    EXPECT_EQ(p->GetAvailableSpecialOfferIndex(), 2);
    // While slots 1 and 2 both run, the lower index wins.
    p->specialOfferSaveDatas[1]->Start();
    EXPECT_EQ(p->GetAvailableSpecialOfferIndex(), 1);
    // A purchase takes slot 1 out of the search and sets the restart level anew, this time 12 + 20
    // = 32.
    p->specialOfferSaveDatas[1]->Purchased();
    EXPECT_EQ(p->SpecialOfferRestartPlayableLevel, 32);
    EXPECT_EQ(p->GetAvailableSpecialOfferIndex(), 2);

    // Read back from the store: the time stamp rebuilds the end. (The restart destroys p.)
    const int endStamp = p->specialOfferSaveDatas[2]->EndTimeStamp;
    // After this hour, an end recomputed from the current time would no longer match endStamp.
    w.clock().Advance(3600);
    auto* again = w.Start();
    again->LoadSpecialOffer();
    EXPECT_EQ(again->SpecialOfferRestartPlayableLevel, 32);
    ASSERT_TRUE(again->specialOfferSaveDatas[2]);
    EXPECT_EQ(again->specialOfferSaveDatas[2]->EndTimeStamp, endStamp);
    EXPECT_TRUE(again->specialOfferSaveDatas[1]->AlreadyPurchased);
    EXPECT_EQ(again->GetAvailableSpecialOfferIndex(), 2);
    w.clock().Advance(12 * 3600);
    EXPECT_EQ(again->GetAvailableSpecialOfferIndex(), -1) << "ended";

    again->enableStarterPack = true;
    again->StartStarterPack();
    again->specialOfferSaveDatas[0]->Start();
    EXPECT_EQ(again->GetAvailableSpecialOfferIndex(), -1) << "hidden while the starter pack runs";
}

TEST(CounterRecords, SpecialOfferTextsThatAreNotSlotsStartOver) {
    struct Case {
        const char* stored;
        int slots;
    } cases[] = {{"{broken", 4}, {"{}", 4}, {"[null, 5, {\"EndTimeStamp\": 9}]", 1}};
    for (auto c : cases) {
        PlayerDataTestWorld w;
        w.prefs().SetString("SpecialOfferSaveData", c.stored);
        auto* p = w.Start();
        p->LoadSpecialOffer();
        int filled = 0;
        // Text that is not a JSON array gives four new slots. Within an array each element is
        // judged alone: null and 5 leave their slots empty and only the object fills one, so code
        // walking the slots must check for empty ones.
        for (auto& slot : p->specialOfferSaveDatas) filled += slot ? 1 : 0;
        EXPECT_EQ(filled, c.slots) << c.stored;
        EXPECT_EQ(p->GetAvailableSpecialOfferIndex(), -1) << c.stored;
    }
}

TEST(CounterRecords, EventEpisodeWindow) {
    PlayerDataTestWorld w;
    auto* p = w.Start();
    p->CurrentEventEpisodeNo = 10001;
    w.SetEpisodeRow(10002, false);
    EXPECT_TRUE(p->IsExpiredEventEpisode());
    EXPECT_FALSE(p->CanPlayNextEpisode()) << "no next event episode";
    w.SetEpisodeRow(10002, true);
    EXPECT_TRUE(p->CanPlayNextEpisode()) << "the default start lies a day back";

    // Starting sets the end 96 hours ahead and reminder 105 at 90 hours, six hours before that
    // end.
    p->StartEventEpisode();
    EXPECT_TRUE(p->IsPlayingEventEpisode);
    EXPECT_FALSE(p->CanPlayNextEpisode());
    EXPECT_TRUE(w.prefs().GetFlag("IsPlayingEventEpisode"));
    EXPECT_EQ(w.prefs().GetInt("CurrentEventEpisode"), 10001);
    EXPECT_EQ(w.prefs().GetInt("CurrentEventEpisodeEndDateTime"), w.LocalSeconds() + 96 * 3600);
    auto* alarm = w.FindPending(105);
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(alarm->deliveryTime, w.LocalNow().AddHours(90));
    EXPECT_FALSE(p->IsExpiredEventEpisode());
    w.clock().Advance(96 * 3600 + 1);
    EXPECT_TRUE(p->IsExpiredEventEpisode());

    // Ending cancels 105, starts a 72 hour wait and sets reminder 104 for the moment the wait is
    // over.
    p->EndEventEpisode(true);
    EXPECT_FALSE(p->IsPlayingEventEpisode);
    EXPECT_EQ(w.FindPending(105), nullptr);
    auto* next = w.FindPending(104);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->deliveryTime, w.LocalNow().AddHours(72));
    EXPECT_EQ(w.prefs().GetInt("NextEventEpisodeStartDateTime"), w.LocalSeconds() + 72 * 3600);
    EXPECT_FALSE(p->CanPlayNextEpisode());
    // Lands on the stored start second itself, which already allows play.
    w.clock().Advance(72 * 3600);
    EXPECT_TRUE(p->CanPlayNextEpisode());

    w.SetEpisodeRow(10002, false);
    p->StartEventEpisode();
    EXPECT_EQ(w.FindPending(104), nullptr) << "starting cancels the new-episode reminder";
    p->EndEventEpisode(false);
    EXPECT_EQ(w.FindPending(104), nullptr) << "no reminder without a next episode";
}

TEST(CounterRecords, WinStreakBackupAndRestore) {
    PlayerDataTestWorld w;
    w.prefs().SetInt("WinningStreakCount", 6);
    auto* p = w.Start();
    EXPECT_EQ(p->WinningStreakCount(), 6);
    // The event is not enabled, so the increase changes nothing and 6 stays 6.
    p->IncreaseWinningStreakCount();
    EXPECT_EQ(p->WinningStreakCount(), 6);
    EXPECT_FALSE(p->IsEnableWinningStreakEvent());
    EXPECT_EQ(p->GetWinningStreakDecreaseMoveCount(), 0);
    p->ResetWinningStreakCount();
    EXPECT_EQ(p->WinningStreakCount(), 0);
    EXPECT_EQ(w.prefs().GetInt("WinningStreakCount"), 0);
    // No call here saves a backup by name: the manager must have kept the 6 itself, at the latest
    // while resetting.
    p->RestoreWinningStreakCount();
    EXPECT_EQ(w.prefs().GetInt("WinningStreakCount"), 6);
}

}  // namespace

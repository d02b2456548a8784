/*
 * Checks the daily mission and party time records, which keep their state as one text each in the
 * prefs, with fields joined by underscores. Constructing a record reads its text and writes it
 * back in sound form, and the setters save as they go. Several tests therefore write a text first,
 * or let one record go, and then construct another to see what was loaded. Timer values follow
 * from the end time and the clock, and are brought up to date by Tick.
 */
#include <gtest/gtest.h>

#include <string>

#include "liveops/UserLocalDailyMission.h"
#include "liveops/UserLocalPartyTime.h"
#include "tests/liveops/TimedEventTestWorld.h"

using engine::DateTime;
using vren::test::TimedEventTestWorld;

namespace {
// The earliest date stands for a time that was not set. As an alert time it lies more than a day
// back, so the alert is due.
const std::string kEarliest = "0001-01-01 00:00:00";
}

TEST(TimedEventRecords, FirstRunWritesTheEmptyDefaultsWithTheAlertDue) {
    TimedEventTestWorld w;
    UserLocalDailyMission d;
    UserLocalPartyTime p;
    // Constructing the records is enough to write the defaults; no setter has been called.
    EXPECT_EQ(w.prefs().GetString("dailyMission"), kEarliest + "_1_0_0_0_0_" + kEarliest);
    EXPECT_EQ(w.prefs().GetString("partyTime"), kEarliest + "_1_0");
    EXPECT_TRUE(d.IsViewAlert());
    EXPECT_TRUE(p.IsViewAlert());
    EXPECT_TRUE(d.IsFirstMission());
    EXPECT_FALSE(d.IsReadyTimeTick());
    EXPECT_TRUE(d.localSaveEndTime.empty());
}

TEST(TimedEventRecords, SavedTextsRoundTrip) {
    TimedEventTestWorld w;
    w.SetLocal(TimedEventTestWorld::Local(2026, 5, 10, 12));
    {
        UserLocalDailyMission d;
        d.SetAchievementGoalCount(3);
        d.SetEventType(2);
        d.SetCollectCount(4);
        d.SetTempCollectCount(6);
        d.SetEndTime(TimedEventTestWorld::Local(2026, 5, 11), 60);
        d.SetViewAlertTime(TimedEventTestWorld::Local(2026, 5, 10, 1));
        UserLocalPartyTime p;
        p.SetAchievementGoalCount(2);
        p.SetViewAlertTime(TimedEventTestWorld::Local(2026, 5, 9, 13));
    }
    // The order is alert time, goal count, event type, collected count, pending count, quit flag
    // and end time. Party time keeps the alert time, the goal count and the quit flag.
    EXPECT_EQ(w.prefs().GetString("dailyMission"), "2026-05-10 01:00:00_3_2_4_6_0_2026-05-11 00:00:00");
    // Loading moves the saved end into localSaveEndTime and leaves the record's own end unset. The
    // text is then written again, which is why its last field falls back to the earliest date
    // until SetEndTime is called.
    UserLocalDailyMission d;
    EXPECT_EQ(d.AchievementGoalCount, 3);
    EXPECT_EQ(d.EventType, 2);
    EXPECT_EQ(d.CollectCount, 4);
    EXPECT_EQ(d.TempCollectCount, 6);
    EXPECT_EQ(d.ViewAlertTime, TimedEventTestWorld::Local(2026, 5, 10, 1));
    EXPECT_FALSE(d.IsViewAlert()) << "seen 11 hours ago";
    EXPECT_EQ(d.localSaveEndTime, "2026-05-11 00:00:00") << "the remembered end";
    EXPECT_EQ(w.prefs().GetString("dailyMission"), "2026-05-10 01:00:00_3_2_4_6_0_" + kEarliest)
        << "field 7 holds the end the record holds now";
    UserLocalPartyTime p;
    EXPECT_EQ(p.AchievementGoalCount, 2);
    EXPECT_FALSE(p.IsViewAlert()) << "seen 23 hours ago";
}

TEST(TimedEventRecords, AlertIsDueAgainAfterOneWholeDay) {
    // 23.99 hours is 23:59:24 ago and not yet due, while exactly 24 hours is, so the limit itself
    // counts.
    struct Case {
        double hoursAgo;
        bool due;
    } cases[] = {{1, false}, {23.99, false}, {24, true}, {100, true}};
    for (auto c : cases) {
        TimedEventTestWorld w;
        const DateTime now = TimedEventTestWorld::Local(2026, 5, 10, 12);
        w.SetLocal(now);
        // The time goes into the prefs as text, so the record meets it the way it would after a
        // restart.
        const std::string seen = now.AddHours(-c.hoursAgo).ToText();
        w.prefs().SetString("dailyMission", seen + "_1_0_0_0_0_" + kEarliest);
        w.prefs().SetString("partyTime", seen + "_1_0");
        UserLocalDailyMission d;
        UserLocalPartyTime p;
        EXPECT_EQ(d.IsViewAlert(), c.due) << c.hoursAgo;
        EXPECT_EQ(p.IsViewAlert(), c.due) << c.hoursAgo;
    }
}

TEST(TimedEventRecords, QuitLevelLosesPendingProgress) {
    TimedEventTestWorld w;
    // The sixth field is the quit flag. With it set, loading drops the 5 pending and keeps the 3
    // already collected. The flag itself stays 1.
    w.prefs().SetString("dailyMission", kEarliest + "_2_1_3_5_1_" + kEarliest);
    w.prefs().SetString("partyTime", kEarliest + "_3_1");
    UserLocalDailyMission d;
    UserLocalPartyTime p;
    EXPECT_EQ(d.TempCollectCount, 0);
    EXPECT_EQ(d.CollectCount, 3);
    EXPECT_EQ(d.IsLevelQuit, 1);
    // Party time has no separate pending count, so its goal count of 3 is what gets lost.
    EXPECT_EQ(p.AchievementGoalCount, 0);
    EXPECT_EQ(p.IsLevelQuit, 1);
}

TEST(TimedEventRecords, DamagedTextsStartFromTheDefaults) {
    // One field that can't be read discards the whole text: in the row with "two", the readable
    // count of 3 is not kept either.
    const char* dailyTexts[] = {
        "garbage",
        "0001-01-01 00:00:00_2_1",                              // too few fields
        "0001-01-01 00:00:00_two_1_3_5_0_0001-01-01 00:00:00",  // unreadable number
        "yesterday_2_1_3_5_0_0001-01-01 00:00:00",              // unreadable date
        "0001-01-01 00:00:00_2_1_3_5_0_the end",                // unreadable end
        "_____",
    };
    for (const char* text : dailyTexts) {
        TimedEventTestWorld w;
        w.prefs().SetString("dailyMission", text);
        UserLocalDailyMission d;
        EXPECT_EQ(d.AchievementGoalCount, 1) << text;
        EXPECT_EQ(d.CollectCount, 0) << text;
        EXPECT_TRUE(d.IsViewAlert()) << text;
        EXPECT_TRUE(d.localSaveEndTime.empty()) << text;
        // The defaults are also written back, so the damaged text is gone from the prefs after the
        // first load.
        EXPECT_EQ(w.prefs().GetString("dailyMission"), kEarliest + "_1_0_0_0_0_" + kEarliest) << text;
    }
    // The last text splits into the right number of fields, three, but with nothing in them, so a
    // matching count alone is not enough.
    const char* partyTexts[] = {"x", "0001-01-01 00:00:00_2", "0001-01-01 00:00:00_2_q", "__"};
    for (const char* text : partyTexts) {
        TimedEventTestWorld w;
        w.prefs().SetString("partyTime", text);
        UserLocalPartyTime p;
        EXPECT_EQ(p.AchievementGoalCount, 1) << text;
        EXPECT_TRUE(p.IsViewAlert()) << text;
        EXPECT_EQ(w.prefs().GetString("partyTime"), kEarliest + "_1_0") << text;
    }
}

TEST(TimedEventRecords, UpdateCollectCountCreditsUpToTheMaximum) {
    // The argument 5 is the maximum. In the first row 3 + 4 would be 7, so 5 are credited and the
    // other 2 stay pending. In the last row 1 + 2 stays below it and nothing is left over.
    struct Case {
        int collect, temp, collectAfter, tempAfter;
    } cases[] = {{3, 4, 5, 2}, {3, 2, 5, 0}, {1, 2, 3, 0}};
    for (auto c : cases) {
        TimedEventTestWorld w;
        UserLocalDailyMission d;
        d.SetCollectCount(c.collect);
        d.SetTempCollectCount(c.temp);
        d.UpdateCollectCount(5);
        EXPECT_EQ(d.CollectCount, c.collectAfter) << c.collect << "+" << c.temp;
        EXPECT_EQ(d.TempCollectCount, c.tempAfter) << c.collect << "+" << c.temp;
    }
}

TEST(TimedEventRecords, SwitchingOnWithALaterRememberedEndStartsOver) {
    TimedEventTestWorld w;
    const DateTime end = TimedEventTestWorld::Local(2026, 5, 11);
    {
        UserLocalDailyMission d;
        d.SetCollectCount(4);
        // The remembered end is two days later than the one set next. SetEndTime leaves it alone;
        // switching the event on is what compares the two, resets the count and remembers the new
        // end.
        d.SetSaveEndTime(end.AddDays(2).ToText());
        d.SetEndTime(end, 24 * 60);
        EXPECT_EQ(d.localSaveEndTime, end.AddDays(2).ToText()) << "a remembered end is kept";
        // The second argument of SetEndTime is the pause until the next start, in minutes, so 24 *
        // 60 puts that start a day after the end.
        EXPECT_EQ(d.NextStartTime(), end.AddHours(24));
        d.SetEventOn(true);
        EXPECT_TRUE(d.IsEventOn);
        EXPECT_EQ(d.CollectCount, 0);
        EXPECT_EQ(d.localSaveEndTime, end.ToText());
    }
    // A second record with the remembered end before the current one, where switching on must keep
    // both the count and that end.
    UserLocalDailyMission d;
    d.SetCollectCount(4);
    d.SetSaveEndTime(end.AddDays(-2).ToText());
    d.SetEndTime(end, 60);
    d.SetEventOn(true);
    EXPECT_EQ(d.CollectCount, 4) << "an earlier remembered end changes nothing";
    EXPECT_EQ(d.localSaveEndTime, end.AddDays(-2).ToText());

    UserLocalDailyMission fresh;
    fresh.Clear();
    // Emptied by hand so that SetEndTime finds no remembered end to keep.
    fresh.localSaveEndTime.clear();
    fresh.SetEndTime(end, 60);
    EXPECT_EQ(fresh.localSaveEndTime, end.ToText()) << "the first end given is remembered";
}

TEST(TimedEventRecords, TimersAndTheirTexts) {
    TimedEventTestWorld w;
    const DateTime now = TimedEventTestWorld::Local(2026, 5, 10, 12);
    w.SetLocal(now);
    UserLocalDailyMission d;
    d.SetEndTime(now.AddHours(1).AddMinutes(40), 24 * 60);
    d.SetEventOn(true);
    // The remaining time is computed in Tick, so it has to run after a new end is set and before
    // the texts are read.
    d.Tick();
    EXPECT_EQ(d.GetRemainTimeToString(), "01:40:00");
    d.SetEndTime(now.AddHours(27).AddMinutes(5).AddSeconds(9), 60);
    d.Tick();
    // Hours run past 24 instead of turning into days.
    EXPECT_EQ(d.GetRemainTimeToString(), "27:05:09");
    d.SetEndTime(now.AddHours(-1), 3 * 60);
    d.Tick();
    EXPECT_FALSE(d.IsEventOn) << "past the end the timer switches the event off";
    EXPECT_EQ(d.RemainTime(), 0);
    // The event ended an hour ago and the pause is three hours, which leaves two.
    EXPECT_EQ(d.GetRemainTimeSleepToString(), "02:00:00");
    // Ended five hours ago with a pause of one hour, so the next start is four hours past.
    d.SetEndTime(now.AddHours(-5), 60);
    d.Tick();
    EXPECT_EQ(d.NextEventRemainTime(), 0) << "a next start already passed reads 0";

    UserLocalPartyTime p;
    // Party time shows two units and cuts the rest. Below an hour these are minutes and seconds,
    // from there on days and hours: 5 hours 3 minutes reads "00d 05h" and the 3 minutes are
    // dropped.
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {{4 * 60 + 7, "04m 07s"},
                 {86400 + 5 * 3600, "01d 05h"},
                 {5 * 3600 + 3 * 60, "00d 05h"},
                 {0, "00m 00s"}};
    for (auto c : cases) {
        p.SetEndTime(now.AddSeconds(c.seconds), 0);
        p.Tick();
        EXPECT_EQ(p.GetRemainTimeToString(), c.text) << c.seconds;
    }
    // The last row left the end at the present moment with no pause, so there is nothing to wait
    // for.
    EXPECT_EQ(p.GetRemainTimeSleepToString(), "0");
}

TEST(TimedEventRecords, ClearResetsProgress) {
    TimedEventTestWorld w;
    UserLocalDailyMission d;
    d.SetEventType(2);
    d.SetAchievementGoalCount(3);
    d.SetCollectCount(2);
    d.SetTempCollectCount(1);
    // The second argument forces the loss of progress at once. Without it the flag is set and the
    // pending count is kept.
    d.SetIsLevelQuit(1, false);
    EXPECT_EQ(d.TempCollectCount, 1) << "without force the pending count stays";
    d.Clear();
    // The text is back to that of a first run, with the quit flag cleared as well.
    EXPECT_EQ(w.prefs().GetString("dailyMission"), kEarliest + "_1_0_0_0_0_" + kEarliest);
    UserLocalPartyTime p;
    p.SetAchievementGoalCount(3);
    // Forced, the same call takes the goal count from 3 to 0; Clear then brings it to its default
    // of 1, not to 0.
    p.SetIsLevelQuit(1, true);
    EXPECT_EQ(p.AchievementGoalCount, 0);
    p.Clear();
    EXPECT_EQ(w.prefs().GetString("partyTime"), kEarliest + "_1_0");
}

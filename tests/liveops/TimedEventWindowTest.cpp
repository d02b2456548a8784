/*
 * Runs the daily mission and party time records against a fake local clock to pin down how a
 * repeating event window is worked out. Options go in as text through Parse, and the window, the
 * running state and the limits are read back. A cycle is P hours of play followed by C hours of
 * cool time, counted from a start date S. The records take neither clock, player nor table as an
 * argument, so the TimedEventTestWorld must be alive while one is in use. The later tests cover
 * option parsing, defaults and the reward lookups over table rows.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "liveops/ServerDailyMission.h"
#include "liveops/ServerDataPartyTime.h"
#include "tests/liveops/TimedEventTestWorld.h"

using engine::DateTime;
using vren::test::TimedEventTestWorld;

namespace {

using Options = std::map<std::string, std::string>;

// Values are passed as text because Parse does the converting, which lets a test hand in
// unreadable numbers and dates. The default level and flag leave both gates open, so the result
// then depends on the times alone.
Options DailyOptions(const std::string& progress, const std::string& cool, const std::string& start,
                     const std::string& level = "1", const std::string& on = "1") {
    return {{"DAILY_MISSION_ONOFF", on},
            {"DAILY_MISSION_FIRST_LEVEL", level},
            {"DAILY_MISSION_PROGRESS_TIME", progress},
            {"DAILY_MISSION_COOL_TIME", cool},
            {"DAILY_MISSION_STARTDATETIME", start}};
}

}  // namespace

// P 24 h, C 48 h from the first of January 2021: a 72-hour cycle.
TEST(TimedEventWindow, WindowAndRunningStateAcrossTheCycle) {
    // The window is expected even when running is false: a record still reports its start and end
    // while the event cools down.
    struct Case {
        const char* what;
        DateTime now;
        DateTime start, end;
        bool running;
    };
    const DateTime s = TimedEventTestWorld::Local(2021, 1, 1);
    // The expected starts follow from the whole part of (now - S) / 72 h, cut toward zero. 106 h
    // gives 1, so the window starts at S + 72 h. Before S, -12 h gives 0 and the window is still
    // ahead, while -100 h gives -1 and a window from S - 72 h to S - 48 h that is already over;
    // rounding down would give S - 144 h. Both ends are exclusive: the event is off at exactly 72
    // h and 96 h, and on one second before 96 h.
    const Case cases[] = {
        {"34 h into the second cycle", TimedEventTestWorld::Local(2021, 1, 5, 10), s.AddHours(72),
         s.AddHours(96), false},
        {"5.5 h into the second cycle", TimedEventTestWorld::Local(2021, 1, 4, 5, 30), s.AddHours(72),
         s.AddHours(96), true},
        {"12 h before the start", TimedEventTestWorld::Local(2020, 12, 31, 12), s, s.AddHours(24), false},
        {"100 h before the start", s.AddHours(-100), s.AddHours(-72), s.AddHours(-48), false},
        {"inside C", s.AddHours(30), s, s.AddHours(24), false},
        {"a thousand cycles on, inside P", s.AddHours(72 * 1000 + 3), s.AddHours(72 * 1000),
         s.AddHours(72 * 1000 + 24), true},
        {"exactly at the start", s.AddHours(72), s.AddHours(72), s.AddHours(96), false},
        {"exactly P after the start", s.AddHours(96), s.AddHours(72), s.AddHours(96), false},
        {"a second before P ends", s.AddHours(96).AddSeconds(-1), s.AddHours(72), s.AddHours(96), true},
    };
    // World and record are new for each case, since a record can carry a window over from an
    // earlier Parse.
    for (const Case& c : cases) {
        TimedEventTestWorld w;
        w.SetLocal(c.now);
        ServerDailyMission m;
        m.Parse(DailyOptions("24", "48", "2021.01.01,00:00:00"));
        EXPECT_EQ(m.StartTime(), c.start) << c.what;
        EXPECT_EQ(m.EndTime(), c.end) << c.what;
        EXPECT_EQ(m.IsEventTime(), c.running) << c.what;
        EXPECT_FALSE(m.IsUnLimit()) << c.what;
    }
}

TEST(TimedEventWindow, GatesAndDegenerateCycles) {
    struct Case {
        const char* what;
        Options options;
        int level;
        bool running;
        bool unlimited;
    };
    // IsUnLimit follows C being 0, not the event being on: P = C = 0 is unlimited and still off,
    // because the cycle has no length. "x" and "y" both read as 0 and end up in the same case. -5
    // + 2 = -3 is off too, but C is 2, so it is not unlimited. The level gate is inclusive: with a
    // first level of 10, level 9 fails and 10 passes.
    const Case cases[] = {
        {"open window", DailyOptions("24", "48", "2021.01.01,00:00:00"), 1, true, false},
        {"level below the gate", DailyOptions("24", "48", "2021.01.01,00:00:00", "10"), 9, false, false},
        {"level at the gate", DailyOptions("24", "48", "2021.01.01,00:00:00", "10"), 10, true, false},
        {"flag off", DailyOptions("24", "48", "2021.01.01,00:00:00", "1", "0"), 1, false, false},
        {"flag other than 1", DailyOptions("24", "48", "2021.01.01,00:00:00", "1", "true"), 1, false, false},
        {"C = 0 runs always, even before the start", DailyOptions("24", "0", "2030.01.01,00:00:00"), 1, true,
         true},
        {"P + C = 0 is off", DailyOptions("0", "0", "2021.01.01,00:00:00"), 1, false, true},
        {"unreadable P and C are off", DailyOptions("x", "y", "2021.01.01,00:00:00"), 1, false, true},
        {"negative cycle is off", DailyOptions("-5", "2", "2021.01.01,00:00:00"), 1, false, false},
    };
    for (const Case& c : cases) {
        TimedEventTestWorld w;
        w.player().CurrentLevelNo = c.level;
        w.SetLocal(TimedEventTestWorld::Local(2021, 1, 4, 5));  // 5 h into a window of the 72-h cycle
        ServerDailyMission m;
        m.Parse(c.options);
        EXPECT_EQ(m.IsEventTime(), c.running) << c.what;
        EXPECT_EQ(m.IsUnLimit(), c.unlimited) << c.what;
    }
}

// With C = 0 the cycle is P alone, so one window begins where the last one ends. Steps of 24 h
// from 1 January reach 7 March 00:00 after 65 whole days, and the end has to lie beyond 13:20 on
// that day.
TEST(TimedEventWindow, UnlimitedEventEndsAfterNowFromTheStartDateOn) {
    TimedEventTestWorld w;
    w.SetLocal(TimedEventTestWorld::Local(2021, 3, 7, 13, 20));
    ServerDataPartyTime p;
    p.Parse({{"WINNING_STREAK_ONOFF", "1"},
             {"WINNING_STREAK_PROGRESS_TIME", "24"},
             {"WINNING_STREAK_COOL_TIME", "0"},
             {"WINNING_STREAK_STARTDATETIME", "2021.01.01,00:00:00"}});
    EXPECT_EQ(p.StartTime(), TimedEventTestWorld::Local(2021, 3, 7));
    EXPECT_GT(p.EndTime(), w.LocalNow());
    EXPECT_TRUE(p.IsEventTime());
}

// An unreadable date leaves the window as it was. For a new record that means no window and an
// event that is off; for one that has read a good date it means the earlier window, so a bad
// option does not stop a running event.
TEST(TimedEventWindow, UnreadableStartDateKeepsThePreviousWindowOrStaysOff) {
    TimedEventTestWorld w;
    w.SetLocal(TimedEventTestWorld::Local(2021, 1, 4, 5));
    ServerDailyMission fresh;
    fresh.Parse(DailyOptions("24", "48", "the fourth of January"));
    EXPECT_FALSE(fresh.HasWindow());
    EXPECT_FALSE(fresh.IsEventTime()) << "no window ever read: off";

    // The good date has to come first, so that there is a window to keep. At 05:00 on 4 January,
    // 77 h after S, it runs from 4 to 5 January and is open.
    ServerDailyMission m;
    m.Parse(DailyOptions("24", "48", "2021.01.01,00:00:00"));
    const DateTime start = m.StartTime(), end = m.EndTime();
    // The first two have the right form but name a day or an hour that does not exist; the third
    // lacks its time part.
    for (const char* bad : {"2021.02.30,00:00:00", "2021.01.01,25:00:00", "2021.01.01", ""}) {
        m.Parse(DailyOptions("24", "48", bad));
        EXPECT_EQ(m.StartTime(), start) << bad;
        EXPECT_EQ(m.EndTime(), end) << bad;
        EXPECT_TRUE(m.IsEventTime()) << bad;
    }
    // 2 January is 53 h before the clock, still within the first cycle, so the window starts on
    // that date itself. The kept window started on 4 January, so the new start proves that the
    // text was read.
    m.Parse(DailyOptions("24", "48", "2021-01-02 00:00:00"));
    EXPECT_EQ(m.StartTime(), TimedEventTestWorld::Local(2021, 1, 2)) << "the culture-free form reads too";
}

TEST(TimedEventWindow, SleepTimeFollowsTheEnd) {
    TimedEventTestWorld w;
    const DateTime s = TimedEventTestWorld::Local(2021, 1, 1);
    // The three offsets lie inside P, exactly on its end, and one hour before the next cycle
    // begins at 72 h.
    struct Case {
        double hoursAfterStart;
        bool sleeping;
    } cases[] = {{5, true}, {24, true}, {71, true}};
    for (auto c : cases) {
        w.SetLocal(s.AddHours(c.hoursAfterStart));
        ServerDailyMission m;
        m.Parse(DailyOptions("24", "48", "2021.01.01,00:00:00"));
        // Within the first cycle the end stays S + 24 h; a moment before it counts as sleep too.
        EXPECT_EQ(m.IsEventSleepTime(), c.sleeping) << c.hoursAfterStart;
    }
    ServerDataPartyTime p;
    p.Parse({{"WINNING_STREAK_ONOFF", "1"}});
    EXPECT_FALSE(p.IsEventSleepTime()) << "party time never sleeps";
}

TEST(TimedEventWindow, OptionValuesFollowTheirParseRules) {
    // A number is read whole or becomes 0: outer spaces and a sign are accepted, but "1.5" does
    // not become 1, and "99999999999", too large for a 32-bit int, is not clamped. The flag is
    // true for "1" and false for the other texts, "12" included. Text is taken over unchanged,
    // spaces too.
    struct Case {
        const char* text;
        int number;
        bool flag;
    } cases[] = {{"12", 12, false}, {" -7 ", -7, false}, {"+3", 3, false}, {"1", 1, true},
                 {"1.5", 0, false}, {"abc", 0, false},   {"", 0, false},   {"99999999999", 0, false}};
    for (auto c : cases) {
        AbstractServerData::Options o{{"K", c.text}};
        // 42 and true differ from the 0 and false of a failed read, so a value that was reset can
        // be told from one that was left alone.
        int number = 42;
        bool flag = true;
        std::string text = "before";
        AbstractServerData::SetOptionValue(o, "K", number);
        AbstractServerData::SetOptionValue(o, "K", flag);
        AbstractServerData::SetOptionValue(o, "K", text);
        EXPECT_EQ(number, c.number) << c.text;
        EXPECT_EQ(flag, c.flag) << c.text;
        EXPECT_EQ(text, c.text);
    }
    // A missing key is not the same as an unreadable value: the first keeps what is there, the
    // second resets it. This is how a record's own defaults can survive a Parse without options.
    int number = 42;
    bool flag = true;
    std::string text = "before";
    AbstractServerData::SetOptionValue({}, "K", number);
    AbstractServerData::SetOptionValue({}, "K", flag);
    AbstractServerData::SetOptionValue({}, "K", text);
    EXPECT_EQ(number, 42) << "a missing key keeps the value";
    EXPECT_TRUE(flag);
    EXPECT_EQ(text, "before");
}

// The two records start from different defaults: level 100 and C = 1 for the daily mission, level
// 1 and C = 0 for party time. The zero cool time does not turn party time on while its flag is
// off.
TEST(TimedEventWindow, DefaultsWithoutAnyEventOption) {
    TimedEventTestWorld w;
    ServerDailyMission m;
    ServerDataPartyTime p;
    m.Parse({});
    p.Parse({});
    EXPECT_EQ(m.DailyMissionStartLevel, 100);
    EXPECT_FALSE(m.DailyMissionTimeOnOff);
    EXPECT_EQ(p.PartyTimeStartLevel, 1);
    EXPECT_FALSE(p.PartyTimeOnOff);
    EXPECT_FALSE(m.IsEventTime());
    EXPECT_FALSE(p.IsEventTime());
    EXPECT_EQ(m.CoolHours(), 1);
    EXPECT_EQ(p.CoolHours(), 0) << "party time keeps the base cool hours";
    EXPECT_EQ(p.Path(), "Event");
    EXPECT_EQ(p.IconName(), "IconPartyTime");
    EXPECT_EQ(m.NameSpecialPopup(), PopupType::PopupNone);
}

TEST(TimedEventWindow, RewardListsAndMissionLookups) {
    TimedEventTestWorld w;
    auto& t = w.table();
    auto mission = [](int id, int step, int type, const char* reward) {
        PacketDataGameMission r;
        r.id = id;
        r.step = step;
        r.event_type = type;
        r.reward = reward;
        return r;
    };
    // Mission rewards are "id,count" pairs split by "|": "22,100|1,5" is 100 SoftCoin and 5 Coin,
    // and "0" is no reward. The last row repeats id 1 under another type, because the reward
    // lookup takes no type and must settle on the first match.
    t.m_listgameMission = {mission(1, 1, 7, "22,100|1,5"), mission(2, 2, 7, "0"), mission(3, 3, 7, "1,x|1,2"),
                           mission(1, 9, 9, "1,999")};
    PacketDataWinningStreak a, b;
    a.level = 1;
    // Streak rewards split their pairs by "|" as well but put ":" inside a pair, so "27:2" is 2
    // Heart.
    a.reward = "1:10|27:2";
    b.level = 2;
    b.reward = "0";
    t.m_listWinningStreak = {a, b};

    ServerDailyMission m;
    m.Parse({});
    auto r1 = m.GetMissionRewardsOrNull(1);
    ASSERT_EQ(r1.size(), 2u) << "the later row with the same id is skipped";
    EXPECT_EQ(r1[0].id, ServerItemIndex::SoftCoin);
    EXPECT_EQ(r1[0].count, 100);
    EXPECT_EQ(r1[1].id, ServerItemIndex::Coin);
    EXPECT_EQ(r1[1].count, 5);
    EXPECT_TRUE(m.GetMissionRewardsOrNull(2).empty());
    ASSERT_EQ(m.GetMissionRewardsOrNull(3).size(), 1u) << "the unreadable pair is skipped";
    EXPECT_TRUE(m.GetMissionRewardsOrNull(42).empty());
    ASSERT_NE(m.GetNextMission(2, 7), nullptr);
    EXPECT_EQ(m.GetNextMission(2, 7)->id, 2);
    // Type 7 ends at step 3, so asking for 4 goes back to step 1. Type 5 has no rows to wrap to
    // and gives null, and the lookup by id does not wrap at all.
    ASSERT_NE(m.GetNextMission(4, 7), nullptr);
    EXPECT_EQ(m.GetNextMission(4, 7)->step, 1) << "the chain wraps to step 1";
    EXPECT_EQ(m.GetNextMission(1, 5), nullptr);
    EXPECT_EQ(m.GetGameMissionByIdOrNull(4, 7), nullptr);

    ServerDataPartyTime p;
    p.Parse({{"WINNING_STREAK_MOVECOUNT_1", "1"},
             {"WINNING_STREAK_MOVECOUNT_2", "2"},
             {"WINNING_STREAK_MOVECOUNT_3", "3"}});
    ASSERT_NE(p.GetRewardByStepOrNull(1), nullptr);
    ASSERT_EQ(p.GetRewardByStepOrNull(1)->size(), 2u);
    EXPECT_EQ((*p.GetRewardByStepOrNull(1))[0].count, 10);
    EXPECT_EQ((*p.GetRewardByStepOrNull(1))[1].id, ServerItemIndex::Heart);
    // A row whose reward is "0" gives a list that is empty but not null; null is kept for a step
    // without a row, such as 3.
    EXPECT_TRUE(p.GetRewardByStepOrNull(2)->empty());
    EXPECT_EQ(p.GetRewardByStepOrNull(3), nullptr);
    // Steps 0 and 4 lie outside the three options and cost 0 moves.
    const int moves[] = {0, 1, 2, 3, 0};
    for (int step = 0; step <= 4; ++step) EXPECT_EQ(p.GetDecreaseMoveCount(step), moves[step]) << step;
}

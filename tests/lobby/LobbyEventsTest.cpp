/*
 * Moves a simulated clock through the windows of two timed events and reads which of them a lobby
 * start has switched on. The order of calls matters: option strings go into the table, the clock
 * is set, UpdateEventData reads the options against that time, and entering the lobby then updates
 * the player's records. Leaving for the game scene between visits makes the next EnterLobby a new
 * lobby start. One test leaves out the second UpdateEventData to show what a long-running app
 * sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ServerDataTable.h"
#include "liveops/CommonUserLocalData.h"
#include "liveops/UserLocalDailyMission.h"
#include "liveops/UserLocalPartyTime.h"
#include "tests/lobby/LobbyTestWorld.h"

using engine::DateTime;
using vren::test::LobbyTestWorld;

namespace {

// Both events on from level 1, counted from the first of January 2026: the daily mission runs
// 24 hours of every 48, party time 48 of every 72.
void SwitchEventsOn(ServerDataTable& table) {
    auto& o = table.m_dicTableOption;
    o["DAILY_MISSION_ONOFF"] = "1";
    o["DAILY_MISSION_FIRST_LEVEL"] = "1";
    o["DAILY_MISSION_PROGRESS_TIME"] = "24";
    o["DAILY_MISSION_COOL_TIME"] = "24";
    o["DAILY_MISSION_TYPE"] = "2";
    o["DAILY_MISSION_STARTDATETIME"] = "2026.01.01,00:00:00";
    o["WINNING_STREAK_ONOFF"] = "1";
    o["WINNING_STREAK_FIRST_LEVEL"] = "1";
    o["WINNING_STREAK_PROGRESS_TIME"] = "48";
    o["WINNING_STREAK_COOL_TIME"] = "24";
    o["WINNING_STREAK_STARTDATETIME"] = "2026.01.01,00:00:00";
}

// Day 0 is the first of January itself. Noon lies 12 hours from either midnight, so no check falls
// on the edge of a window, which opens and closes at midnight.
DateTime Noon(int day) {
    return DateTime(2026, 1, 1, 12, 0, 0, 0, engine::DateTimeKind::Local).AddDays(day);
}

}  // namespace

TEST(LobbyEvents, ShippedOptionsKeepBothEventsOff) {
    LobbyTestWorld t;
    t.EnterLobby();
    ASSERT_NE(t.lobby()->controllerFirstLobby, nullptr);
    auto& records = *t.player()->commonUserLocalData;
    EXPECT_FALSE(records.GetData<UserLocalDailyMission>()->IsEventOn);
    EXPECT_FALSE(records.GetData<UserLocalPartyTime>()->IsEventOn);
    EXPECT_TRUE(t.lobby()->controllerFirstLobby->GetAlertPopup().empty());
}

TEST(LobbyEvents, EachLobbyStartSwitchesTheEventsByTheirWindowsAcrossAWeek) {
    LobbyTestWorld t;
    ServerDataTable& table = *ServerDataTable::Instance();
    SwitchEventsOn(table);
    for (int day = 0; day < 7; ++day) {
        t.hw.clock().SetLocal(Noon(day));
        // Each day stands for a fresh start of the app: the options are read again.
        table.UpdateEventData();
        t.EnterLobby();
        auto& records = *t.player()->commonUserLocalData;
        auto* daily = records.GetData<UserLocalDailyMission>();
        auto* party = records.GetData<UserLocalPartyTime>();
        // The daily mission repeats every 24 + 24 = 48 hours, so it is on for days 0, 2, 4 and 6.
        // Party time repeats every 48 + 24 = 72 hours, so it is on for days 0, 1, 3, 4 and 6 and
        // off on days 2 and 5.
        EXPECT_EQ(daily->IsEventOn, day % 2 == 0) << "day " << day;
        EXPECT_EQ(party->IsEventOn, day % 3 != 2) << "day " << day;
        EXPECT_TRUE(daily->IsReadyTimeTick());
        // On an off day the end is the one that has just passed. For day 3 this gives Noon(3 - 1)
        // plus 12 hours, the midnight that began day 3, and the next start is 24 hours later, as
        // day 4 begins.
        EXPECT_EQ(daily->EndTime(), Noon(day - day % 2).AddHours(12)) << "day " << day;
        EXPECT_EQ(daily->NextStartTime(), daily->EndTime().AddHours(24));
        EXPECT_EQ(party->NextStartTime(), party->EndTime()) << "party time has no cool hours of its own";
        if (day == 0) {
            EXPECT_EQ(daily->EventType, 2) << "the first lobby of the run sets the mission type";
            EXPECT_EQ(
                t.lobby()->controllerFirstLobby->GetAlertPopup(),
                (std::vector<PopupType>{PopupType::PopupWinningStreakInfo, PopupType::PopupDailyMission}));
            EXPECT_EQ(t.popups()->CurrentPopup, nullptr) << "the arrival's guide keeps the alerts back";
            // Leaves something to clear: without a count from day 0, the zero expected on day 1
            // would prove nothing.
            daily->SetCollectCount(2);
        }
        if (day == 1) EXPECT_EQ(daily->CollectCount, 0) << "switched off and cleared";
        t.Switch(SceneType::Game);
    }
}

TEST(LobbyEvents, AnAppKeptRunningPastTheEndSwitchesOffAtTheNextLobby) {
    LobbyTestWorld t;
    ServerDataTable& table = *ServerDataTable::Instance();
    SwitchEventsOn(table);
    t.hw.clock().SetLocal(Noon(0));
    table.UpdateEventData();
    t.EnterLobby();
    auto* daily = t.player()->commonUserLocalData->GetData<UserLocalDailyMission>();
    ASSERT_TRUE(daily->IsEventOn);
    daily->SetCollectCount(3);
    t.Switch(SceneType::Game);
    // Two days on, a new window has begun, but the options were read only at the start.
    t.hw.clock().SetLocal(Noon(2));
    t.EnterLobby();
    EXPECT_FALSE(daily->IsEventOn);
    EXPECT_EQ(daily->CollectCount, 0);
}

TEST(LobbyEvents, LevelBelowTheGateKeepsTheEventOff) {
    LobbyTestWorld t;
    ServerDataTable& table = *ServerDataTable::Instance();
    SwitchEventsOn(table);
    // Only the daily mission's gate is raised. At level 4 it stays off although its window is
    // open, while party time, still gated at level 1, comes on, so each event follows its own
    // level.
    table.m_dicTableOption["DAILY_MISSION_FIRST_LEVEL"] = "5";
    t.hw.clock().SetLocal(Noon(0));
    table.UpdateEventData();
    t.player()->CurrentLevelNo = 4;
    t.EnterLobby();
    EXPECT_FALSE(t.player()->commonUserLocalData->GetData<UserLocalDailyMission>()->IsEventOn);
    EXPECT_TRUE(t.player()->commonUserLocalData->GetData<UserLocalPartyTime>()->IsEventOn);
}

/*
 * Pins down when the season event runs, how its remaining time is counted and what the lobby and
 * the popups show for it. The tests set a fake local clock and then read SeasonEventData. The
 * first read settles the answer for the rest of a run, so the clock has to be set before it and a
 * different date needs a new world. The tests on texts, the lobby and the popups use
 * LobbyTestWorld, which takes the date when it is built.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/LocalizingStringManager.h"
#include "core/Utils.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "liveops/SeasonEventData.h"
#include "liveops/SeasonEventPopups.h"
#include "tests/lobby/LobbyTestWorld.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/ui/RewardBootWorld.h"

namespace vren::test {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// The time of day defaults to midnight, so a bare date is the first moment of that day.
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Local);
}

// The first read of a run decides the event from the local clock; the day after the last day is out.
TEST(SeasonEvent, CalendarDecidesOnTheFirstReadOfARun) {
    struct Case {
        DateTime now;
        SeasonEventType want;
    };
    // The first two rows sit one second apart around the start, 18 October 23:59:59 and 19 October
    // 00:00:00. The fourth and fifth do the same around the end: the last second of 1 November is
    // still in, and midnight of 2 November is out.
    const Case cases[] = {
        {Local(2026, 10, 18, 23, 59, 59), SeasonEventType::None},
        {Local(2026, 10, 19), SeasonEventType::Halloween},
        {Local(2026, 10, 31, 12), SeasonEventType::Halloween},
        {Local(2026, 11, 1, 23, 59, 59), SeasonEventType::Halloween},
        {Local(2026, 11, 2), SeasonEventType::None},
        {Local(2027, 1, 1), SeasonEventType::None},
        {Local(2025, 12, 31, 23, 59), SeasonEventType::None},
        {Local(2027, 10, 25), SeasonEventType::Halloween},  // every year, the current one's dates
    };
    for (const Case& c : cases) {
        // A new world for each row, because an answer once read is kept and would carry over to
        // the next date.
        HeadlessWorld hw;
        hw.clock().SetLocal(c.now);
        EXPECT_EQ(SeasonEventData::CurrentSeasonEvent(), c.want) << c.now.Month() << "/" << c.now.Day();
        EXPECT_EQ(SeasonEventData::IsPlayingSeasonEvent(), c.want != SeasonEventType::None);
    }
}

TEST(SeasonEvent, ARunKeepsItsAnswerAndTheRemainingTimeStopsAtZero) {
    HeadlessWorld hw;
    hw.clock().SetLocal(Local(2026, 11, 1, 23));
    ASSERT_EQ(SeasonEventData::CurrentSeasonEvent(), SeasonEventType::Halloween);
    // The period ends at 2 November 00:00, one hour after the 23:00 set above.
    EXPECT_EQ(SeasonEventData::GetRemainTime(), "01:00:00");
    // Moves the clock to 01:00 on 2 November, an hour past the end. The event still counts as
    // running and the time left stops at zero instead of going negative.
    hw.clock().Advance(2 * 3600);
    EXPECT_EQ(SeasonEventData::CurrentSeasonEvent(), SeasonEventType::Halloween) << "kept until a restart";
    EXPECT_EQ(SeasonEventData::GetRemainTime(), "00:00:00");
    // Numbers 2 and 7 both get the second character's name, while 1 gets the first one's, so a
    // number beyond the two names still yields a usable one.
    EXPECT_EQ(SeasonEventData::GetSpawnedMainCharName(2), "MainChar_2_Halloween");
    EXPECT_EQ(SeasonEventData::GetSpawnedMainCharName(7), "MainChar_2_Halloween");
    EXPECT_EQ(SeasonEventData::GetSpawnedMainCharName(1), "MainChar_1_Halloween");
    EXPECT_EQ(SeasonEventData::GetSeasonEventTitleSceneName(), "TitleHalloween");
}

// The period's end is the midnight after the last day by the calendar: a daylight-saving night inside
// the period makes that last stretch an hour longer on the real clock, not a shifted midnight.
TEST(SeasonEvent, PeriodEndsAtLocalMidnightAcrossADaylightSavingNight) {
    HeadlessWorld hw;
    // Local = UTC + 2 until 26 Oct 01:00 UTC, then UTC + 1 (clocks go back from 03:00 to 02:00).
    hw.clock().SetOffsetHours(2);
    // The change falls between now and the end, so the two have different offsets. The end, 2
    // November 00:00 at one hour ahead of UTC, is 1 November 23:00 UTC. Counted from 25 October
    // 12:00 UTC that makes 7 days 11 hours.
    hw.clock().SetOffsetChange(DateTime(2026, 10, 26, 1, 0, 0, 0, DateTimeKind::Utc), 1);
    hw.clock().SetUtc(DateTime(2026, 10, 25, 12, 0, 0, 0, DateTimeKind::Utc));  // 14:00 local
    EXPECT_EQ(SeasonEventData::GetPeriodStartDateTime(SeasonEventType::Halloween), Local(2026, 10, 19));
    EXPECT_EQ(SeasonEventData::GetPeriodEndDateTime(SeasonEventType::Halloween), Local(2026, 11, 2));
    ASSERT_EQ(SeasonEventData::CurrentSeasonEvent(), SeasonEventType::Halloween);
    // 25 Oct 14:00 to 2 Nov 00:00 local is 7 days 10 hours on the calendar and one hour more for real.
    EXPECT_EQ(SeasonEventData::GetRemainTime(), Utils::ConvertToTimeFormatString2(7 * 86400 + 11 * 3600));
    // Without an event the end is the present moment, so no time is left to count.
    EXPECT_EQ(SeasonEventData::GetPeriodEndDateTime(SeasonEventType::None), hw.clock().LocalNow());
}

TEST(SeasonEvent, AllowanceStaysWithinOneToThree) {
    // The value stored in the prefs is taken as untrusted input and clamped when read: 7 becomes
    // 3, while 0 and -4 become 1.
    const std::pair<int, int> cases[] = {{7, 3}, {3, 3}, {2, 2}, {1, 1}, {0, 1}, {-4, 1}};
    for (auto [stored, want] : cases) {
        HeadlessWorld hw;
        hw.world().Prefs().SetInt(SeasonEventData::kKeyCoinUserCanGet, stored);
        EXPECT_EQ(SeasonEventData::GetNumberOfSeasonEventCoinUserCanGet(), want) << stored;
    }
    HeadlessWorld hw;
    EXPECT_EQ(SeasonEventData::GetNumberOfSeasonEventCoinUserCanGet(), 3) << "nothing stored";
    // Three decreases from 3 go to 2, then 1, then stay at 1. The stored number is read directly
    // afterwards, because the getter clamps and would hide a stored 0. The default of 0 would
    // likewise expose a value that was not written.
    SeasonEventData::DecreaseSeasonEventCoin();
    SeasonEventData::DecreaseSeasonEventCoin();
    SeasonEventData::DecreaseSeasonEventCoin();
    EXPECT_EQ(hw.world().Prefs().GetInt(SeasonEventData::kKeyCoinUserCanGet, 0), 1);
    SeasonEventData::ResetSeasonEventCoin();
    EXPECT_EQ(SeasonEventData::GetNumberOfSeasonEventCoinUserCanGet(), 3);
}

// The three placeholders filled in the event, and outside it the names vanish while the count stays.
TEST(SeasonEvent, ConvertedTextsWithAndWithoutAnEvent) {
    // The same text is converted once on a day in the period and once in June, each time in a
    // world of its own.
    for (bool inSeason : {true, false}) {
        LobbyTestWorld t(inSeason ? Local(2026, 10, 30, 10) : Local(2026, 6, 1, 10));
        auto* texts = LocalizingStringManager::Instance();
        ASSERT_NE(texts, nullptr);
        std::string raw = texts->GetLangValue("SEASONAL_EVENT_INFO_DESC");
        // Makes sure the raw text holds a placeholder; otherwise finding no brace after the
        // conversion would prove nothing.
        ASSERT_NE(raw.find("{EVENTCOINCOUNT}"), std::string::npos);
        std::string got = SeasonEventData::GetConvertedLocalizingString("SEASONAL_EVENT_INFO_DESC");
        // The same conversion can be reached through the text manager, and both ways must give the
        // same text.
        EXPECT_EQ(got, texts->GetLangValue("SEASONAL_EVENT_INFO_DESC", LocalizingConvertType::SeasonEvent));
        EXPECT_EQ(got.find('{'), std::string::npos) << got;
        // The 3 is the full allowance, which applies while nothing is stored.
        EXPECT_NE(got.find('3'), std::string::npos) << got;
        EXPECT_EQ(got.find("Halloween") != std::string::npos, inSeason) << got;
        EXPECT_EQ(got.find("Pumpkin") != std::string::npos, inSeason) << got;
        EXPECT_EQ(SeasonEventData::GetSeasonEventName().empty(), !inSeason);
        EXPECT_EQ(SeasonEventData::GetSeasonEventCoinSprite().empty(), !inSeason);
    }
}

// In season the lobby wears the dressing and the bar shows the season-coin counter; out of it, neither.
TEST(SeasonEvent, TheLobbyWearsTheSeasonAndShowsItsCoins) {
    for (bool inSeason : {true, false}) {
        LobbyTestWorld t(inSeason ? Local(2026, 10, 30, 10) : Local(2026, 6, 1, 10));
        t.EnterLobby();
        // Gives the lobby time to run before its objects are looked up.
        t.hw.StepSeconds(1.2);
        engine::GameObject* ribbon = t.InLobby("SeasonRibbon");
        EXPECT_EQ(ribbon != nullptr, inSeason);
        EXPECT_EQ(t.InLobby("SeasonDressing") != nullptr, inSeason);
        if (ribbon) {
            engine::GameObject* title = LobbyTestWorld::Find(ribbon, "TextSeasonTitle");
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->GetComponent<engine::Text>()->text, "Halloween is here!");
            engine::GameObject* time = LobbyTestWorld::Find(ribbon, "TextSeasonRemainTime");
            // From 30 October 10:00 to 2 November 00:00 is 2 days 14 hours. The seconds already
            // run take it just under that, and the hours are cut rather than rounded, hence 13H.
            EXPECT_EQ(time->GetComponent<engine::Text>()->text, "Ends in 2D 13H");
        }
        engine::GameObject* counter = UIManager::Instance()->ObjSeasonEventCoin.Get();
        // The counter object is there in both cases, so its activity in the hierarchy is the thing
        // that tells them apart.
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->ActiveInHierarchy(), inSeason);
    }
}

TEST(SeasonEvent, AlarmShowsTheTimeLeftAndTheInfoRevealsItsSteps) {
    LobbyTestWorld t(Local(2026, 11, 1, 22, 30));
    auto* alarm = t.popups()->CreateAs<PopupSeasonEventOpenAlarm>(PopupType::PopupSeasonEventOpenAlarm);
    ASSERT_NE(alarm, nullptr);
    alarm->BaseOpen();
    t.hw.Step(2);
    // An hour and a half was left at 22:30. The frames stepped since then have used part of a
    // second, and the text shows whole seconds, cut down.
    EXPECT_EQ(alarm->TextRemainTime->text, "01:29:59");
    t.popups()->Close();
    t.hw.Step(2);
    auto* info = t.popups()->CreateAs<PopupSeasonEventInfo>(PopupType::PopupSeasonEventInfo);
    ASSERT_NE(info, nullptr);
    info->BaseOpen();
    t.hw.Step(2);
    // The info popup brings its parts in by time. After two frames nothing is shown, at about 0.3
    // seconds the first step is there, by 1.1 the arrows, and by 1.7 the second step. The negative
    // checks in between fix the order, so a changed delay in the popup has to be matched here.
    EXPECT_FALSE(info->ObjSteps[0]->ActiveSelf());
    t.hw.StepSeconds(0.3);
    EXPECT_TRUE(info->ObjSteps[0]->ActiveSelf());
    EXPECT_FALSE(info->ObjArrows->ActiveSelf());
    t.hw.StepSeconds(0.8);
    EXPECT_TRUE(info->ObjArrows->ActiveSelf());
    EXPECT_FALSE(info->ObjSteps[1]->ActiveSelf());
    t.hw.StepSeconds(0.6);
    EXPECT_TRUE(info->ObjSteps[1]->ActiveSelf());
    // These two are checked for being creatable and no further; they are not opened.
    for (PopupType type : {PopupType::PopupSeasonEventShop, PopupType::PopupSeasonEventPackageSale})
        EXPECT_NE(t.popups()->Create(type), nullptr);
}

}  // namespace
}  // namespace vren::test

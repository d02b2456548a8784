/*
 * Pins the keys and values of the parameters that app events have in common, and the static
 * helpers behind them for day counts, reward texts and platform names. Tests start from the
 * fixture's fixed afternoon and player state, then move the clock, a player field, a stored
 * preference, the temp box or the scene. Single values are read through the fixture's Param, which
 * fills a new map on each call, while tests about several keys or missing ones fill a map
 * themselves and compare it whole. Values are worked out at the time of the call, so a list of
 * cases can run in one world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SceneControlManager.h"
#include "core/ServerDataTable.h"
#include "tests/liveops/AppEventFixture.h"
#include "ui/UIManager.h"

namespace {

using AM = AppEventManager;
using ACP = AppEventCommonParameters;
using P = AppEventCommonParam::ParamType;
using G = AppEventCommonParam::ParamTypeIncGID;
using V = engine::AnalyticsValue;

// The explicit std::string makes the expected value hold text, the same kind the parameters under
// test hold.
V Text(const char* s) {
    return V{std::string(s)};
}

class AppEventCommonParametersTest : public AppEventFixture {};

// Now is Tuesday 2026-03-10 14:47 local (05:47 UTC).
TEST_F(AppEventCommonParametersTest, IsDifferentDay) {
    struct Case {
        DateTime old;
        bool different;
    };
    const std::vector<Case> cases = {
        {Local(2026, 3, 9, 23, 59), true},                        // a minute before midnight yesterday
        {Local(2026, 3, 10, 0, 1), false},                        // early today
        {Local(2026, 3, 10, 14, 47), false},                      // now itself
        {Local(2026, 3, 10, 14, 48), false},                      // later today
        {Local(2026, 3, 12, 9, 0), false},                        // a later day is never "another day"
        {Local(2026, 2, 10, 14, 0), true},                        // same day of month, earlier month
        {Local(2025, 3, 10, 14, 0), true},                        // same date, earlier year
        {Local(2025, 12, 31, 23, 0), true},  {DateTime(), true},  // the zero date
    };
    for (const Case& c : cases) EXPECT_EQ(ACP::IsDifferentDay(c.old), c.different) << c.old.ToText();

    // The comparison is of local dates: at 08:00 local the UTC date is still yesterday.
    hw.clock().SetLocal(Local(2026, 3, 10, 8, 0));
    // Both dates fall on 9 March in UTC (15:30 and 14:30), as does the clock at 23:00, so a
    // comparison of UTC dates would call neither different and fail the second check.
    EXPECT_FALSE(ACP::IsDifferentDay(Local(2026, 3, 10, 0, 30)));
    EXPECT_TRUE(ACP::IsDifferentDay(Local(2026, 3, 9, 23, 30)));
}

// Shows where the two counts part. From 7 March 20:00 to now is 66 hours 47 minutes: three
// midnights passed, but only two full 24-hour spans. For dates ahead of now the calendar count
// stays at 0, while the span count goes negative and drops the fraction towards zero: 20 March
// 09:00 is 9 days and 18 hours ahead and gives -9, not -10.
TEST_F(AppEventCommonParametersTest, DayCounts) {
    struct Case {
        DateTime old;
        int localDays;  // calendar days
        int wholeDays;  // 24-hour spans
    };
    const std::vector<Case> cases = {
        {Local(2026, 3, 10, 0, 0), 0, 0},     {Local(2026, 3, 9, 23, 59), 1, 0},
        {Local(2026, 3, 9, 14, 47), 1, 1},    {Local(2026, 3, 7, 20, 0), 3, 2},
        {Local(2025, 12, 31, 12, 0), 69, 69}, {Local(2026, 3, 11, 9, 0), 0, 0},
        {Local(2026, 3, 20, 9, 0), 0, -9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ACP::GetDurationLocalDays(c.old), c.localDays) << c.old.ToText();
        EXPECT_EQ(ACP::GetNewDurationDays(c.old), c.wholeDays) << c.old.ToText();
        // The text overload must agree with the DateTime one, which also checks that ToText output
        // parses back.
        EXPECT_EQ(ACP::GetDurationDays(c.old.ToText()), c.wholeDays) << c.old.ToText();
    }
    // Unreadable and empty text give -1 instead of a count.
    EXPECT_EQ(ACP::GetDurationDays(std::string("not a date")), -1);
    EXPECT_EQ(ACP::GetDurationDays(std::string()), -1);
    // Unix seconds are compared with the UTC clock: 05:47 UTC today.
    EXPECT_EQ(ACP::GetDurationDays(Utils::ConvertToTimestamp(DateTime(2026, 3, 9, 23, 0))), 1);
    // Unlike the text overload, the timestamp one counts calendar days: 23:00 yesterday is under
    // seven hours before 05:47 and still gives 1, while 01:00 today gives 0.
    EXPECT_EQ(ACP::GetDurationDays(Utils::ConvertToTimestamp(DateTime(2026, 3, 10, 1, 0))), 0);
}

// Minutes below 30 become 00 and the rest become 30, so 9:59 gives 09:30 and never moves on to
// 10:00. The hour is padded to two digits.
TEST_F(AppEventCommonParametersTest, TimeOfDayRoundsDownToHalfHours) {
    const std::vector<std::tuple<int, int, const char*>> cases = {
        {9, 59, "09:30"}, {10, 0, "10:00"}, {0, 29, "00:00"}, {23, 30, "23:30"}, {14, 47, "14:30"}};
    for (const auto& [h, m, text] : cases) {
        hw.clock().SetLocal(Local(2026, 3, 10, h, m));
        EXPECT_EQ(Param(P::TIME_STAMP_TIME_IN_A_DAY), Text(text)) << h << ":" << m;
    }
}

TEST_F(AppEventCommonParametersTest, DayNameIsLocal) {
    EXPECT_EQ(Param(P::TIME_STAMP_DAY), Text("TUE"));
    hw.clock().SetLocal(Local(2026, 3, 8, 3, 0));  // Sunday local, Saturday UTC
    EXPECT_EQ(Param(P::TIME_STAMP_DAY), Text("SUN"));
}

// Seconds round up to the next multiple of ten, with exact multiples left alone: 10 stays 10 and
// 11 becomes 20. Minutes come from the rounded seconds, not the raw ones, so 59 elapsed seconds
// read as 60 and thus as 1 minute.
TEST_F(AppEventCommonParametersTest, SessionClockCountsUpInTensOfSeconds) {
    const DateTime start = hw.clock().LocalNow();
    const std::vector<std::tuple<int, int, int>> cases = {
        {0, 0, 0}, {1, 10, 0}, {10, 10, 0}, {11, 20, 0}, {59, 60, 1}, {119, 120, 2}, {3601, 3610, 60}};
    for (const auto& [elapsed, seconds, minutes] : cases) {
        // Each case is set from the saved start, not from the case before, so the cases do not add
        // up.
        hw.clock().SetLocal(start.AddSeconds(elapsed));
        EXPECT_EQ(Param(P::SESSION_TIME_IN_SECONDS), V{seconds}) << elapsed;
        EXPECT_EQ(Param(P::SESSION_TIME_IN_MINUTES), V{minutes}) << elapsed;
    }
}

// Without purchases there is no division and the value is the integer 0. After that it is a float
// with one decimal: 0.75 / 3 = 0.25 gives 0.3, and 4.98 / 2 = 2.49 gives 2.5. The total spent is
// passed on unrounded.
TEST_F(AppEventCommonParametersTest, AveragePriceIsIntegerZeroWithoutPurchases) {
    EXPECT_EQ(Param(P::PLAYER_AVERAGE_PRICE_PER_PURCHASE), V{0});
    player->PayCount = 3;
    player->PayTotalDollar = 0.75f;  // 0.25 rounds away from zero
    EXPECT_EQ(Param(P::PLAYER_AVERAGE_PRICE_PER_PURCHASE), V{0.3f});
    player->PayCount = 2;
    player->PayTotalDollar = 4.98f;
    EXPECT_EQ(Param(P::PLAYER_AVERAGE_PRICE_PER_PURCHASE), V{2.5f});
    EXPECT_EQ(Param(P::PLAYER_TOTAL_SPENT_IN_DOLLAR), V{4.98f});
}

TEST_F(AppEventCommonParametersTest, DaysSinceLastPurchase) {
    // The field holds date text despite its name. Nine and a half days back is 1 March 02:47, so
    // whole spans and calendar days both give 9 and this case does not tell them apart.
    player->LastPayUnixTimeStamp = kNow.AddDays(-9.5).ToText();
    // The stored date is ignored while PayCount is 0.
    EXPECT_EQ(Param(P::PLAYER_DAYS_SINCE_LAST_PURCHASE), V{-1});  // never paid
    player->PayCount = 1;
    EXPECT_EQ(Param(P::PLAYER_DAYS_SINCE_LAST_PURCHASE), V{9});
    player->LastPayUnixTimeStamp = "garbage";
    EXPECT_EQ(Param(P::PLAYER_DAYS_SINCE_LAST_PURCHASE), V{-1});
}

TEST_F(AppEventCommonParametersTest, WithoutStoredSessionEndBothSpansAreMinusOne) {
    EXPECT_EQ(Param(P::PLAYER_HOURS_SINCE_LAST_SESSION_END), V{-1});
    EXPECT_EQ(Param(P::PLAYER_DAYS_SINCE_LAST_SESSION_END), V{-1});
}

// Hours are whole elapsed hours, while days are calendar days: 22:00 yesterday is 16 hours 47
// minutes ago, giving 16 and 1. A day value of -1 can mean either an end earlier today or text
// that is not a date; the hours value separates them, being 3 in the first case and -1 in the
// second.
TEST_F(AppEventCommonParametersTest, AStoredSessionEndGivesItsHoursAndCalendarDays) {
    struct Case {
        const char* what;
        std::string stored;
        int hours, days;
    };
    // Now is Tuesday 14:47; a span within today reads -1 days, a stored end after now -100 / -101.
    const std::vector<Case> cases = {
        {"three hours ago", kNow.AddHours(-3).ToText(), 3, -1},
        {"yesterday evening", Local(2026, 3, 9, 22, 0).ToText(), 16, 1},
        {"thirty hours ago", kNow.AddHours(-30).ToText(), 30, 1},
        {"a week ago", kNow.AddDays(-7).ToText(), 168, 7},
        {"after now", kNow.AddHours(2).ToText(), -100, -101},
        {"not a date", "garbage", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The preference is read when the parameter is built, so replacing it is enough and the
        // player object need not start again.
        hw.prefs().SetString(PlayerDataManager::KEY_SESSION_END_DATE_TIME, c.stored);
        EXPECT_EQ(Param(P::PLAYER_HOURS_SINCE_LAST_SESSION_END), V{c.hours});
        EXPECT_EQ(Param(P::PLAYER_DAYS_SINCE_LAST_SESSION_END), V{c.days});
    }
}

// The level parameters compare the given level with the highest playable one, which is
// CurrentLevelNo except at MAX_LEVEL, where it is one more. With 12 as the highest, level 12 is a
// first clear, 11 has been cleared and 13 is neither. At MAX_LEVEL that level itself already
// counts as cleared, and MAX_LEVEL + 1 takes the first-clear place.
TEST_F(AppEventCommonParametersTest, HighestPlayableLevelAndLevelParameters) {
    const int maxLevel = ServerDataTable::MAX_LEVEL;
    struct Row {
        int current, gid;
        std::string highest, firstClear, everCleared;
    };
    const std::vector<Row> rows = {
        {12, 12, "Lv12", "YES", "NO"},
        {12, 11, "Lv12", "NO", "YES"},
        {12, 13, "Lv12", "NO", "NO"},
        {12, -1, "Lv12", "NO", "N/A"},
        {maxLevel, maxLevel, "Lv" + std::to_string(maxLevel + 1), "NO", "YES"},
        {maxLevel, maxLevel + 1, "Lv" + std::to_string(maxLevel + 1), "YES", "NO"},
    };
    for (const Row& r : rows) {
        player->CurrentLevelNo = r.current;
        Params d;
        // STAGE_NUMBER is requested but has no entry in the expected map, so the whole-map
        // comparison also proves that it adds nothing.
        ACP::SetCommonParamList(d, {P::PLAYER_LEVEL_HIGHEST_PLAYABLE},
                                {G::IS_FIRST_CLEAR, G::IS_THIS_LEVEL_EVER_CLEARED, G::LEVEL_NUMBER,
                                 G::LEVEL_NUMBER_LAST_PLAYED, G::LEVEL_PLAY_TYPE, G::STAGE_NUMBER},
                                r.gid);
        // LEVEL_NUMBER is text with the Lv prefix, even for -1, while LEVEL_NUMBER_LAST_PLAYED is
        // the bare integer.
        const Params expected = {
            {"PLAYER_LEVEL_HIGHEST_PLAYABLE", r.highest},
            {"IS_FIRST_CLEAR", r.firstClear},
            {"IS_THIS_LEVEL_EVER_CLEARED", r.everCleared},
            {"LEVEL_NUMBER", "Lv" + std::to_string(r.gid)},
            {"LEVEL_NUMBER_LAST_PLAYED", r.gid},
            {"LEVEL_PLAY_TYPE", std::string(r.gid > 0 ? "Normal" : "N/A")},
        };
        EXPECT_EQ(d, expected) << r.current << " " << r.gid;
    }
}

TEST_F(AppEventCommonParametersTest, KindsWithoutValueAddNothing) {
    Params d;
    // A valid level, 3, is passed so that the empty result comes from the kinds themselves and not
    // from a missing level.
    ACP::SetCommonParamList(
        d,
        {P::PLAYER_UID, P::PLAYER_LOGGED_IN_AS, P::PLAYER_ITEM_REMAINS_MAGICHAMMER,
         P::PLAYER_ITEM_REMAINS_CANDYBOMB, P::PLAYER_DATE_OF_INSTALL, P::PLAYER_STAGE_HIGHEST_PLAYABLE,
         P::BUFFS_APPLIED, P::AVERAGE_STARS_EARNED, P::NUMBER_OF_ITEMS_USED, P::Max},
        {G::STAGE_NUMBER, G::STAGE_NUMBER_LAST_PLAYED, G::LEVEL_GAME_MODE, G::Max}, 3);
    EXPECT_TRUE(d.empty());
}

TEST_F(AppEventCommonParametersTest, AbTestTypeHasItsOwnKey) {
    // The map is checked directly, which pins the literal key: it has an underscore between A and
    // B that the enumerator lacks.
    Params d;
    ACP::SetParam(d, P::AB_TEST_TYPE);
    EXPECT_EQ(d, (Params{{"A_B_TEST_TYPE", Text("UI/UX:B")}}));
    auto* ui = hw.world().CreateGameObject("UIManager")->AddComponent<UIManager>();
    ui->abTestTypeA = false;
    // Without a UIManager the text ends in B; with one whose abTestTypeA is false it ends in A.
    // The same map is used again, so the new value must replace the old one under the single key.
    ACP::SetParam(d, P::AB_TEST_TYPE);
    EXPECT_EQ(d, (Params{{"A_B_TEST_TYPE", Text("UI/UX:A")}}));
}

// Only Lobby and Game have texts of their own here. A missing scene manager and the FirstLoad
// scene both fall back to Etc.
TEST_F(AppEventCommonParametersTest, WhereFollowsTheCurrentScene) {
    EXPECT_EQ(Param(P::WHERE), Text("Etc"));
    auto* scenes = hw.world().CreateGameObject("Scenes")->AddComponent<SceneControlManager>();
    scenes->CurrentSceneType = SceneType::Lobby;
    EXPECT_EQ(Param(P::WHERE), Text("Lobby"));
    scenes->CurrentSceneType = SceneType::Game;
    EXPECT_EQ(Param(P::WHERE), Text("In-game"));
    scenes->CurrentSceneType = SceneType::FirstLoad;
    EXPECT_EQ(Param(P::WHERE), Text("Etc"));
}

TEST_F(AppEventCommonParametersTest, CoinCategoryTexts) {
    using C = AM::CoinCategory;
    const std::vector<std::pair<C, std::string>> cases = {
        {C::Null, "N/A"},
        {C::InGameItem, "In-Game Item"},
        {C::Move, "Move+"},
        {C::DailySpin, "Daily Spin"},
        {C::DailyBonusLevel, "Daily Bonus Level Game"},
        {C::RandomBox, "N/A"},
        {C::SeasonSpinEvent, "N/A"},
    };
    for (const auto& [c, text] : cases) {
        // The temp box is static; SetUp replaces it, so the category left by the last case does
        // not reach the next test.
        AM::m_TempBox.coinCategory = c;
        EXPECT_EQ(Param(P::NEEDED_COINS_FOR_WHAT), V{text}) << text;
    }
}

// The plain type and the specific text name some items differently: BoosterHammer becomes Magic
// Hammer in the specific one. Items without a name of their own give ETC in both.
TEST_F(AppEventCommonParametersTest, RewardTypeTexts) {
    using S = ServerItemIndex;
    const std::vector<std::tuple<S, std::string, std::string>> cases = {
        {S::None, "Feature : Coin Spin", "Feature : Coin Spin +2"},
        {S::Coin, "Coin", "Coin +2"},
        {S::BoosterHammer, "BoosterHammer", "Magic Hammer +2"},
        {S::BoosterCandyPack, "BoosterCandyPack", "Candy Pack +2"},
        {S::BoosterShuffle, "ETC", "ETC +2"},
        {S::BoosterHBomb, "BoosterHBomb", "Horizontal Bomb +2"},
        {S::PreBoosterRainbowBomb, "PreBoosterRainbowBomb", "PreBooster 5x1 Pack +2"},
        {S::SoftCoin, "SoftCoin", "SoftCoin +2"},
        {S::Heart, "ETC", "ETC +2"},
        {S::LevelUpItem, "ETC", "ETC +2"},
    };
    for (const auto& [item, type, specific] : cases) {
        EXPECT_EQ(ACP::GetServerItemRewardType(item, true), type) << specific;
        EXPECT_EQ(ACP::GetServerItemRewardTypeSpecific(item, 2), specific);
    }
    // The flag decides what None means: the coin spin feature when true, plain None when false.
    EXPECT_EQ(ACP::GetServerItemRewardType(S::None, false), "None");
    // A value without a name gives its number as text.
    EXPECT_EQ(ACP::GetServerItemIndexName(static_cast<S>(6)), "6");
}

TEST_F(AppEventCommonParametersTest, PlatformFollowsTheStore) {
    // The fixture's TearDown does not restore the store, so it is put back by hand below.
    // EXPECT_EQ does not leave the test on a mismatch, so the restore still runs.
    const StoreMarket saved = GlobalSetting::storeMarket;
    const std::vector<std::pair<StoreMarket, std::string>> cases = {
        {StoreMarket::GooglePlay, "Mobile Android"}, {StoreMarket::AppStore, "Mobile iOS"},
        {StoreMarket::AmazonStore, "Mobile Amazon"}, {StoreMarket::OneStore, "Mobile OneStore"},
        {StoreMarket::Canvas, "Facebook Canvas"},    {StoreMarket::Unknown, "N/A"},
    };
    for (const auto& [store, name] : cases) {
        GlobalSetting::storeMarket = store;
        EXPECT_EQ(ACP::GetPlatformName(), name);
    }
    GlobalSetting::storeMarket = saved;
}

}  // namespace

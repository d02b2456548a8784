/*
 * Sends events and reads helper tables through static calls, then checks what reaches the
 * analytics recorder, the saved preferences and the static session record m_TempBox. The path
 * under test runs from a caller or the player store, through the sink that stamps the content
 * version, to a record that a test reads back. The clock and preferences are set by hand through
 * hw, so dates and counters are exact. Because start hooks read the preferences, a test writes
 * them before it steps the world that holds the new component.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/BootScene.h"
#include "liveops/LocalDataString.h"
#include "tests/liveops/AppEventFixture.h"

namespace {

using AM = AppEventManager;

class AppEventManagerTest : public AppEventFixture {};

TEST_F(AppEventManagerTest, SinkDropsEverythingWithoutTheService) {
    // An empty pointer takes the logger's place, so both the raw sink and the named senders must
    // cope with a null service; a crash would fail the test as surely as a record.
    hw.world().SetService<engine::IAppEventLogger>(std::shared_ptr<engine::IAppEventLogger>{});
    AM::SendAppEvent("ANY", 1.0f, Params{{"A", 1}});
    AM::SendAppEventHeartEarned(1, AM::ItemEarnedBy::Daily_Bonus);
    AM::SendAppEventDailyPlayerStatus();
    AM::SendAppEventRankOpen();
    EXPECT_TRUE(hw.analytics().records.empty());
}

TEST_F(AppEventManagerTest, SinkStampsTheContentVersionOverTheSendersValue) {
    // The caller supplies a version key of its own to show that the stamp overwrites: 9.9.9 goes
    // in, 1.2 comes out, and the unrelated key A passes through unchanged.
    AM::SendAppEvent("ANY", std::nullopt, Params{{"VERSION_MOBILE_CLIENT", std::string("9.9.9")}, {"A", 1}});
    auto r = Only("ANY");
    EXPECT_EQ(r.logger, "app");
    EXPECT_FALSE(r.valueToSum.has_value());
    EXPECT_EQ(r.params, (Params{{"VERSION_MOBILE_CLIENT", std::string("1.2")}, {"A", 1}}));
}

TEST_F(AppEventManagerTest, SinkLogsAnEventWithoutDictionaryBare) {
    // With nullopt for the dictionary not even the version is stamped, so params stay empty while
    // the value still goes out.
    AM::SendAppEvent("BARE", 2.5f, std::nullopt);
    auto r = Only("BARE");
    EXPECT_TRUE(r.params.empty());
    EXPECT_EQ(r.valueToSum, 2.5f);
}

TEST_F(AppEventManagerTest, LogTypeStrings) {
    // The name ending in Cleared_Level_ gets a number appended, the current level minus one: 5
    // gives "Cleared Level 4" in the table below.
    player->CurrentLevelNo = 5;
    // The markers inside names become punctuation: __x__ gives " : ", __y__ gives " - " and __z__
    // gives " + ", while a single underscore becomes a space. NULL turns into N/A only in
    // capitals; "null" stays as it is.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"NULL", "N/A"},
        {"null", "null"},
        {AM::NameOf(AM::LevelPlayType::NULL_), "N/A"},
        {AM::NameOf(AM::ItemEarnedBy::Timed_Replenish__x__While_Gone), "Timed Replenish : While Gone"},
        {AM::NameOf(AM::ItemEarnedBy::Daily_Spin_Bonus), "Daily Spin Bonus"},
        {AM::NameOf(AM::SessionStartedAs::First_Launch), "First Launch"},
        {AM::NameOf(AM::LevelPlayType::Friend_Help__y__Normal), "Friend Help - Normal"},
        {AM::NameOf(AM::PurchaseTypeOfPopup::Cohort_Sale_Popup__x__2nd_Purchase),
         "Cohort Sale Popup : 2nd Purchase"},
        {"Move__z__Booster", "Move + Booster"},
        {AM::NameOf(AM::FacebookLoginFromWhere::Auto_Popup__x__Cleared_Level_),
         "Auto Popup : Cleared Level 4"},
        {AM::NameOf(AM::FacebookLoginFromWhere::Auto_Popup__x__No_More_Lives), "Auto Popup : No More Lives"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(AM::GetLogTypeString(in), out) << in;
}

TEST_F(AppEventManagerTest, EnumerationNamesKeepTheirSpellingAndNumbersOutsideTheTable) {
    // NameOf returns the raw spelling, with the underscore still in place; turning it into display
    // text is the separate step of GetLogTypeString. The numeric values are pinned as well, so
    // inserting an enumerator ahead of these fails here.
    EXPECT_EQ(AM::NameOf(AM::ItemEarnedBy::Init_item), "Init_item");
    EXPECT_EQ(static_cast<int>(AM::ItemEarnedBy::Init_item), 56);
    EXPECT_EQ(AM::NameOf(AM::AdAccessedBy::Etc), "Etc");
    EXPECT_EQ(static_cast<int>(AM::AdAccessedBy::Etc), 41);
    EXPECT_EQ(AM::NameOf(AM::PurchaseTypeOfPopup::Regual_Coin_Store), "Regual_Coin_Store");
    // A number without an enumerator comes back as its digits instead of an empty name.
    EXPECT_EQ(AM::NameOf(static_cast<AM::CoinCategory>(99)), "99");
    EXPECT_EQ(AppEventCommonParam::NameOf(AppEventCommonParam::ParamType::AB_TEST_TYPE), "AB_TEST_TYPE");
    EXPECT_EQ(static_cast<int>(AppEventCommonParam::ParamType::Max), 57);
}

TEST_F(AppEventManagerTest, LevelPlayType) {
    EXPECT_EQ(AM::GetLevelPlayType(0), "N/A");
    EXPECT_EQ(AM::GetLevelPlayType(-1), "N/A");
    EXPECT_EQ(AM::GetLevelPlayType(1), "Normal");
}

TEST_F(AppEventManagerTest, LocalNotificationPushIds) {
    // Ids from 104 to 128 carry the day as the index minus 100, so 110 gives RETENTION_D10, but
    // the first days sit at 1 to 4, one above their day. The rows at 5, 9, 103, 129 and 500 fix
    // the edges, where the answer is an empty id.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, ""},
        {1, "RETENTION_D00"},
        {4, "RETENTION_D03"},
        {5, ""},
        {6, "LIFE_RESTORED_1"},
        {7, "LIFE_LEFT_INBOX"},
        {8, "LIFE_RESTORED_FULL"},
        {9, ""},
        {103, ""},
        {104, "RETENTION_D04"},
        {110, "RETENTION_D10"},
        {128, "RETENTION_D28"},
        {129, ""},
        {200, "ENGAGEMENT_LUNCH_TIME"},
        {299, "ENGAGEMENT_LUNCH_TIME"},
        {300, "ENGAGEMENT_DINNER_TIME"},
        {499, "ENGAGEMENT_BED_TIME"},
        {500, ""},
    };
    for (const auto& [index, id] : cases) EXPECT_EQ(AM::GetLocalNotiPushID(index), id) << index;
}

TEST_F(AppEventManagerTest, EventBlockTypes) {
    // 0 to 5 are colours and 17 to 21 are bombs. Numbers outside both ranges, negative ones
    // included, fall back to Red and do not wrap round: 6, 16, 22 and -1 all give the same text.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0. Red"},      {1, "0. Orange"},   {5, "0. Purple"},    {6, "0. Red"},
        {16, "0. Red"},     {17, "0. 3x3Bomb"}, {18, "0. 4x1HBomb"}, {19, "0. 4x1VBomb"},
        {20, "0. 2x2Bomb"}, {21, "0. 5x1Bomb"}, {22, "0. Red"},      {-1, "0. Red"},
    };
    for (const auto& [type, text] : cases) EXPECT_EQ(AM::GetEventBlockType(type), text) << type;
}

// The marker holds local seconds of the install; it goes once a calendar day has begun since then.
TEST_F(AppEventManagerTest, D1CheckDay) {
    struct Case {
        const char* what;
        int stored;
        DateTime now;
        int after;
    };
    // These two moments separate calendar days from elapsed time: 23:50 to 00:10 is twenty minutes
    // but crosses midnight and clears the marker, while 00:05 to 23:59 is almost a full day and
    // keeps it.
    const int lateYesterday = Utils::ConvertToTimestamp(Local(2026, 3, 9, 23, 50));
    const int earlyToday = Utils::ConvertToTimestamp(Local(2026, 3, 10, 0, 5));
    // The INT_MIN and INT_MAX rows make sure the date arithmetic holds at the ends of the stored
    // type.
    const std::vector<Case> cases = {
        {"nothing stored", 0, Local(2026, 3, 10, 0, 10), 0},
        {"yesterday 23:50, now 00:10", lateYesterday, Local(2026, 3, 10, 0, 10), 0},
        {"same day", earlyToday, Local(2026, 3, 10, 23, 59), earlyToday},
        {"install in the future", earlyToday, Local(2026, 3, 9, 12, 0), earlyToday},
        {"far past", INT_MIN, Local(2026, 3, 10, 0, 10), 0},
        {"far future", INT_MAX, Local(2026, 3, 10, 0, 10), INT_MAX},
    };
    for (const Case& c : cases) {
        hw.prefs().SetInt("D1CheckDay", c.stored);
        hw.clock().SetLocal(c.now);
        AM::CheckD1Day();
        // The default of -7 tells a deleted key from a cleared one: clearing must leave a stored
        // 0.
        EXPECT_EQ(hw.prefs().GetInt("D1CheckDay", -7), c.after) << c.what;
    }
}

TEST_F(AppEventManagerTest, StartHookReadsTheSavedCounters) {
    // Each counter gets a different number where it can, so a field filled from the wrong key
    // shows up.
    auto& prefs = hw.prefs();
    prefs.SetInt("FirstLevelFail", 1);
    prefs.SetInt("FirstLifeZero", 2);
    prefs.SetInt("CountFailStreak", 3);
    prefs.SetInt("OCC_DungeonOpenCount", 4);
    prefs.SetInt("OCC_FirstGetTokenTime", 5);
    prefs.SetInt("OCC_TokenCountSwitch", 1);
    prefs.SetInt("OCC_DungeonLevelPlayCount", 6);
    prefs.SetInt("OCC_DungeonLevelFailCount", 7);
    prefs.SetInt("OCC_MidRewardCountInDungeon", 8);
    prefs.SetInt("OCC_MidRewardCountInEvent", 9);
    prefs.SetInt("OCC_MidRewardFailedCount", 10);
    // A newly added component runs its start hook on the next step, and the values it reads land
    // in the static record, whichever instance read them.
    hw.world().CreateGameObject("Second")->AddComponent<AppEventManager>();
    hw.Step();
    const AppEventTempBox& box = AM::m_TempBox;
    EXPECT_TRUE(box.IsFirstLevelFail);
    EXPECT_FALSE(box.IsFirstLifeZero);  // only the value 1 counts
    EXPECT_EQ(box.countFailStreak, 3);
    EXPECT_EQ(box.DungeonOpenCount, 4);
    EXPECT_EQ(box.FirstGetTokenTime, 5);
    EXPECT_TRUE(box.TokenCountSwitch);
    EXPECT_EQ(box.LevelCountForTokenTime, 1);  // absent: its default is 1
    EXPECT_EQ(box.DungeonLevelPlayCount, 6);
    EXPECT_EQ(box.DungeonLevelFailCount, 7);
    EXPECT_EQ(box.MidRewardCountInDungeon, 8);
    EXPECT_EQ(box.MidRewardCountInEvent, 9);
    EXPECT_EQ(box.MidRewardFailedCount, 10);
}

TEST_F(AppEventManagerTest, NewSessionRecordStartsAtNowWithItsDefaults) {
    const AppEventTempBox& box = AM::m_TempBox;
    // The clock stands still at kNow, which is why both dates can be compared for equality.
    EXPECT_EQ(box.installDateTime, kNow);
    EXPECT_EQ(box.dateTimeSpendStart, kNow);
    EXPECT_EQ(box.adAccessedBy, AM::AdAccessedBy::Etc);
    EXPECT_EQ(box.coinCategory, AM::CoinCategory::Null);
    EXPECT_EQ(box.remotePushAs, AM::SessionStartedAs::Relaunched);
    EXPECT_EQ(box.didClearLastPlayedLevel, -1);
    EXPECT_TRUE(box.isAutoStarterPack);
    EXPECT_EQ(box.eventVersion, 1);

    // A separate record keeps the shared one out of this part. SetTotalCollectCount stores the sum
    // of its list, 4 + 5 + 6 = 15, and InitGamePlay then clears that sum, the build count and the
    // pay flag.
    AppEventTempBox b;
    b.continuousBuildCount = 3;
    b.IsPay = true;
    b.SetTotalCollectCount({4, 5, 6});
    EXPECT_EQ(b.totalCollectCount, 15);
    b.InitGamePlay();
    EXPECT_EQ(b.continuousBuildCount, 0);
    EXPECT_EQ(b.totalCollectCount, 0);
    EXPECT_FALSE(b.IsPay);
}

TEST_F(AppEventManagerTest, PlayerStoreReachesTheAnalyticsLayer) {
    player->IncreaseHeart(2, AM::ItemEarnedBy::Daily_Spin_Bonus, false);
    EXPECT_EQ(std::get<std::string>(Only("HEART_EARNED").params.at("EARNED_BY")), "Daily Spin Bonus");
    player->lastPlayedLevel = 9;
    // Running the hearts down to none sends the event from inside the store, with the last played
    // level taken from the player.
    for (int i = 0; i < 5; ++i) player->DecreaseHeart(9);
    EXPECT_EQ(std::get<int>(Only("LIFE_NO_MORE_HEARTS").params.at("LEVEL_NUMBER_LAST_PLAYED")), 9);

    // A later start hands the stored install date to the session record and runs the day-one check.
    const DateTime installed = Local(2025, 12, 24, 8, 0);
    hw.prefs().SetInt("FirstPlay", 0);
    hw.prefs().SetString("InstallDate", installed.ToText());
    hw.prefs().SetInt("D1CheckDay", Utils::ConvertToTimestamp(Local(2026, 3, 1)));
    // The old store goes before the new one is made, and the preferences are already written, so
    // the new start hook finds them.
    hw.world().DestroyImmediate(player->GetGameObject());
    player = hw.world().CreateGameObject("PlayerDataManager")->AddComponent<PlayerDataManager>();
    hw.Step();
    EXPECT_EQ(AM::m_TempBox.installDateTime, installed);
    EXPECT_EQ(hw.prefs().GetInt("D1CheckDay", -7), 0);
}

TEST_F(AppEventManagerTest, BootSceneHoldsTheManager) {
    vren::test::HeadlessWorld boot;
    RegisterBootScene(boot.world());
    boot.world().LoadBootScene("Boot");
    boot.Step();
    engine::GameObject* go = boot.world().Find("AppEventManager");
    ASSERT_NE(go, nullptr);
    auto* found = go->GetComponent<AppEventManager>();
    ASSERT_NE(found, nullptr);
    // This start time is taken from the UTC clock, whereas the D1CheckDay marker above is built
    // from local time; the two must not be compared with each other.
    EXPECT_EQ(found->startTimeAfterLogin, Utils::ConvertToTimestamp(boot.clock().UtcNow()));
}

TEST_F(AppEventManagerTest, LocalDataStringKeys) {
    using SI = LocalDataString::StringIndex;
    // These strings are keys of saved data, so a changed spelling would lose the values players
    // have stored under the old one.
    EXPECT_EQ(LocalDataString::GetString(SI::OCCTokenCount), "OCC_TokenCount");
    EXPECT_EQ(LocalDataString::GetString(SI::OCCLevelCountForTokenTime), "OCC_LevelCountForTokenTime");
    EXPECT_EQ(LocalDataString::GetString(SI::LastResetQuestCountTime), "LastResetQuestCountTime");
    // An index with no entry gives an empty key.
    EXPECT_EQ(LocalDataString::GetString(static_cast<SI>(27)), "");
}

}  // namespace

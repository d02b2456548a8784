/*
 * Checks how the player state store loads, seeds and rewrites the saved preferences, and what its
 * start passes on to analytics, notifications and sound. Tests put values into a world's
 * preferences, then call Start, which replaces the store object and steps one frame so that its
 * start hook runs. Preferences outlive the store object, so a second Start on the same world acts
 * as a restart, while a new world begins with its own preferences. Time comes from a fake clock
 * that the tests move forward by hand.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <regex>

#include "core/PlayerDataManager.h"
#include "core/ServerDataTable.h"
#include "engine/Json.h"
#include "engine/Preferences.h"
#include "liveops/CommonUserLocalData.h"
#include "tests/core/PlayerDataTestWorld.h"

namespace {

using vren::test::PlayerDataTestWorld;

TEST(PlayerDataStore, FirstStartSeedsANewPlayer) {
    PlayerDataTestWorld w;
    auto* p = w.Start();
    // With a fake clock, the text taken after the start can be compared exactly with what the
    // start wrote.
    const std::string nowText = w.LocalNow().ToText();

    EXPECT_TRUE(p->IsFirstAppInstall);
    EXPECT_TRUE(p->IsFirstPlayer);
    EXPECT_TRUE(p->IsFirstSession);
    EXPECT_EQ(p->Coin(), 10);
    EXPECT_EQ(p->SoftCoin(), 1);
    EXPECT_EQ(p->HeartCount(), 5);
    EXPECT_EQ(p->CurrentLevelNo, 1);
    EXPECT_EQ(p->CurrentEpisodeNo, 1);
    EXPECT_EQ(p->PlayingEpisodeNo, 1);
    EXPECT_EQ(p->SeasonEventCoin(), 0);

    auto& prefs = w.prefs();
    // The default of 1 tells a stored 0 apart from an absent key.
    EXPECT_EQ(prefs.GetInt("FirstPlay", 1), 0);
    EXPECT_EQ(prefs.GetString("InstallDate"), nowText);
    EXPECT_EQ(prefs.GetString("LastLoginDateTime"), nowText);
    EXPECT_EQ(prefs.GetInt("D1CheckDay"), prefs.GetInt("FirstGameLaunchTick_2"));
    // Two absent keys would also read as equal, so the comparison above needs this check to mean
    // anything.
    EXPECT_TRUE(prefs.HasKey("D1CheckDay"));
    EXPECT_EQ(prefs.GetInt("CCC"), 10);
    EXPECT_EQ(prefs.GetInt("SOFT_CCC"), 1);
    EXPECT_EQ(prefs.GetInt("HeartCount"), 5);
    EXPECT_EQ(prefs.GetInt("RemainCountAdViewByCoinShop"), 5);
    EXPECT_GE(w.hw().prefs().SaveCount(), 1) << "the login date is saved to disk";

    EXPECT_EQ(w.AnalyticsInstallDate().ToText(), nowText);
    EXPECT_EQ(prefs.GetInt("D1CheckDay"), w.LocalSeconds()) << "no day-one check on day one";
}

TEST(PlayerDataStore, SecondStartKnowsThePlayer) {
    PlayerDataTestWorld w;
    w.Start();
    const std::string firstLogin = w.prefs().GetString("LastLoginDateTime");
    const std::string installDate = w.prefs().GetString("InstallDate");
    const int firstTick = w.prefs().GetInt("FirstGameLaunchTick_2");
    const int dayOne = w.prefs().GetInt("D1CheckDay");
    // The analytics record is static and still holds the date from the first start. The marker
    // makes sure the date found below was set by the second start.
    AppEventManager::m_TempBox.installDateTime = PlayerDataTestWorld::kUnsetInstallDate;

    // One hour must not cross midnight on the fake clock, or the day-one mark checked below would
    // already be cleared.
    w.clock().Advance(3600);
    auto* p = w.Start();
    EXPECT_FALSE(p->IsFirstAppInstall);
    EXPECT_FALSE(p->IsFirstSession);
    EXPECT_FALSE(p->IsFirstPlayer);
    // The field keeps the previous login, so the store has to read the old text before it
    // overwrites it with the current time.
    EXPECT_EQ(p->lastLoginDateTime.ToText(), firstLogin);
    EXPECT_NE(w.prefs().GetString("LastLoginDateTime"), firstLogin) << "rewritten with this start";
    EXPECT_EQ(w.prefs().GetString("InstallDate"), installDate) << "written once";
    EXPECT_EQ(PlayerDataManager::firstGameLaunchTick, firstTick);
    EXPECT_EQ(w.AnalyticsInstallDate().ToText(), installDate);
    EXPECT_EQ(w.prefs().GetInt("D1CheckDay"), dayOne) << "checked, but no new day has begun";

    // The day-one check runs on every later start: once the calendar day turns it clears the mark.
    w.clock().Advance(24 * 3600);
    w.Start();
    // The default of -1 shows that the mark is stored as 0 and not removed.
    EXPECT_EQ(w.prefs().GetInt("D1CheckDay", -1), 0);
    EXPECT_EQ(w.AnalyticsInstallDate().ToText(), installDate);
}

TEST(PlayerDataStore, StartRaisesLoadCompleteOnceBetweenTablesAndTimedEventRecords) {
    PlayerDataTestWorld w;
    // Create leaves the start hook for the next frame, which gives time to subscribe to the event.
    // With Start it would already have been raised.
    auto* p = w.Create();
    // Emptied here so that a filled table inside the handler proves that the start hook loaded it
    // before raising the event.
    ServerDataTable::Instance()->m_dicTableOption.clear();
    int raised = 0;
    p->OnStartLoadComplete.Add([&] {
        ++raised;
        EXPECT_EQ(p->commonUserLocalData, nullptr) << "no timed-event records yet";
        EXPECT_FALSE(ServerDataTable::Instance()->m_dicTableOption.empty()) << "the tables are loaded";
        EXPECT_TRUE(w.notifications().IsInitialised());
        EXPECT_NE(w.FindPending(101), nullptr) << "the retention reminders are set";
        EXPECT_EQ(p->Coin(), 10);
        EXPECT_TRUE(p->loadedHeartData);
        EXPECT_EQ(w.AnalyticsInstallDate(), w.LocalNow()) << "the analytics record is set before";
    });
    EXPECT_EQ(raised, 0) << "not before the start hook";
    // One frame is enough for the start hook; the others would expose a second raise.
    w.hw().Step(5);
    EXPECT_EQ(raised, 1);
    EXPECT_NE(p->commonUserLocalData, nullptr);
}

TEST(PlayerDataStore, NotificationChannelIsSetUpOnceWithRetentionReminders) {
    PlayerDataTestWorld w;
    w.Start();
    auto channel = w.notifications().Channel();
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->id, "GameChannel");
    EXPECT_EQ(channel->name, channel->description + " Channel");
    EXPECT_EQ(w.notifications().DismissCount(), 1);
    // Each reminder is due a whole number of days after the start: id 102, for example, comes 3
    // days later at the same time of day.
    struct Case {
        int id;
        int days;
    } cases[] = {{101, 1}, {102, 3}, {103, 7}};
    for (auto c : cases) {
        auto* n = w.FindPending(c.id);
        ASSERT_NE(n, nullptr) << c.id;
        EXPECT_EQ(n->deliveryTime, w.LocalNow().AddDays(c.days)) << c.id;
        EXPECT_FALSE(n->title.empty()) << c.id;
    }
    w.Start();
    EXPECT_EQ(w.notifications().DismissCount(), 1) << "an initialised service is left alone";
    // Still three after the second start, so the reminders were not queued twice.
    EXPECT_EQ(w.notifications().Pending().size(), 3u);
}

TEST(PlayerDataStore, UnreadableDatesReadAsAbsent) {
    PlayerDataTestWorld w;
    auto& prefs = w.prefs();
    // Shaped like a date but out of range: there is no month 13, hour 25 or minute 61.
    prefs.SetString("LastLoginDateTime", "31.13.2025 25:61");
    prefs.SetString("InstallDate", "not a date");
    // Marks a returning player, so that the two flags below disagree: the install flag follows the
    // readable login date, the player flag follows this key.
    prefs.SetInt("FirstPlay", 0);
    auto* p = w.Start();
    ASSERT_NE(p->commonUserLocalData, nullptr) << "the start hook ran to its end";
    EXPECT_TRUE(p->IsFirstAppInstall);
    EXPECT_FALSE(p->IsFirstPlayer);
    EXPECT_EQ(w.AnalyticsInstallDate(), w.LocalNow());
    EXPECT_TRUE(engine::DateTime::Parse(prefs.GetString("LastLoginDateTime"))) << "rewritten readable";
}

TEST(PlayerDataStore, DatesAreWrittenCultureFreeAndOldUsTextStillReads) {
    PlayerDataTestWorld w;
    w.prefs().SetString("LastLoginDateTime", "12/31/2025 11:30:05 PM");
    auto* p = w.Start();
    EXPECT_FALSE(p->IsFirstAppInstall);
    // 11:30:05 PM has to become hour 23, so the PM marker is honoured.
    EXPECT_EQ(p->lastLoginDateTime, engine::DateTime(2025, 12, 31, 23, 30, 5));
    EXPECT_TRUE(std::regex_match(w.prefs().GetString("LastLoginDateTime"),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
}

TEST(PlayerDataStore, LevelScoreTexts) {
    // The text is a JSON array whose element i belongs to level i + 1, so "[5,0,7]" gives level 1
    // a 5 and level 3 a 7. An absent key yields level 1 with 0, while damaged text yields an empty
    // map. One bad element discards the whole list: "[1, \"two\"]" does not keep its 1. Numbers
    // too large for an int count as bad too; 4294967297 cut to 32 bits would pass as 1.
    struct Case {
        const char* stored;  // nullptr: absent
        std::map<int, int> scores;
    } cases[] = {
        {nullptr, {{1, 0}}},
        {"[5,0,7]", {{1, 5}, {2, 0}, {3, 7}}},
        {"null", {}},
        {"[1, \"two\"]", {}},
        {"[1,2", {}},
        {"[1, 18446744073709551615]", {}},
        {"[4294967297]", {}},
        {"{\"1\":3}", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        PlayerDataTestWorld w;
        if (c.stored) {
            // Scores and star points are stored under separate keys but follow the same reading
            // rules, so one text serves both.
            w.prefs().SetString("LvS", c.stored);
            w.prefs().SetString("LvP", c.stored);
        }
        auto* p = w.Start();
        EXPECT_EQ(p->dicPlayedLevelScore, c.scores) << (c.stored ? c.stored : "absent");
        EXPECT_EQ(p->dicPlayedLevelStarPoint, c.scores) << (c.stored ? c.stored : "absent");
    }
}

TEST(PlayerDataStore, LevelScoresRoundTripOneShortOfTheCurrentLevel) {
    PlayerDataTestWorld w;
    w.prefs().SetString("LvS", "[5,0,7]");
    w.prefs().SetString("LvP", "[3,1]");
    w.prefs().SetInt("LocalGid", 3);
    auto* p = w.Start();
    p->SaveLocalScoreAndStarPoint();
    // Levels below the current one are saved: at level 3 that is levels 1 and 2, so the 7 of level
    // 3 is left out.
    EXPECT_EQ(w.prefs().GetString("LvS"), "[5,0]");
    EXPECT_EQ(w.prefs().GetString("LvP"), "[3,1]");

    p->CurrentLevelNo = 5;
    p->SaveLocalScoreAndStarPoint();
    // Level 5 saves four entries; levels 3 and 4 had no star points and are filled with 0.
    EXPECT_EQ(w.prefs().GetString("LvP"), "[3,1,0,0]") << "levels without an entry are 0";
    EXPECT_EQ(w.prefs().GetInt("LocalGid"), 5);

    auto* again = w.Start();
    EXPECT_EQ(again->dicPlayedLevelStarPoint, (std::map<int, int>{{1, 3}, {2, 1}, {3, 0}, {4, 0}}));
}

TEST(PlayerDataStore, ADamagedLevelNumberNeitherOverflowsNorSizesTheScoreTexts) {
    // The number of saved entries is the level less one, capped at the last level. Levels below 1
    // are raised to 1 at the start, giving 0 entries, and this also keeps the subtraction from
    // overflowing at the lowest int. The largest int stays as the level but saves only 40 entries.
    struct Case {
        int stored;
        int level;          // after the start
        std::size_t saved;  // entries of the score text written back
    } cases[] = {
        {std::numeric_limits<int>::min(), 1, 0},
        {0, 1, 0},
        {-7, 1, 0},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 40},
    };
    for (const auto& c : cases) {
        PlayerDataTestWorld w;
        // A static shared by all worlds; the world's destructor puts the old value back.
        ServerDataTable::MAX_LEVEL = 40;
        w.prefs().SetString("LvS", "[5,0,7]");
        w.prefs().SetInt("LocalGid", c.stored);
        auto* p = w.Start();
        EXPECT_EQ(p->CurrentLevelNo, c.level) << c.stored;
        p->SaveLocalScoreAndStarPoint();
        auto scores = engine::ParseJson(w.prefs().GetString("LvS"));
        ASSERT_TRUE(scores && scores->is_array()) << c.stored;
        EXPECT_EQ(scores->size(), c.saved) << c.stored;
    }
}

TEST(PlayerDataStore, UpdateLevelScoreAdvancesAndCapsAtTheLastLevel) {
    PlayerDataTestWorld w;
    auto* p = w.Start();
    // Set after the start, as loading the tables may touch this static.
    ServerDataTable::MAX_LEVEL = 40;
    p->CurrentLevelNo = 7;
    p->UpdateLevelScore(7, 100, 3);
    EXPECT_EQ(p->CurrentLevelNo, 8);
    // Only finishing the current level advances it: the store is at 8, so a result for level 3
    // leaves it there.
    p->UpdateLevelScore(3, 100, 3);
    EXPECT_EQ(p->CurrentLevelNo, 8) << "an old level changes nothing";
    p->CurrentLevelNo = 40;
    p->UpdateLevelScore(40, 1, 1);
    // There is no level 41 to move to, so the number stays and the all-cleared flag is raised and
    // stored instead.
    EXPECT_EQ(p->CurrentLevelNo, 40);
    EXPECT_TRUE(p->AllLevelCleared);
    EXPECT_EQ(w.prefs().GetInt("LocalGid"), 40);
    EXPECT_TRUE(w.prefs().GetFlag("AllClearedLevel"));
}

TEST(PlayerDataStore, EventEpisodePlayerPlaysTheEventEpisode) {
    PlayerDataTestWorld w;
    w.prefs().SetInt("CurrentEpisode", 4);
    w.prefs().SetInt("CurrentEventEpisode", 10002);
    w.prefs().SetFlag("IsPlayingEventEpisode", true);
    auto* p = w.Start();
    EXPECT_EQ(p->CurrentEpisodeNo, 4);
    EXPECT_EQ(p->PlayingEpisodeNo, 10002);

    // The same stored episodes without the flag: an event episode number alone does not switch the
    // player to it.
    PlayerDataTestWorld plain;
    plain.prefs().SetInt("CurrentEpisode", 4);
    plain.prefs().SetInt("CurrentEventEpisode", 10002);
    EXPECT_EQ(plain.Start()->PlayingEpisodeNo, 4);
}

TEST(PlayerDataStore, DeviceIdIsMadeOnceAndKept) {
    PlayerDataTestWorld w;
    w.Start();
    // Starting does not create an id; the first call of GetDeviceID does, and it stores the
    // result.
    EXPECT_FALSE(w.prefs().HasKey("Device"));
    std::string id = PlayerDataManager::GetDeviceID();
    // The pattern is that of a random (version 4) UUID: the third group starts with 4 and the
    // fourth with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    EXPECT_EQ(w.prefs().GetString("Device"), id);
    std::string machineId;
    // On systems without this file the string stays empty and the check is skipped. Where it
    // exists, the id must not contain the first 8 characters of the machine's own id.
    std::ifstream("/etc/machine-id") >> machineId;
    if (!machineId.empty()) EXPECT_EQ(id.find(machineId.substr(0, 8)), std::string::npos);

    w.Start();
    EXPECT_EQ(PlayerDataManager::GetDeviceID(), id) << "read back after a restart";

    PlayerDataTestWorld other;
    // Not in UUID form, which shows that a stored id is returned as it is.
    other.prefs().SetString("Device", "stored-id");
    other.Start();
    EXPECT_EQ(PlayerDataManager::GetDeviceID(), "stored-id") << "a stored id wins over a fresh one";
    PlayerDataTestWorld fresh;
    fresh.Start();
    EXPECT_NE(PlayerDataManager::GetDeviceID(), id) << "each store gets its own";
}

TEST(PlayerDataStore, RankingCountUsesItsOwnKeysAndResetsAfterADay) {
    PlayerDataTestWorld w;
    auto* p = w.Start();
    // These two keys get a value of 1 so that a ranking count of 2 written to either of them would
    // show.
    p->SetRating(1);
    p->SetRatingDay(1);
    p->SaveRankingCount();
    p->SaveRankingCount();
    EXPECT_EQ(p->PressRankingCount, 2);
    EXPECT_EQ(w.prefs().GetInt(PlayerDataManager::KEY_SAVE_RANKINGPRESSCOUNT), 2);
    EXPECT_EQ(w.prefs().GetInt("rating"), 1);
    EXPECT_EQ(w.prefs().GetInt("rating_day"), 1);
    // 86400 seconds are one day, so the next press starts again at 1 instead of reaching 3.
    w.clock().Advance(86400);
    p->SaveRankingCount();
    EXPECT_EQ(p->PressRankingCount, 1);
    p->SaveDateRanking = "garbled";
    p->SaveRankingCount();
    EXPECT_EQ(p->PressRankingCount, 1) << "an unreadable date starts a new day";
    EXPECT_TRUE(engine::DateTime::Parse(w.prefs().GetString(PlayerDataManager::KEY_SAVE_RANKINGDATE)));
}

TEST(PlayerDataStore, PropSavePointIsASubstringTest) {
    PlayerDataTestWorld w;
    auto* p = w.Start();
    EXPECT_FALSE(p->IsEpisodePropSavePoint(1));
    // The text "12" contains "1", "2" and "12", so all three numbers match, but it has no "3".
    p->CurrentSavePropList = "12";
    EXPECT_TRUE(p->IsEpisodePropSavePoint(1));
    EXPECT_TRUE(p->IsEpisodePropSavePoint(2));
    EXPECT_TRUE(p->IsEpisodePropSavePoint(12));
    EXPECT_FALSE(p->IsEpisodePropSavePoint(3));
    p->DeleteSaveProbList();
    EXPECT_FALSE(p->IsEpisodePropSavePoint(1));
}

TEST(PlayerDataStore, SoundSwitchesReachTheSoundPlayer) {
    PlayerDataTestWorld w;
    // Both switches are stored as off, so that the start has to carry them to the sound player and
    // the save below has something to reverse.
    w.prefs().SetInt("SoundBGM", 0);
    w.prefs().SetInt("SoundEffect", 0);
    auto* p = w.Start();
    EXPECT_FALSE(p->IsOnSoundBGM);
    EXPECT_FALSE(p->IsOnSoundEffect);
    EXPECT_EQ(w.hw().sound().MusicVolume(), 0);
    EXPECT_TRUE(w.hw().sound().EffectsOff());
    p->IsOnSoundBGM = true;
    p->IsOnSoundEffect = true;
    // Changing the fields is followed by this call, which stores both switches and applies them to
    // the sound player.
    p->SaveOptionSound();
    EXPECT_EQ(w.hw().sound().MusicVolume(), 1);
    EXPECT_FALSE(w.hw().sound().EffectsOff());
    EXPECT_EQ(w.prefs().GetInt("SoundBGM"), 1);
    EXPECT_EQ(w.prefs().GetInt("SoundEffect"), 1);
}

TEST(PlayerDataStore, ServerRecordAndBackup) {
    // AsyncUserData is a template that takes the record type as its parameter, so a local struct
    // with the right member names can stand for the server's record.
    struct UserInfo {
        int uid = 77, coin = 120, star = 9, gid = 0, pay_count = 2, pay_total = 15;
    } info;
    PlayerDataTestWorld w;
    auto* p = w.Start();
    // The type is spelled out because it cannot be deduced from nullptr.
    p->AsyncUserData<UserInfo>(nullptr);
    EXPECT_EQ(p->Coin(), 10) << "no record changes nothing";
    p->AsyncUserData(&info);
    EXPECT_EQ(p->Coin(), 120);
    EXPECT_EQ(p->SoftCoin(), 9);
    EXPECT_EQ(p->CurrentLevelNo, 1) << "gid 0 reads as level 1";
    EXPECT_TRUE(p->IsPayUser());
    EXPECT_EQ(w.prefs().GetInt("Uid"), 77);
    EXPECT_EQ(w.prefs().GetInt("P_Count"), 2);
    EXPECT_FLOAT_EQ(w.prefs().GetFloat("P_Total"), 15);

    w.prefs().SetString("Device", "dev-1");
    // The device id comes from the preferences and the level from the field set here; the backup
    // text has to show both.
    p->CurrentLevelNo = 12;
    EXPECT_EQ(p->GetJsonSaveDataForBackup(), R"({"Device":"dev-1","LocalGid":12})");
}

TEST(PlayerDataStore, LevelPlayAndFailCountsUseJoinedKeys) {
    PlayerDataTestWorld w;
    auto* p = w.Start();
    p->SaveLevelPlayCount(12);
    p->SaveLevelPlayCount(12);
    p->SaveLevelFailCount(12);
    // The plus sign is part of the stored key. Changing how the key is joined would leave counts
    // already saved under the old name unread.
    EXPECT_EQ(w.prefs().GetInt("LevelPlayCount_+12"), 2);
    EXPECT_EQ(w.prefs().GetInt("LevelFailCount_+12"), 1);
    EXPECT_EQ(p->LoadLevelPlayCount(12), 2);
    // A level that was never counted reads as 0.
    EXPECT_EQ(p->LoadLevelFailCount(3), 0);
}

TEST(PlayerDataStore, RealSaveFileCarriesTheFirstStartIntoTheSecond) {
    auto dir = vren::test::MakeTempDir("vren-player-save");
    auto file = dir / "prefs.sqlite";
    {
        PlayerDataTestWorld w;
        std::shared_ptr<engine::IPreferenceStore> store = engine::SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(store);
        // The file-backed store has to replace the world's own before Start, because the start
        // hook reads and seeds the preferences.
        w.world().SetService<engine::IPreferenceStore>(store);
        auto* p = w.Start();
        EXPECT_TRUE(p->IsFirstPlayer);
        // The 10 coins of a new player become 15, the figure expected from the file below.
        p->IncreaseCoin(5);  // a forced save to disk
    }
    {
        // Opened after the first world is gone and without a new one, so these values can only
        // come from the file, before another start could rewrite them.
        auto reread = engine::SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(reread);
        EXPECT_EQ(reread->GetInt("CCC"), 15);
        EXPECT_EQ(reread->GetInt("SOFT_CCC"), 1);
        EXPECT_EQ(reread->GetInt("HeartCount"), 5);
        EXPECT_EQ(reread->GetInt("FirstPlay", 1), 0);
        EXPECT_TRUE(engine::DateTime::Parse(reread->GetString("InstallDate")));
    }
    {
        PlayerDataTestWorld w;
        std::shared_ptr<engine::IPreferenceStore> store = engine::SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(store);
        w.world().SetService<engine::IPreferenceStore>(store);
        auto* p = w.Start();
        EXPECT_FALSE(p->IsFirstPlayer);
        EXPECT_FALSE(p->IsFirstAppInstall);
        EXPECT_EQ(p->Coin(), 15);
    }
    // With an error code, remove_all reports a failed cleanup there instead of throwing and
    // failing the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

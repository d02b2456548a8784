/*
 * Feeds table texts from shipped resources, cache files and server replies into the game's data
 * table and checks what its fields and lookups then hold. LoadTableFromLocalFile prefers a usable
 * cache file and falls back to the shipped text, while SetTable takes a parsed reply and writes
 * cache files in a form that can be read back. MAX_LEVEL and MAX_EPISODE are static and outlast a
 * test's world, so a test that relies on their earlier values must set them first. The packet and
 * reward parsers are also tested on their own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "core/RewardList.h"
#include "core/ServerDataTable.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "tests/core/TableTestWorld.h"

using vren::test::TableTestWorld;

namespace {

std::vector<PacketDataOption> Options(std::map<std::string, std::string> kv) {
    std::vector<PacketDataOption> rows;
    for (auto& [k, v] : kv) rows.push_back({k, v});
    return rows;
}

}  // namespace

// The platform's episode limit wins over the general one only when above 0: 7 replaces 5, while 0
// and -2 leave 5. Whole numbers may have outer blanks or a plus sign; "abc", "1.5", an empty text
// and a number too large read 0. The button needs exactly "1", so " 1" and "true" leave it off.
// The ad count does not survive a load that omits it: the fourth case gives 4 and the fifth
// expects 0.
TEST(ServerDataTableOptions, TypedFieldsFollowTheParseRules) {
    TableTestWorld w(false);
    auto* t = ServerDataTable::Instance();
    struct Case {
        std::map<std::string, std::string> options;
        int maxEpisode, maxLevel, adClearCount;
        bool facebook;
    } cases[] = {
        {{{"MAX_EPISODE", "5"}, {"MAX_EPISODE_ANDROID", "0"}}, 5, 40, 0, false},
        {{{"MAX_EPISODE", "5"}, {"MAX_EPISODE_ANDROID", "7"}}, 7, 40, 0, false},
        {{{"MAX_EPISODE", "5"}, {"MAX_EPISODE_ANDROID", "-2"}}, 5, 40, 0, false},
        {{{"MAX_LEVEL", "abc"}, {"AD_INT_COUNT_ANDROID", "4"}}, 3, 0, 4, false},
        {{{"MAX_LEVEL", " 12 "}, {"ENABLE_FACEBOOK_LIKE_BUTTON", "true"}}, 3, 12, 0, false},
        {{{"MAX_LEVEL", "+55"}, {"ENABLE_FACEBOOK_LIKE_BUTTON", "1"}}, 3, 55, 0, true},
        {{{"MAX_LEVEL", "1.5"}, {"ENABLE_FACEBOOK_LIKE_BUTTON", " 1"}}, 3, 0, 0, false},
        {{{"MAX_LEVEL", "99999999999"}}, 3, 0, 0, false},
        {{{"MAX_LEVEL", ""}}, 3, 0, 0, false},
    };
    for (const auto& c : cases) {
        // The cases share one table, so these values are put back first; an expected 40 or 3 then
        // means that the load left the limit alone.
        ServerDataTable::MAX_LEVEL = 40;
        ServerDataTable::MAX_EPISODE = 3;
        t->EnableFacebookLikeButton = false;
        t->LoadTableSpecOption(Options(c.options), false);
        std::string what = c.options.begin()->first + "=" + c.options.begin()->second;
        EXPECT_EQ(ServerDataTable::MAX_EPISODE, c.maxEpisode) << what;
        EXPECT_EQ(ServerDataTable::MAX_LEVEL, c.maxLevel) << what;
        EXPECT_EQ(t->InterstitalAdGameClearCount, c.adClearCount) << what;
        EXPECT_EQ(t->EnableFacebookLikeButton, c.facebook) << what;
    }
}

TEST(ServerDataTableOptions, AbsentKeysKeepFieldsAndAnEmptyTableChangesNothing) {
    TableTestWorld w(false);
    auto* t = ServerDataTable::Instance();
    EXPECT_EQ(t->InterstitalAdGameClearCount, 5);
    EXPECT_EQ(t->SessionTimeMinute, 10);
    t->LoadTableSpecOption(Options({{"SESSION_TIME_MINUTE", "20"},
                                    {"BUNDLE_PATH", "b/"},
                                    {"TEST_TYPE", "b"},
                                    {"UPDATE_ALARM_MIN_VERSION", "100203"},
                                    {"SOME_EVENT_KEY", "x"}}),
                           false);
    EXPECT_EQ(t->SessionTimeMinute, 20);
    EXPECT_EQ(t->EpisodeBundleFilePath, "b/");
    EXPECT_EQ(t->TEST_TYPE, "b");
    // Neither this key nor the coin value is in the load, so both still show their initial values.
    EXPECT_EQ(t->TEST_PROB_TYPE, "a");
    EXPECT_EQ(t->UPDATE_ALARM_MIN_VERSION, "100203");
    EXPECT_EQ(t->clear_default_coin, 50);
    EXPECT_EQ(t->m_dicTableOption.at("SOME_EVENT_KEY"), "x");

    // An empty list and no list at all both count as no table, so the five entries stay. The
    // one-row table further down replaces them, yet the session time set by the first load
    // remains.
    t->LoadTableSpecOption(std::vector<PacketDataOption>{}, false);
    t->LoadTableSpecOption(std::nullopt, false);
    EXPECT_EQ(t->SessionTimeMinute, 20);
    EXPECT_EQ(t->m_dicTableOption.size(), 5u);

    t->LoadTableSpecOption(Options({{"CLEAR_DEFAULT_COIN", "70"}}), false);
    EXPECT_EQ(t->m_dicTableOption.size(), 1u) << "the map is replaced as a whole";
    EXPECT_EQ(t->SessionTimeMinute, 20);
    EXPECT_EQ(t->clear_default_coin, 70);
}

TEST(ServerDataTableOptions, LocalPushListIsParsedOncePerOptionLoad) {
    TableTestWorld w(false);
    auto* t = ServerDataTable::Instance();
    EXPECT_FALSE(t->IsEnableLocalPush(1));
    // The text yields 1, 3, 0 and 7: the blank before 3 is ignored and x becomes 0, which enables
    // index 0.
    t->LoadTableSpecOption(Options({{"LOCAL_PUSH_ENABLE_INDEX", "1, 3,x,7"}}), false);
    EXPECT_TRUE(t->IsEnableLocalPush(3));
    EXPECT_TRUE(t->IsEnableLocalPush(7));
    EXPECT_TRUE(t->IsEnableLocalPush(0)) << "a part that is not a number reads 0";
    EXPECT_FALSE(t->IsEnableLocalPush(2));
    // This load must discard the parsed list as well as the option text, or 3 would still be
    // enabled.
    t->LoadTableSpecOption(Options({{"LOCAL_PUSH_ENABLE_INDEX", "2"}}), false);
    EXPECT_TRUE(t->IsEnableLocalPush(2));
    EXPECT_FALSE(t->IsEnableLocalPush(3));
}

// Normal and event episodes share one map keyed by episode number, so an event row numbered 2
// takes the normal row's place. Lookups that find nothing return null, and a table with no
// resource stays empty without stopping the load.
TEST(ServerDataTable, LoadsTheFixtureTables) {
    TableTestWorld w;
    DeviceLanguage::Set(w.world(), SystemLanguage::Portuguese);
    auto* t = ServerDataTable::Instance();
    t->LoadTableFromLocalFile();

    EXPECT_EQ(ServerDataTable::MAX_LEVEL, 60);
    EXPECT_EQ(ServerDataTable::MAX_EPISODE, 5);
    EXPECT_EQ(t->SessionTimeMinute, 15);
    EXPECT_EQ(t->EpisodeBundleFilePath, "https://cdn.example.invalid/bundles/");

    ASSERT_EQ(t->m_dicTableEpisode.size(), 3u);
    EXPECT_EQ(t->m_dicTableEpisode.at(2).title, "Kitchen (autumn)") << "event row replaces the normal one";
    EXPECT_EQ(t->m_dicTableEpisode.at(1).talker_name, "Mia");
    EXPECT_EQ(t->m_dicTableEpisode.at(2).description, "") << "absent member keeps its default";
    EXPECT_EQ(t->GetEpisodeDataFirstOrNull(1)->episode, 1) << "first in episode order";
    EXPECT_EQ(t->GetEpisodeDataFirstOrNull(9), nullptr);

    EXPECT_EQ(t->m_listTableEpisodeDialog.size(), 2u);
    ASSERT_EQ(t->m_listSpin.size(), 4u);
    std::vector<int> order;
    for (auto& s : t->m_listSpin) order.push_back(s.index);
    // Rows with equal rates must keep their table order, so the sort has to be stable.
    EXPECT_EQ(order, (std::vector<int>{4, 2, 1, 3})) << "by rate, equal rates in table order";

    ASSERT_NE(t->GetDataUnlockItem(7), nullptr);
    EXPECT_EQ(t->GetDataUnlockItem(7)->price, 90) << "a number written as text is read";
    EXPECT_EQ(t->GetDataUnlockItem(0), nullptr) << "unlock_type must be 2";
    EXPECT_EQ(t->GetDataItemById(30)->name, "hammer");
    EXPECT_EQ(t->GetDataItem("coin")->item_type, 1);
    EXPECT_EQ(t->GetDataItem("nothing"), nullptr);
    EXPECT_EQ(t->GetWinningStepOrNull(2)->reward, "1:20|27:1");
    EXPECT_EQ(t->GetWinningStepOrNull(3), nullptr);
    EXPECT_EQ(t->m_listgameMission.at(0).goal_type_name, "CLEAR");
    EXPECT_TRUE(t->m_listShop.empty()) << "no Shop resource";

    auto* texts = LocalizingStringManager::Instance();
    EXPECT_EQ(texts->GetLangValue("BUTTON_OK"), "Certo") << "the table overrides the sheet";
    EXPECT_EQ(texts->GetLangValue("TABLE_ONLY"), "Da tabela");
    EXPECT_EQ(texts->GetLangValue("EP_TITLE_1"), "O jardim");
    EXPECT_EQ(t->m_dicTableEpisode.at(1).GetLocalizedTitle(), "O jardim");
    EXPECT_EQ(t->m_dicTableEpisode.at(2).GetLocalizedTitle(), "Kitchen (autumn)");
}

TEST(ServerDataTable, AnEpisodeTitleFallsBackToItsTitleWhenItsTextIsMissing) {
    TableTestWorld w;
    DeviceLanguage::Set(w.world(), SystemLanguage::Portuguese);
    ServerDataTable::Instance()->LoadTableFromLocalFile();
    struct Case {
        const char* key;
        const char* want;
    };
    const Case cases[] = {{"EP_TITLE_1", "O jardim"}, {"NO_SUCH_TITLE_KEY", "Fallback"}, {"", "Fallback"}};
    for (const Case& c : cases) {
        PacketDataSpecEpisode row;
        row.title = "Fallback";
        row.key = c.key;
        EXPECT_EQ(row.GetLocalizedTitle(), c.want) << "key '" << c.key << "'";
    }
}

// A cache text can fail through a member of the wrong type, through not being an array or through
// being cut off. Each way leads to the shipped copy in the same load and to the removal of the
// cache file. Spin and Shop get shipped texts that do not read, so they have nothing left to fall
// back to.
TEST(ServerDataTable, ACacheTextThatIsNotItsRecordFallsBackToTheShippedCopyAtOnce) {
    TableTestWorld w;
    w.WriteCacheTable("DialogData.txt", R"([{"id": "one"}])");
    w.WriteCacheTable("Item.txt", R"({"name": "not an array"})");
    w.WriteCacheTable("Finale.txt", R"([{"index": 1, )");
    w.SetTable("Spin", "[1, 2, 3]");
    w.resources().Set("Table/Shop", "bm90IGNpcGhlcg==");  // Base64, but no cipher text of the key
    std::vector<std::string> errors;
    engine::Log::SetCallback([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) errors.emplace_back(m);
    });
    auto* t = ServerDataTable::Instance();
    t->LoadTableFromLocalFile();
    // The callback refers to a local list, so it is removed before the first assertion that could
    // leave the test.
    engine::Log::SetCallback(nullptr);

    EXPECT_EQ(t->m_listTableEpisodeDialog.size(), 2u) << "the shipped copy, in the same start";
    EXPECT_EQ(t->m_listItem.size(), 2u);
    EXPECT_FALSE(t->m_listFinale.empty());
    for (const char* f : {"DialogData.txt", "Item.txt", "Finale.txt"})
        EXPECT_FALSE(w.CacheExists(f)) << f << " is dropped";
    EXPECT_TRUE(t->m_listSpin.empty()) << "a shipped copy that does not read leaves the table empty";
    EXPECT_TRUE(t->m_listShop.empty());
    EXPECT_EQ(ServerDataTable::MAX_LEVEL, 60) << "the other tables still load";
    EXPECT_EQ(t->m_listWinningStreak.size(), 2u);
    // Each shipped table that does not read is named once; nothing else is an error.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Spin"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Shop"), std::string::npos) << errors[1];
}

// Without a key a cache text cannot be judged, so it must stay on disk, unlike one that was read
// and found unusable. The cases cover settings that are not JSON, a key that is not text and a key
// that is absent.
TEST(ServerDataTable, WithoutATableKeyTheCacheIsKeptAndTheStartSaysSo) {
    TableTestWorld w;
    w.WriteCacheTable("Item.txt", R"([{"name": "cached", "item_type": 9}])");
    struct Case {
        const char* deploy;
        const char* says;
    } cases[] = {
        {"{not json", "deployment settings missing or unreadable"},
        {R"({"table_key": 12, "platform": "android"})", "deployment settings name no usable table_key"},
        {R"({"platform": "android"})", "deployment settings name no usable table_key"}};
    for (const Case& c : cases) {
        engine::World& world = w.world();
        // Clearing the service drops settings read earlier; without this the new deploy.json text
        // would not take effect.
        world.SetService<DeploySettings>(nullptr);
        w.resources().Set("deploy.json", c.deploy);
        std::vector<std::string> lines;
        engine::Log::SetCallback([&](engine::LogLevel level, std::string_view m) {
            if (level != engine::LogLevel::Info) lines.emplace_back(m);
        });
        // A new component for each case starts with empty tables, so nothing from the case before
        // can hide a failed load.
        auto* t = world.CreateGameObject("t")->AddComponent<ServerDataTable>();
        t->LoadTableFromLocalFile();
        engine::Log::SetCallback(nullptr);
        EXPECT_TRUE(w.CacheExists("Item.txt")) << c.deploy << ": no key is no cipher error";
        ASSERT_EQ(lines.size(), 1u) << c.deploy << ": one plain line, not one per table";
        EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
    }
    w.world().SetService<DeploySettings>(nullptr);
    w.resources().Set("deploy.json", std::string(R"({"table_key": ")") + vren::test::kTestTableKey + R"("})");
    auto* t = w.world().CreateGameObject("back")->AddComponent<ServerDataTable>();
    t->LoadTableFromLocalFile();
    ASSERT_NE(t->GetDataItem("cached"), nullptr) << "the kept cache reads again once the key is back";
}

TEST(ServerDataTable, SetTableWritesEachTableToItsCacheFile) {
    TableTestWorld w(false);
    auto* t = ServerDataTable::Instance();
    // Neither an absent reply nor one without tables may leave anything at the cache path.
    t->SetTable(std::nullopt);
    t->SetTable(ResPacketLoadGameTable{});
    EXPECT_FALSE(std::filesystem::exists(w.CacheFile("")));

    auto reply = ParseResPacketLoadGameTable(R"({"data": {
        "episode": [{"episode": 1, "title": "A"}],
        "event_episode": [{"episode": 10001, "title": "E"}],
        "tutorial": [{"id": 1, "desc": "tap"}],
        "shop": [{"id": 1, "price": 0.99}]}})");
    ASSERT_TRUE(reply);
    t->SetTable(reply);
    // Episodes 1 and 10001 arrive in separate lists but end up in the same map.
    EXPECT_EQ(t->m_dicTableEpisode.size(), 2u);
    EXPECT_FLOAT_EQ(t->m_listShop.at(0).price, 0.99f);
    for (const char* f : {"EpisodeData.txt", "EventEpisodeData.txt", "Tutorial.txt", "Shop.txt"})
        EXPECT_TRUE(w.CacheExists(f)) << f;
    // Reading the file back shows that it holds the event row alone, although the map in memory
    // has both kinds merged.
    auto rows =
        ParseRows<PacketDataSpecEpisode>(LocalDataManager::GetFileContents("EventEpisodeData.txt", true));
    ASSERT_TRUE(rows && rows->size() == 1);
    EXPECT_EQ(rows->at(0).title, "E");

    // One member of the wrong kind refuses the whole reply, so no half-read table gets as far as
    // SetTable.
    EXPECT_FALSE(ParseResPacketLoadGameTable(R"({"data": {"episode": [{"episode": [1]}]}})"));
    EXPECT_FALSE(ParseResPacketLoadGameTable("not json"));
}

// Two zero bounds mean no limit. Otherwise both ends are included: with 3 and 5, episodes 3, 4 and
// 5 pass, while 2 and 6 do not.
TEST(ServerDataTable, CrossPromotionBounds) {
    TableTestWorld w(false);
    auto* t = ServerDataTable::Instance();
    auto* player = PlayerDataManager::Instance();
    for (int ep = 1; ep <= 7; ++ep) {
        player->CurrentEpisodeNo = ep;
        t->QelCrossPromotionStartEpisode = 0;
        t->QelCrossPromotionEndEpisode = 0;
        EXPECT_TRUE(t->IsEnableQelCrossPromotion()) << ep;
        t->QelCrossPromotionStartEpisode = 3;
        t->QelCrossPromotionEndEpisode = 5;
        EXPECT_EQ(t->IsEnableQelCrossPromotion(), ep >= 3 && ep <= 5) << ep;
    }
}

// The second number of a row is the group asked for and the fifth its rate. Draws put the row
// back, so three draws from group 1, which has a single row, give that row three times. In group 3
// the rates 1 and 3 give the row with index 5 a share of 3/4.
TEST(ServerDataTable, RandomFinaleDrawsByRate) {
    TableTestWorld w(false);
    auto* t = ServerDataTable::Instance();
    t->m_listFinale = {{1, 1, 1, 1, 5, 10},
                       {2, 2, 27, 1, 0, 1},
                       {3, 2, 30, 1, 0, 1},
                       {4, 3, 1, 1, 1, 1},
                       {5, 3, 27, 1, 3, 1}};
    auto three = t->GetRandomFinaleItem(1, 3);
    ASSERT_EQ(three.size(), 3u);
    for (auto& r : three) EXPECT_EQ(r.index, 1);
    EXPECT_TRUE(t->GetRandomFinaleItem(2, 3).empty()) << "rates summing to 0 give nothing";
    EXPECT_TRUE(t->GetRandomFinaleItem(9, 3).empty());
    // Indexed by row index, so slot 0 stays unused. With 4000 draws the standard deviation of the
    // share is about 0.007, so a tolerance of 0.04 leaves chance failures very unlikely.
    int counts[6] = {};
    for (auto& r : t->GetRandomFinaleItem(3, 4000)) ++counts[r.index];
    EXPECT_NEAR(counts[5] / 4000.0, 0.75, 0.04);
    EXPECT_EQ(counts[4] + counts[5], 4000);
}

// For id 1 exactly one of the two flags finds the row, depending on whether it names the country;
// an empty code counts as named. The preference is read at each call, so changing it needs no new
// load.
TEST(ServerDataTable, AdsRowMatchesTheCountryWithoutCase) {
    TableTestWorld w;
    auto* t = ServerDataTable::Instance();
    t->LoadTableFromLocalFile();
    struct Case {
        const char* country;
        bool containFound;
    } cases[] = {{"US", true}, {"kr", true}, {"De", false}, {"", true}, {"FR", false}};
    for (const auto& c : cases) {
        w.world().Prefs().SetString("CountryCode", c.country);
        EXPECT_EQ(t->GetAdsDataFirstOrNull(1, true) != nullptr, c.containFound) << c.country;
        EXPECT_EQ(t->GetAdsDataFirstOrNull(1, false) != nullptr, !c.containFound) << c.country;
        if (auto* row = t->GetAdsDataFirstOrNull(1, true)) {
            EXPECT_EQ(row->type, 1) << "first row of the id only";
        }
    }
    // Here neither flag finds a row, so a null result does not by itself mean that the other flag
    // would succeed.
    EXPECT_EQ(t->GetAdsDataFirstOrNull(2, true), nullptr);
    EXPECT_EQ(t->GetAdsDataFirstOrNull(2, false), nullptr);
}

TEST(ServerDataTable, DynamicBalancingReadsTheSheetRowOfTheLevel) {
    TableTestWorld w;
    // Both counts lie beyond the width of a sheet row and are held at its last position: 12 reads
    // position 9 and 15 reads position 10.
    w.world().Prefs().SetInt("DynamicBalancingWinningStreakCount", 12);
    w.world().Prefs().SetInt("DynamicBalancingTryCount", 15);
    auto* t = ServerDataTable::Instance();
    t->LoadDynamicBalancingData();
    EXPECT_EQ(t->GetDynamicBalancingDecreaseMoveCount(1), 9) << "row 0, position 9";
    EXPECT_EQ(t->GetDynamicBalancingDecreaseMoveCount(21), 3) << "row 1, position 9";
    EXPECT_EQ(t->GetDynamicBalancingIncreaseMoveCount(500), 110) << "row 10, position 10";
    EXPECT_EQ(t->GetDynamicBalancingIncreaseMoveCount(40), 20) << "row 1, position 10";

    struct Row {
        int level, row;
    } rows[] = {{1, 0}, {20, 0}, {21, 1}, {40, 1}, {200, 9}, {201, 10}, {5000, 10}, {0, 0}};
    // The results fit (level - 1) / 20 held at 10: level 200 gives 199 / 20 = 9, level 201 gives
    // 10, and 5000 stays at 10. Level 0 gives row 0 and not a negative index.
    for (auto r : rows) EXPECT_EQ(ServerDataTable::DynamicBalancingRowIndex(r.level), r.row) << r.level;

    // A win and a further try exclude each other: raising one count sets the other to 0, and both
    // are written to the preferences at once.
    t->IncreaseDynamicBalancingWinningStreakCount();
    EXPECT_EQ(t->DynamicBalancingWinningStreakCount, 13);
    EXPECT_EQ(t->DynamicBalancingTryCount, 0);
    EXPECT_EQ(t->GetDynamicBalancingIncreaseMoveCount(1), 0);
    t->IncreaseDynamicBalancingTryCount();
    EXPECT_EQ(t->DynamicBalancingWinningStreakCount, 0);
    EXPECT_EQ(t->GetDynamicBalancingDecreaseMoveCount(1), 0) << "no streak";
    EXPECT_EQ(w.world().Prefs().GetInt("DynamicBalancingTryCount"), 1);
    EXPECT_EQ(w.world().Prefs().GetInt("DynamicBalancingWinningStreakCount"), 0);

    // A sheet shorter than the lookups expect reads 0 instead of failing.
    w.resources().Set("Table/DynamicBalance_Try", "step,array\n0,\"1,2\"\n");
    t->LoadDynamicBalancingData();
    // The try count is now 1, so level 1 reads position 1 of "1,2", which is 2. Level 500 asks for
    // row 10, which this sheet lacks, and gets 0.
    EXPECT_EQ(t->GetDynamicBalancingIncreaseMoveCount(1), 2);
    EXPECT_EQ(t->GetDynamicBalancingIncreaseMoveCount(500), 0);
}

// Pairs are split at the bar, then item and amount at the given separator. A part that is not
// exactly two numbers is skipped and the rest still counts: "1:2:3|4:5" gives only 4 and 5. Text
// written with another separator gives no items, and a bare "0" means no reward.
TEST(RewardList, ParsesPairsWithTheTableSeparator) {
    struct Case {
        const char* text;
        char sep;
        std::vector<RewardListItem> items;
    } cases[] = {
        {"0", ':', {}},
        {"", ':', {}},
        {RewardList::kEpisodeReward, RewardList::kEpisodeRewardSeparator, {{1, 10}, {27, 2}, {30, 1}}},
        {"1,30|27,1", RewardList::kMissionSeparator, {{1, 30}, {27, 1}}},
        {"1:30", RewardList::kMissionSeparator, {}},
        {"1:20|x:1|27:|:3|30:2", ':', {{1, 20}, {30, 2}}},
        {"1:2:3|4:5", ':', {{4, 5}}},
        {"00", ':', {}},
        {"1:10|", ':', {{1, 10}}},
    };
    for (const auto& c : cases) EXPECT_EQ(RewardList::Parse(c.text, c.sep), c.items) << c.text;
}

// Numbers and text convert into each other where nothing is lost: "4" and 4.0 read as 4, and 12 as
// "12". Unknown members are ignored and null keeps the default. One bad record refuses the whole
// list, whereas "[]" is a valid empty list.
TEST(PacketDataRows, RecordsReadByMemberName) {
    auto ok = ParseRows<PacketDataAds>(R"([{"id": 3, "country": "US", "clear_count": "4", "extra": [1]},
                                           {"id": 4.0, "country": 12, "used": null}])");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->at(0).clear_count, 4);
    EXPECT_EQ(ok->at(1).id, 4);
    EXPECT_EQ(ok->at(1).country, "12");
    EXPECT_EQ(ok->at(1).used, 0);
    for (const char* bad : {R"([{"id": "x"}])", R"([{"id": 1.5}])", R"([{"id": true}])",
                            R"([{"country": {}}])", R"([{"id": 4294967296}])", R"([3])", R"({})", "", "[{"})
        EXPECT_FALSE(ParseRows<PacketDataAds>(bad)) << bad;
    EXPECT_TRUE(ParseRows<PacketDataAds>("[]"));

    PacketDataLang lang;
    lang.KEY = "K";
    lang.pl = "Tak";
    auto back = ParseRows<PacketDataLang>(RowsToJson(std::vector<PacketDataLang>{lang}).dump());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->at(0).KEY, "K");
    EXPECT_EQ(back->at(0).pl, "Tak");
}

// Wrapping would turn 4294967297, which is 2 to the power 32 plus 1, into a believable id of 1.
// The lowest 32-bit value, -2147483648, is still accepted. 1e39 exceeds the range of a float, and
// the texts "nan" and "inf" are refused although common number parsers read them.
TEST(PacketDataRows, NumbersOutOfRangeAreRefusedNotWrapped) {
    struct Case {
        const char* rows;
        bool ok;
    } ints[] = {
        {R"([{"id": 18446744073709551615}])", false},
        {R"([{"id": 4294967297}])", false},
        {R"([{"id": -2147483649}])", false},
        {R"([{"id": "4294967297"}])", false},
        {R"([{"id": 1e39}])", false},
        {R"([{"id": -2147483648}])", true},
    };
    for (const Case& c : ints) EXPECT_EQ(ParseRows<PacketDataAds>(c.rows).has_value(), c.ok) << c.rows;
    Case floats[] = {
        {R"([{"price": 1e39}])", false},   {R"([{"price": "nan"}])", false},
        {R"([{"price": "inf"}])", false},  {R"([{"price": "-inf"}])", false},
        {R"([{"price": "1e39"}])", false}, {R"([{"price": "0.99"}])", true},
    };
    for (const Case& c : floats) EXPECT_EQ(ParseRows<PacketDataShop>(c.rows).has_value(), c.ok) << c.rows;

    // Single packets follow the same range rules as table rows, while a negative result such as -2
    // is valid.
    for (const char* reply : {R"({"network_result": 4294967297})", R"({"order": 18446744073709551615})",
                              R"({"crypt_fail": 1.5})"})
        EXPECT_FALSE(ParseResPacket<ResPacketBase>(reply)) << reply;
    EXPECT_FALSE(ParseResPacket<ResPacketBuildUpPropData>(R"({"error_code": 4294967297})"));
    auto fine = ParseResPacket<ResPacketBase>(R"({"network_result": -2, "order": 3})");
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->network_result, -2);
}

// Runs on the data folder named by the environment, or on the test data if the variable is unset
// or empty, and is skipped when no option table is there.
TEST(ServerDataTable, LoadsTheShippedTables) {
    const char* env = std::getenv("VREN_DATA");
    std::filesystem::path root = (env && *env) ? env : VREN_TEST_DATA_DIR;
    if (!std::filesystem::exists(root / "Table" / "Option.txt"))
        GTEST_SKIP() << "no shipped tables in " << root;
    vren::test::HeadlessWorld hw;
    // Shipped data comes from the root, while the persistent side is the folder of this test's
    // world.
    auto paths = std::make_shared<engine::Paths>(engine::Paths::ForRoots(root, hw.persistent()));
    hw.world().SetService<engine::Paths>(paths);
    hw.world().SetService<engine::ITextResources>(std::make_shared<engine::FileTextResources>(root));
    // The load overwrites these static limits, so they are saved here and put back at the end for
    // later tests.
    int maxLevel = ServerDataTable::MAX_LEVEL, maxEpisode = ServerDataTable::MAX_EPISODE;
    auto* t = ServerDataTable::Instance();
    t->LoadTableFromLocalFile();
    EXPECT_FALSE(t->m_dicTableOption.empty()) << "the shipped option table deciphers with the deployment key";
    EXPECT_FALSE(t->m_dicTableEpisode.empty());
    EXPECT_GT(ServerDataTable::MAX_LEVEL, 0);
    EXPECT_GE(ServerDataTable::MAX_EPISODE, ServerDataTable::MAX_LOCAL_EPISODE);
    EXPECT_FALSE(LocalizingStringManager::Instance()->dicStringByKey.empty()) << "the text sheet reads";

    t->LoadDynamicBalancingData();
    // Eleven rows match the row indices 0 to 10, and widths of 10 and 11 match the last positions
    // 9 and 10 used for streaks and tries. The row count is asserted first because the loop
    // indexes by it.
    ASSERT_EQ(t->dynamicBalancingDataSuccess->dataArray.size(), 11u);
    ASSERT_EQ(t->dynamicBalancingDataTry->dataArray.size(), 11u);
    for (int r = 0; r < 11; ++r) {
        EXPECT_EQ(t->dynamicBalancingDataSuccess->dataArray[r].array.size(), 10u) << r;
        EXPECT_EQ(t->dynamicBalancingDataTry->dataArray[r].array.size(), 11u) << r;
    }
    ServerDataTable::MAX_LEVEL = maxLevel;
    ServerDataTable::MAX_EPISODE = maxEpisode;
}

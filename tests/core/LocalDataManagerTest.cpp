/*
 * Runs table files and their version list through a cache folder, then drives the compare and
 * download steps built on them. The first tests read and write single tables with GetFileContents
 * and SaveFile, where an enciphered cache file takes precedence over a built-in resource. The
 * GameDataLoadManager tests pass hand-made replies straight to the two WaitNetwork handlers: the
 * first compares versions, the second stores the downloaded tables. What links these steps is
 * shared state: the static IsDone flag, tableVersionData, TableVersion.txt and the table files.
 * Several tests therefore set IsDone by hand just before the step they check.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/GameConfigValue.h"
#include "core/GameDataLoadManager.h"
#include "core/LocalDataManager.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "core/ServerDataTable.h"
#include "engine/Preferences.h"
#include "tests/core/TableTestWorld.h"

using Source = LocalDataManager::Source;
using vren::test::TableTestWorld;

namespace {

// The value 60 differs from the 70 that the cache test writes, so the returned text alone tells
// which source was read.
const char* kOptionJson = R"([{"option_id":"MAX_LEVEL","option_value":"60"}])";

// Numbers the rows from 1 in argument order: {{"option", 3}, {"episode", 2}} becomes {1, option,
// 3} and {2, episode, 2}. An empty argument still gives a reply whose data and list are present,
// which differs from a default ResPacketCheckTableVersion with no data at all.
ResPacketCheckTableVersion Versions(std::vector<std::pair<std::string, int>> entries) {
    ResPacketCheckTableVersion r;
    r.data.emplace();
    r.data->spec_data_version.emplace();
    int seq = 1;
    for (auto& [name, version] : entries) r.data->spec_data_version->push_back({seq++, name, version});
    return r;
}

}  // namespace

TEST(LocalDataManager, WithoutATableFolderEveryTableComesFromItsResource) {
    TableTestWorld w;
    w.SetTable("Option", kOptionJson);
    Source src;
    EXPECT_EQ(LocalDataManager::GetFileContents("Option.txt", false, &src), kOptionJson);
    EXPECT_EQ(src, Source::Resource);
    // With true as the second argument the lookup stops at cache files, so a table that the
    // resource could serve still comes back empty, with Source::None.
    EXPECT_EQ(LocalDataManager::GetFileContents("Option.txt", true, &src), "");
    EXPECT_EQ(src, Source::None);
    EXPECT_EQ(LocalDataManager::GetFileContents("Missing.txt", false), "");
    // An empty name gives the path of the cache folder itself, so this shows that reading creates
    // nothing on disk.
    EXPECT_FALSE(std::filesystem::exists(w.CacheFile("")));
}

TEST(LocalDataManager, ACacheFileWinsOverTheResource) {
    TableTestWorld w;
    w.SetTable("Option", kOptionJson);
    w.WriteCacheTable("Option.txt", R"([{"option_id":"MAX_LEVEL","option_value":"70"}])");
    Source src;
    EXPECT_EQ(LocalDataManager::GetFileContents("Option.txt", true, &src),
              R"([{"option_id":"MAX_LEVEL","option_value":"70"}])");
    EXPECT_EQ(src, Source::CacheFile);
    // A trailing line break after the one line of Base64 is tolerated.
    w.WriteCacheRaw("Option.txt",
                    *tavimor::DataEncryption::EncryptString("[]", vren::test::kTestTableKey) + "\n");
    EXPECT_EQ(LocalDataManager::GetFileContents("Option.txt", true), "[]");
}

// A cache file that cannot be deciphered is removed during the same call that falls back to the
// resource. The second read then finds no file and must give the same text.
TEST(LocalDataManager, AWrongCipherFileIsDeletedAndTheResourceUsed) {
    TableTestWorld w;
    w.SetTable("Option", kOptionJson);
    w.WriteCacheRaw("Option.txt", "AAAAAAAAAAAAAAAAAAAAAA==");
    Source src;
    EXPECT_EQ(LocalDataManager::GetFileContents("Option.txt", false, &src), kOptionJson);
    EXPECT_EQ(src, Source::Resource);
    EXPECT_FALSE(w.CacheExists("Option.txt"));
    EXPECT_EQ(LocalDataManager::GetFileContents("Option.txt", false), kOptionJson);
}

// Unlike the undecipherable file above, this one stays on disk after a failed read. The loop reads
// twice because the fallback has to work again while the file is still there; a read limited to
// the cache gives an empty text.
TEST(LocalDataManager, AFileOfLengthFiveIsKeptAndTheResourceUsedEachTime) {
    TableTestWorld w;
    w.SetTable("Option", kOptionJson);
    w.WriteCacheRaw("Option.txt", "abcde");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(LocalDataManager::GetFileContents("Option.txt", false), kOptionJson);
        EXPECT_TRUE(w.CacheExists("Option.txt"));
    }
    EXPECT_EQ(LocalDataManager::GetFileContents("Option.txt", true), "");
}

TEST(LocalDataManager, SaveFileWritesAWholeEncipheredFile) {
    TableTestWorld w(false);
    LocalDataManager::SaveFile(false, "Shop.txt", R"([{"id":1}])");
    ASSERT_TRUE(w.CacheExists("Shop.txt"));
    // The text is first written under this temporary name, so a leftover would mean the last step
    // of the save did not take place.
    EXPECT_FALSE(w.CacheExists("Shop.txt.tmp"));
    auto raw = engine::ReadWholeFile(w.CacheFile("Shop.txt"));
    EXPECT_EQ(tavimor::DataEncryption::DecryptString(*raw), R"([{"id":1}])");
    // Saving under an existing name must replace the old content, not fail or append to it.
    LocalDataManager::SaveFile(false, "Shop.txt", R"([{"id":2}])");
    EXPECT_EQ(LocalDataManager::GetFileContents("Shop.txt", true), R"([{"id":2}])");

    // Three saves that must write nothing: an empty text, an empty file name, and a name that
    // climbs out of the cache folder. The last would land directly in the persistent folder, which
    // is why the check looks there.
    LocalDataManager::SaveFile(false, "Item.txt", "");
    LocalDataManager::SaveFile(false, "", "[]");
    LocalDataManager::SaveFile(false, "../escape.txt", "[]");
    EXPECT_FALSE(w.CacheExists("Item.txt"));
    EXPECT_FALSE(std::filesystem::exists(w.hw().persistent() / "escape.txt"));
}

TEST(LocalDataManager, TableVersionRoundTripsWithoutTheRawReply) {
    TableTestWorld w(false);
    EXPECT_FALSE(LocalDataManager::GetTableVersion());
    auto v = Versions({{"option", 3}, {"episode", 2}});
    // A marker in the raw text makes it visible whether saving keeps it; it has to come back
    // empty.
    v.originalJson = "{raw}";
    LocalDataManager::SaveTableVersion(v);
    auto back = LocalDataManager::GetTableVersion();
    ASSERT_TRUE(back && back->data && back->data->spec_data_version);
    ASSERT_EQ(back->data->spec_data_version->size(), 2u);
    EXPECT_EQ((*back->data->spec_data_version)[1].table_name, "episode");
    EXPECT_EQ((*back->data->spec_data_version)[1].table_version, 2);
    EXPECT_EQ(back->originalJson, "");

    // The file from the first half must go, or its presence would hide whether the next two saves
    // wrote anything. One has an empty list, the other no data, and both must leave the disk
    // alone.
    std::filesystem::remove(w.CacheFile("TableVersion.txt"));
    LocalDataManager::SaveTableVersion(Versions({}));
    LocalDataManager::SaveTableVersion(ResPacketCheckTableVersion{});
    EXPECT_FALSE(w.CacheExists("TableVersion.txt"));
}

TEST(LocalDataManager, FileNameHelpers) {
    // A name without an extension gives an empty text, not the name unchanged. A folder in front
    // is kept.
    EXPECT_EQ(LocalDataManager::RemoveFileNameExtension("Ads"), "");
    EXPECT_EQ(LocalDataManager::RemoveFileNameExtension("Table/Ads.txt"), "Table/Ads");
    EXPECT_EQ(LocalDataManager::RemoveFileNameExtension("A.txt"), "A");

    TableTestWorld w(false);
    // The argument is a table name, which is mapped to a file name: game_map is looked up as
    // MapData.txt. Passing the file name itself finds nothing, and TableVersion is not accepted as
    // a table even when its file exists.
    EXPECT_FALSE(LocalDataManager::ExistLocalTableFile("game_map"));
    w.WriteCacheRaw("MapData.txt", "x");
    EXPECT_TRUE(LocalDataManager::ExistLocalTableFile("game_map"));
    w.WriteCacheRaw("TableVersion.txt", "x");
    EXPECT_FALSE(LocalDataManager::ExistLocalTableFile("TableVersion"));
    EXPECT_FALSE(LocalDataManager::ExistLocalTableFile("MapData.txt"));
}

// A table counts as current when its file exists and the local version is equal to or above the
// server's. With server version 3, local 4 is left alone while local 2, a missing file or a
// missing entry puts the table on the list. The last argument skips this test and lists the table
// in each case.
TEST(GameDataLoadManager, VersionCompareListsTheTablesThatAreNotCurrent) {
    TableTestWorld w(false);
    struct Case {
        const char* what;
        int localVersion;  // 0: no local entry
        bool filePresent;
        const char* expected;
    } cases[] = {
        {"same version, file present", 3, true, ""}, {"local newer", 4, true, ""},
        {"local older", 2, true, "option"},          {"file missing", 3, false, "option"},
        {"no local entry", 0, true, "option"},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty folder, otherwise the file written for one case would
        // satisfy the next one that needs it missing.
        std::filesystem::remove_all(w.CacheFile(""));
        // The content is no valid table, and need not be: the compare looks at whether the file
        // exists.
        if (c.filePresent) w.WriteCacheRaw("Option.txt", "x");
        std::optional<ResPacketCheckTableVersion> local;
        if (c.localVersion) local = Versions({{"option", c.localVersion}});
        EXPECT_EQ(GameDataLoadManager::CollectChangedTables(local, Versions({{"option", 3}}), false),
                  c.expected)
            << c.what;
        EXPECT_EQ(GameDataLoadManager::CollectChangedTables(local, Versions({{"option", 3}}), true), "option")
            << c.what << " (reload all)";
    }
    // Changed names are joined by commas in the order of the server's list, and the result is what
    // the download request asks for.
    EXPECT_EQ(GameDataLoadManager::CollectChangedTables(std::nullopt,
                                                        Versions({{"option", 1}, {"episode", 1}}), false),
              "option,episode");
}

TEST(GameDataLoadManager, AllCurrentSetsDoneWithoutARequestAndTakesTheMapVersions) {
    TableTestWorld w(false);
    // Both files must exist, because equal versions alone do not make a table current.
    w.WriteCacheRaw("Option.txt", "x");
    w.WriteCacheRaw("MapData.txt", "x");
    LocalDataManager::SaveTableVersion(Versions({{"option", 3}, {"game_map", 9}}));
    GameDataLoadManager::IsDone = false;
    auto* m = GameDataLoadManager::Instance();
    m->WaitNetworkCheckTableVersion(Versions({{"option", 3}, {"game_map", 9}}));
    EXPECT_EQ(GameConfigValue::MapVersion, 9);
    // tableVersionData holds the server's list while a download is pending, so it has to stay
    // empty when there is nothing to load.
    EXPECT_FALSE(m->tableVersionData) << "nothing to fetch";
    EXPECT_TRUE(GameDataLoadManager::IsDone);
    EXPECT_EQ(w.world().Prefs().GetInt("LastVer"), 100000);

    // game_map_b has no local entry, so a second check asks for it and waits for the download.
    GameDataLoadManager::IsDone = false;
    m->WaitNetworkCheckTableVersion(Versions({{"option", 3}, {"game_map_b", 4}}));
    EXPECT_EQ(GameConfigValue::MapVersionB, 4);
    EXPECT_TRUE(m->tableVersionData);
    EXPECT_FALSE(GameDataLoadManager::IsDone);

    GameDataLoadManager::IsDone = false;
    m->WaitNetworkCheckTableVersion(std::nullopt);
    EXPECT_TRUE(GameDataLoadManager::IsDone) << "no reply counts as no change";
}

// Follows one download through all its effects: live values, player progress, cache files and
// version list. The player has cleared the old last level, 40, and the new table raises the
// maximum to 80, so the cleared flag must drop and the level move on to 41, in memory and in the
// saved LocalGid.
TEST(GameDataLoadManager, AppliedDownloadRewritesTheCacheAndReopensTheNextLevel) {
    TableTestWorld w(false);
    auto* player = PlayerDataManager::Instance();
    player->AllLevelCleared = true;
    player->CurrentLevelNo = 40;
    auto* m = GameDataLoadManager::Instance();
    // Takes the place of WaitNetworkCheckTableVersion, which would have stored the list that the
    // handler now uses for the saved versions.
    m->tableVersionData = Versions({{"option", 5}});
    auto reply = ParseResPacketLoadGameTable(R"({"data": {
        "option": [{"option_id": "MAX_LEVEL", "option_value": "80"}],
        "item": [{"name": "hammer", "item_type": 30, "unlock": 7, "unlock_type": 2}],
        "shop": []}})");
    ASSERT_TRUE(reply);
    m->WaitNetworkLoadSpecCommonTable(reply);

    EXPECT_EQ(ServerDataTable::MAX_LEVEL, 80);
    EXPECT_FALSE(player->AllLevelCleared);
    EXPECT_EQ(player->CurrentLevelNo, 41);
    EXPECT_EQ(w.world().Prefs().GetInt("LocalGid"), 41);
    EXPECT_TRUE(GameDataLoadManager::IsDone);
    EXPECT_TRUE(w.CacheExists("Option.txt"));
    EXPECT_TRUE(w.CacheExists("Item.txt"));
    EXPECT_FALSE(w.CacheExists("Shop.txt")) << "an empty table is not written";
    ASSERT_TRUE(LocalDataManager::GetTableVersion());

    // The written files are what the next start reads.
    auto* fresh = w.world().CreateGameObject("fresh")->AddComponent<ServerDataTable>();
    // MAX_LEVEL is static and already 80 from the download. Setting it back to 40 makes the later
    // 80 evidence that the Option file was read.
    ServerDataTable::MAX_LEVEL = 40;
    fresh->LoadTableFromLocalFile();
    EXPECT_EQ(ServerDataTable::MAX_LEVEL, 80);
    ASSERT_NE(fresh->GetDataUnlockItem(7), nullptr);
}

TEST(GameDataLoadManager, RefreshNoticeWaitsForDoneAndStaysOutsideTheLobby) {
    TableTestWorld w(false);
    auto* player = PlayerDataManager::Instance();
    w.hw().Step();  // the store's start hook loads the saved state before the test sets it
    player->AllClearedEpisode = true;
    player->AllLevelCleared = true;
    // Episode 1 of 3 leaves a next episode to open, which the refresh needs in order to have
    // something to change.
    player->CurrentEpisodeNo = 1;
    ServerDataTable::MAX_EPISODE = 3;
    auto* m = GameDataLoadManager::Instance();
    GameDataLoadManager::IsDone = true;
    // Clears IsDone itself and then waits across frames for it to turn true, so the test has to
    // raise the flag after this call, not before.
    m->RefreshCheckData();
    EXPECT_FALSE(GameDataLoadManager::IsDone);
    w.hw().Step(3);
    EXPECT_TRUE(player->AllLevelCleared) << "still waiting";
    GameDataLoadManager::IsDone = true;
    w.hw().Step(3);
    EXPECT_TRUE(player->AllLevelCleared) << "not in the lobby";

    SceneControlManager::Instance()->CurrentSceneType = SceneType::Lobby;
    // A new call starts a new wait, this time with the lobby as current scene, so the cleared flag
    // is dropped once IsDone is set.
    m->RefreshCheckData();
    GameDataLoadManager::IsDone = true;
    w.hw().Step(3);
    EXPECT_FALSE(player->AllLevelCleared);
    EXPECT_TRUE(w.world().Prefs().GetFlag("AllClearedEpisode"));
}

TEST(GameDataLoadManager, ATableWhoseWriteFailedIsNotMarkedCurrent) {
    TableTestWorld w(false);
    w.WriteCacheTable("Shop.txt", R"([{"id": 1, "price": 1.5}])");
    // Local versions start below the server's for both tables: option 4 against 5, shop 1 against
    // 2. The server also lists item, for which there is no local entry.
    LocalDataManager::SaveTableVersion(Versions({{"option", 4}, {"shop", 1}}));
    // The write goes through Shop.txt.tmp; a folder in its place makes it fail with the old file still there.
    std::filesystem::create_directories(w.CacheFile("Shop.txt.tmp"));
    auto* m = GameDataLoadManager::Instance();
    ResPacketCheckTableVersion server = Versions({{"option", 5}, {"shop", 2}, {"item", 3}});
    m->tableVersionData = server;
    // The reply leaves out item, so one run covers a table that is written, one whose write fails
    // and one that did not arrive.
    auto reply = ParseResPacketLoadGameTable(R"({"data": {
        "option": [{"option_id": "MAX_LEVEL", "option_value": "70"}],
        "shop": [{"id": 1, "price": 2.5}]}})");
    ASSERT_TRUE(reply);
    m->WaitNetworkLoadSpecCommonTable(reply);

    EXPECT_TRUE(w.CacheExists("Shop.txt")) << "the old file is kept whole";
    auto saved = LocalDataManager::GetTableVersion();
    ASSERT_TRUE(saved && saved->data && saved->data->spec_data_version);
    std::map<std::string, int> versions;
    for (auto& e : *saved->data->spec_data_version) versions[e.table_name] = e.table_version;
    // Traced: option was written and moves from 4 to 5, shop failed and stays at 1, item gets no
    // entry. Recording version 2 for shop would make the old file look current, and the new prices
    // would not be asked for again.
    EXPECT_EQ(versions, (std::map<std::string, int>{{"option", 5}, {"shop", 1}}))
        << "written: the server's version; not written: the old one, or none";
    EXPECT_EQ(GameDataLoadManager::CollectChangedTables(saved, server, false), "shop,item")
        << "the next compare asks for them again";
}

/*
 * Drives the boot from its first frame to the request for the Lobby and checks what it sent,
 * stored and loaded on the way. The session and version tables call the deciding functions
 * directly. The other boot tests seed the preferences and the bundle script of a BootTestWorld,
 * start the boot, step frames until the Lobby is requested, and then read the managers, the
 * script's records and the analytics events. Seeding comes before the start because the boot acts
 * on what it finds stored. Tests with rows build a fresh world for each row, so no progress
 * carries over.
 */
#include <gtest/gtest.h>

#include "core/ConfigJson.h"
#include "core/Utils.h"
#include "engine/Analytics.h"
#include "engine/Preferences.h"
#include "engine/TextResources.h"
#include "liveops/AppEventManager.h"
#include "tests/core/BootTestWorld.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

using vren::test::BootTestWorld;
using BE = SceneFirstLoad::BootEvent;
using As = SceneFirstLoad::SessionStartedAs;
using QelBuildUp::BuildUpManager;

namespace {

// A fixed moment makes the ages in the session table exact, so the boundary at 10 minutes can be
// tested.
const engine::DateTime kNow(2026, 3, 10, 12, 0, 0, 0, engine::DateTimeKind::Local);

// A negative age gives a time in the future: Ago(-2) is 12:02.
std::string Ago(double minutes) {
    return kNow.AddMinutes(-minutes).ToText();
}

// Opens a real package from the shipped files, which the tests also use as the answer to a
// download request.
std::shared_ptr<engine::ContentPackage> ShippedPackage(const std::string& name) {
    return engine::ContentPackage::OpenFile(std::filesystem::path(VREN_TEST_DATA_DIR) / "StreamingAssets" /
                                            "Desktop" / name);
}

}  // namespace

// The last argument, 10, is the number of minutes within which a session carries on; then there is
// no event and the result is nullopt. A readable end time decides before the start time does: an
// end 5 minutes ago gives no event although the start lies 600 minutes back.
TEST(BootSessionTable, ChoosesTheSessionStartEvent) {
    using Start = SceneFirstLoad::SessionStart;
    struct Row {
        const char* what;
        bool firstInstall;
        std::string end, start;
        std::optional<Start> want;
    };
    // Hours are cut off, not rounded: 210 minutes give 3, and 25 * 60 + 59 minutes give 25.
    // Exactly 10 minutes already starts a new session, with 0 hours. Negative hours are markers:
    // -1 for a first install, -100 when no time can be read, -101 when the end lies in the future.
    const std::vector<Row> rows = {
        {"first install wins over any text", true, Ago(600), Ago(600), Start{-1, As::First_Launch}},
        {"no texts at all", false, "", "", Start{-100, As::Relaunched}},
        {"no end, start 3 h 30 ago", false, "", Ago(210), Start{3, As::Relaunched}},
        {"no end, start 9 min ago", false, "", Ago(9), std::nullopt},
        {"no end, start exactly 10 min ago", false, "", Ago(10), Start{0, As::Relaunched}},
        {"end 2 min in the future (clock turned back)", false, Ago(-2), "", Start{-101, As::Relaunched}},
        {"end 30 s in the future truncates to 0 minutes", false, Ago(-0.5), "", std::nullopt},
        {"end 5 min ago", false, Ago(5), Ago(600), std::nullopt},
        {"end 25 h ago", false, Ago(25 * 60 + 59), Ago(2000), Start{25, As::Relaunched}},
        {"unreadable end falls back to the start text", false, "not a date", Ago(120),
         Start{2, As::Relaunched}},
        {"unreadable texts count as absent", false, "garbage", "garbage", Start{-100, As::Relaunched}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(SceneFirstLoad::ChooseSessionStart(r.firstInstall, r.end, r.start, kNow, 10), r.want)
            << r.what;
}

TEST(BootVersion, ParsesTheAppVersion) {
    struct Row {
        std::string json;
        std::string version, content;
        int number, code;
    };
    // The number is major * 100000 + minor * 100 + patch, so 2.10.7 gives 200000 + 1000 + 7 =
    // 201007; the code keeps the major part alone, 200000. A part counts by its leading digits, so
    // "3-beta" is 3, while "x", a missing part or one too large for an int is 0. If AppVersion is
    // absent or not a string, the default 1.0.0 stays, and derived values given in the text are
    // ignored.
    const std::vector<Row> rows = {
        {R"({"AppVersion":"2.10.7"})", "2.10.7", "2.10", 201007, 200000},
        {R"({"AppVersion":"1.2.3"})", "1.2.3", "1.2", 100203, 100000},
        {R"({"AppVersion":"3"})", "3", "3.0", 300000, 300000},
        {R"({"AppVersion":"1.4"})", "1.4", "1.4", 100400, 100000},
        {R"({"AppVersion":"1.x.3"})", "1.x.3", "1.0", 100003, 100000},
        {R"({"AppVersion":"1.2.3-beta"})", "1.2.3-beta", "1.2", 100203, 100000},
        {R"({"AppVersion":""})", "", "0.0", 0, 0},
        {R"({"AppVersion":"99999999999.1.1"})", "99999999999.1.1", "0.1", 101, 0},
        {R"({"AppContentVersion":"9.9","AppVersionNumber":5})", "1.0.0", "1.0", 100000, 100000},
        {R"({"AppVersion":7})", "1.0.0", "1.0", 100000, 100000},
    };
    for (const auto& r : rows) {
        auto c = ConfigJson::FromText(r.json);
        ASSERT_TRUE(c) << r.json;
        EXPECT_EQ(c->AppVersion, r.version) << r.json;
        EXPECT_EQ(c->AppContentVersion, r.content) << r.json;
        EXPECT_EQ(c->AppVersionNumber, r.number) << r.json;
        EXPECT_EQ(c->AppVersionCode, r.code) << r.json;
    }
    // Text that does not parse, or whose root is not an object, gives no configuration at all,
    // unlike an object without a usable version, which gives the default.
    EXPECT_FALSE(ConfigJson::FromText("{not json"));
    EXPECT_FALSE(ConfigJson::FromText(R"(["1.2.3"])"));
}

TEST(BootVersion, LoadsTheShippedConfigurationAndKeepsTheDefaultWithoutOne) {
    vren::test::HeadlessWorld hw;
    // The configuration is static, so it is reset before each part; otherwise a value from an
    // earlier load could pass for the one under test.
    GlobalSetting::ConfigData = ConfigJson{};
    GlobalSetting::LoadConfigData();
    auto shipped = engine::ParseJson(
        *engine::ReadWholeFile(std::filesystem::path(VREN_TEST_DATA_DIR) / "config.json.android"));
    ASSERT_TRUE(shipped);
    EXPECT_EQ(GlobalSetting::ConfigData.AppVersion, (*shipped)["AppVersion"].get<std::string>());
    EXPECT_GE(GlobalSetting::ConfigData.AppVersionNumber, 100000);

    // Swapping in an empty text store makes the configuration file absent for the rest of the
    // test. An absent file and a broken one both have to leave the default in place.
    auto empty = std::make_shared<engine::MemoryTextResources>();
    hw.world().SetService<engine::ITextResources>(empty);
    GlobalSetting::ConfigData = ConfigJson{};
    GlobalSetting::LoadConfigData();
    EXPECT_EQ(GlobalSetting::ConfigData.AppVersion, "1.0.0");
    EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 100000);
    empty->Set("config.json.android", "{broken");
    GlobalSetting::LoadConfigData();
    EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 100000);
    // Puts the static back so that later tests start from the default.
    GlobalSetting::ConfigData = ConfigJson{};
}

TEST(BootSequence, FirstRunLoadsEpisodeOneFromTheShippedFilesAndAsksForTheLobby) {
    BootTestWorld bw;
    // The stored type is "b" before the boot and "a" after it, as checked below, while the package
    // loaded is still the -b one.
    bw.prefs().SetString(PlayerDataManager::KEY_USER_TYPE, "b");
    ASSERT_TRUE(bw.RunBoot());

    ASSERT_TRUE(BuildUpManager::cachedAssetbundle);
    EXPECT_EQ(BuildUpManager::cachedAssetbundle->Name(), "ep-001-b");
    EXPECT_TRUE(BuildUpManager::cachedAssetbundle->LoadTemplate("ep-001_b"));
    EXPECT_TRUE(bw.script->requests.empty()) << "a shipped episode never goes to the bundle manager";
    // The bundle manager is made even though a shipped episode sends it no request.
    EXPECT_EQ(bw.script->made, 1);

    auto starts = bw.Events(BE::PlayerSessionStart);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(BootTestWorld::Param<int>(starts[0], "PLAYER_HOURS_SINCE_LAST_SESSION_END"), -1);
    EXPECT_EQ(BootTestWorld::Param<std::string>(starts[0], "SESSION_STARTED_AS"),
              AppEventManager::GetLogTypeString(AppEventManager::NameOf(As::First_Launch)));
    EXPECT_EQ(bw.Events(BE::PlayerADSource).size(), 1u);
    // A first install sends the session start and the source event but no daily status; that one
    // is expected when a returning player comes on a new day.
    EXPECT_TRUE(bw.Events(BE::DailyPlayerStatus).empty());

    EXPECT_EQ(bw.prefs().GetString(PlayerDataManager::KEY_USER_TYPE), "a");
    EXPECT_EQ(bw.prefs().GetInt(SceneFirstLoad::KEY_LAST_LOGIN_TIME),
              Utils::ConvertToTimestamp(bw.world().Clock().LocalNow()));
    EXPECT_FALSE(PlayerDataManager::GetSessionStartDateTimeString().empty());
    auto* table = ServerDataTable::Instance();
    EXPECT_TRUE(table->Is2x2UsedAbled && table->IsEmptySpaceSwapAbled && table->IsSpecialUlvoColorAbled);
    // The boot has only asked for the Lobby at this point. The switch has not happened, so the
    // current scene is still the boot's own.
    EXPECT_EQ(SceneControlManager::Instance()->CurrentSceneType, SceneType::FirstLoad);
}

// The two conditions are independent: yesterday's login makes this a new day, so the daily status
// is sent, while a session that ended 3 minutes ago is still running, so no session start is.
TEST(BootSequence, ReturningPlayerOnANewDayWithinTheSessionTime) {
    BootTestWorld bw;
    auto now = bw.world().Clock().LocalNow();
    bw.prefs().SetString(PlayerDataManager::KEY_LAST_LOGIN_DATE_TIME, now.AddDays(-1).ToText());
    bw.prefs().SetInt(SceneFirstLoad::KEY_LAST_LOGIN_TIME, Utils::ConvertToTimestamp(now.AddDays(-1)));
    bw.prefs().SetString(PlayerDataManager::KEY_SESSION_END_DATE_TIME, now.AddMinutes(-3).ToText());
    ASSERT_TRUE(bw.RunBoot());
    // Guards the setup: a first install sends a session start whatever the stored times say, and
    // the checks below would then test the wrong case.
    ASSERT_FALSE(PlayerDataManager::Instance()->IsFirstAppInstall);
    EXPECT_TRUE(bw.Events(BE::PlayerSessionStart).empty());
    EXPECT_EQ(bw.Events(BE::PlayerADSource).size(), 1u);
    EXPECT_EQ(bw.Events(BE::DailyPlayerStatus).size(), 1u);
}

TEST(BootSequence, WaitsTenSecondsOnlineWhenAllEpisodesWereCleared) {
    // The wait is read from the moment the bundle manager is made, in world time. The last two
    // fields are the all-cleared flag and the episode expected once the boot has finished.
    struct Row {
        bool online, allCleared;
        int maxEpisode;
        double minWait, maxWait;
        bool flagAfter;
        int currentAfter;
    };
    const std::vector<Row> rows = {
        {true, true, 3, 10.0, 10.2, true, 3},  // at the maximum the flag stays
        {false, true, 3, 0.0, 0.1, true, 3},   // offline: no wait
        {true, false, 3, 0.0, 0.1, false, 3},  // nothing cleared: no wait
        {false, true, 4, 0.0, 0.1, false, 4},  // a further episode allowed: advance once
    };
    for (const auto& r : rows) {
        BootTestWorld bw;
        // Lets the row that advances to episode 4 find a package under that name; the content is
        // that of episode 3.
        bw.script->packages["ep-004-b"] = ShippedPackage("ep-003-b");
        if (r.online) bw.SetOnline();
        bw.prefs().SetInt(PlayerDataManager::KEY_CURRENT_EPISODE, 3);
        bw.prefs().SetFlag(PlayerDataManager::KEY_ALL_CLEARED_EPISODE, r.allCleared);
        bw.Boot();
        bw.hw().Step();  // the store's start hook loads the tables (and the option table's maximum)
        // Has to follow the step above, since loading the tables would overwrite it.
        ServerDataTable::MAX_EPISODE = r.maxEpisode;
        ASSERT_TRUE(bw.hw().StepUntil([&] { return bw.LobbyRequested(); }));
        // The recorded time starts at -1, so even a minimum of 0 proves that a manager was made.
        EXPECT_GE(bw.script->madeAtTime, r.minWait) << r.online << r.allCleared << r.maxEpisode;
        EXPECT_LE(bw.script->madeAtTime, r.maxWait) << r.online << r.allCleared << r.maxEpisode;
        auto* store = PlayerDataManager::Instance();
        EXPECT_EQ(store->AllClearedEpisode, r.flagAfter);
        EXPECT_EQ(store->CurrentEpisodeNo, r.currentAfter);
        EXPECT_EQ(store->PlayingEpisodeNo, r.currentAfter);
        EXPECT_EQ(bw.prefs().GetInt(PlayerDataManager::KEY_CURRENT_EPISODE), r.currentAfter);
    }
}

namespace {

// Presses the connection-lost popup's button once it is open; false when no such popup opens.
bool AnswerConnectionLost(BootTestWorld& bw, bool ok) {
    Popup* popup = nullptr;
    // The condition sets `popup` as it polls, so the pointer is valid once the wait succeeds. A
    // popup that is already closed does not count, and after 200 frames the wait gives up.
    bool open = bw.hw().StepUntil(
        [&] {
            auto* top = PopupManager::Instance()->TopPopup();
            popup =
                top && top->popupType == PopupType::PopupConnectionLost && !top->IsClosed() ? top : nullptr;
            return popup != nullptr;
        },
        200);
    if (!open) return false;
    bw.hw().Step(30);  // let the opening animation end
    if (ok)
        popup->OnEventOK();
    else
        popup->OnEventClose();
    return true;
}

}  // namespace

// Each row states which packages can be fetched and which requests, failures and final episode
// must follow. A first failure opens the popup, and either button retries the same episode. After
// a second failure the boot goes one episode back without asking again, and finally to the last
// shipped one, episode 3.
TEST(BootRetryLadder, ClimbsFromThePopupToOneEpisodeBackToTheLastShippedOne) {
    struct Row {
        const char* what;
        int episode;
        std::vector<std::string> available;  // packages the server has
        bool pressOk;
        std::vector<std::string> wantRequests;
        int wantPlaying;
        std::string wantPackage;
        std::vector<std::pair<int, int>> wantFailures;  // (episode, retry count)
    };
    // For episode 6 with nothing available, 6 is requested twice and then 5, which gives the
    // failures (6, 0), (6, 1) and (5, 2): the retry count runs on across the step back. Episode 3
    // is read from the shipped files and so is absent from the requests. From episode 4, one step
    // back is already the shipped episode, so two failures are enough.
    const std::vector<Row> rows = {
        {"episode 4 arrives at once", 4, {"ep-004-b"}, true, {"ep-004-b"}, 4, "ep-004-b", {}},
        {"episode 4 fails twice: the last shipped episode",
         4,
         {},
         true,
         {"ep-004-b", "ep-004-b"},
         3,
         "ep-003-b",
         {{4, 0}, {4, 1}}},
        {"the close button retries too",
         4,
         {},
         false,
         {"ep-004-b", "ep-004-b"},
         3,
         "ep-003-b",
         {{4, 0}, {4, 1}}},
        {"episode 6: one back, then the last shipped",
         6,
         {},
         true,
         {"ep-006-b", "ep-006-b", "ep-005-b"},
         3,
         "ep-003-b",
         {{6, 0}, {6, 1}, {5, 2}}},
        {"episode 6: one back succeeds",
         6,
         {"ep-005-b"},
         true,
         {"ep-006-b", "ep-006-b", "ep-005-b"},
         5,
         "ep-005-b",
         {{6, 0}, {6, 1}}},
    };
    for (const auto& r : rows) {
        BootTestWorld bw;
        // Any valid package stands for a downloaded one.
        for (auto& name : r.available) bw.script->packages[name] = ShippedPackage("ep-002-b");
        bw.prefs().SetInt(PlayerDataManager::KEY_CURRENT_EPISODE, r.episode);
        bw.Boot();
        // The popup appears only after a failure, so a row without failures must not wait for it.
        if (!r.wantFailures.empty()) ASSERT_TRUE(AnswerConnectionLost(bw, r.pressOk)) << r.what;
        ASSERT_TRUE(bw.hw().StepUntil([&] { return bw.LobbyRequested(); })) << r.what;

        EXPECT_EQ(bw.script->requests, r.wantRequests) << r.what;
        auto* store = PlayerDataManager::Instance();
        EXPECT_EQ(store->PlayingEpisodeNo, r.wantPlaying) << r.what;
        EXPECT_EQ(store->CurrentEpisodeNo, r.episode) << r.what << ": only the playing episode steps back";
        EXPECT_EQ(bw.prefs().GetInt(PlayerDataManager::KEY_CURRENT_EPISODE), r.episode) << r.what;
        ASSERT_TRUE(BuildUpManager::cachedAssetbundle) << r.what;
        // The shipped package is opened anew by the boot and can be compared only by name. A
        // fetched one comes from the file of ep-002-b, so the check is that it is the very object
        // the script handed out. The assertion above rules out null, which an unlisted name would
        // otherwise match.
        if (r.wantPackage == "ep-003-b")
            EXPECT_EQ(BuildUpManager::cachedAssetbundle->Name(), "ep-003-b") << r.what;
        else
            EXPECT_EQ(BuildUpManager::cachedAssetbundle, bw.script->packages[r.wantPackage]) << r.what;
        std::vector<std::pair<int, int>> failures;
        for (auto& e : bw.Events(BE::FailedLoadAssetBundle)) {
            std::string ep = BootTestWorld::Param<std::string>(e, "EP_INDEX");
            // Takes the number out of the event's text, so "EP_4" gives 4. Text without the prefix
            // becomes -1, which no row expects.
            failures.emplace_back(ep.rfind("EP_", 0) == 0 ? std::stoi(ep.substr(3)) : -1,
                                  BootTestWorld::Param<int>(e, "RETRY_COUNT"));
        }
        EXPECT_EQ(failures, r.wantFailures) << r.what;
        // Sent once, however many attempts the loading took.
        EXPECT_EQ(bw.Events(BE::PlayerADSource).size(), 1u) << r.what;
    }
}

TEST(BootRetryLadder, ABundleManagerThatNeverInitialisesTimesOutIntoTheLadder) {
    BootTestWorld bw;
    // A negative frame count means the manager never reports itself ready, so the boot can get on
    // only by its timeout.
    bw.script->initFrames = -1;
    bw.prefs().SetInt(PlayerDataManager::KEY_CURRENT_EPISODE, 4);
    bw.Boot();
    // Stops half a second short of the timeout to show that the failure is not reported early.
    bw.hw().StepSeconds(SceneFirstLoad::BundleManagerInitTimeoutSeconds - 0.5);
    EXPECT_TRUE(bw.Events(BE::FailedLoadAssetBundle).empty());
    ASSERT_TRUE(AnswerConnectionLost(bw, true));
    // The retry sets the manager up again; it still never initialises, so the ladder ends on episode 3.
    ASSERT_TRUE(bw.hw().StepUntil([&] { return bw.LobbyRequested(); }, 3000));
    // No request is made because a request has to wait for a ready manager. Both failures come
    // from timeouts, one for each of the two managers made.
    EXPECT_TRUE(bw.script->requests.empty());
    EXPECT_EQ(bw.script->made, 2);
    EXPECT_EQ(bw.Events(BE::FailedLoadAssetBundle).size(), 2u);
    ASSERT_TRUE(BuildUpManager::cachedAssetbundle);
    EXPECT_EQ(BuildUpManager::cachedAssetbundle->Name(), "ep-003-b");
}

TEST(BootSequence, AMissingShippedPackageStillReachesTheLobby) {
    BootTestWorld bw;
    ServerDataTable::MAX_LOCAL_EPISODE = 3;
    bw.prefs().SetInt(PlayerDataManager::KEY_CURRENT_EPISODE, 2);
    bw.Boot();
    // One step loads the tables, so the row changed below exists and is not overwritten before the
    // boot uses it.
    bw.hw().Step();
    // An episode row whose bundle has no shipped file.
    ServerDataTable::Instance()->m_dicTableEpisode[2].episode_bundle_id = 77;
    ASSERT_TRUE(bw.hw().StepUntil([&] { return bw.LobbyRequested(); }));
    // The boot goes on without a package, and a shipped file that cannot be found sends no failure
    // event, unlike a failed download.
    EXPECT_FALSE(BuildUpManager::cachedAssetbundle);
    EXPECT_TRUE(bw.Events(BE::FailedLoadAssetBundle).empty());
}

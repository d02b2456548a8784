/*
 * Checks the parts that report on the running app: the store version check with its update banner,
 * crash reports, the first installed version, analytics start-up, the level test launcher and the
 * build texts. Network traffic goes to a FakeHttpClient registered as a service, so replies are
 * set beforehand and requests are counted afterwards. Components do their work as the headless
 * world is stepped, which is why steps stand between creating an object and checking it. Several
 * classes keep static state that outlives a world, and the tests reset it themselves.
 */
#include <gtest/gtest.h>

#include "core/AnalyticsServiceHandler.h"
#include "core/BuildNumber.h"
#include "core/DeploySettings.h"
#include "core/GameConfigValue.h"
#include "core/GlobalSetting.h"
#include "core/LobbyManager.h"
#include "core/LogReporterToParse.h"
#include "core/MarketVersionChecker.h"
#include "core/PlayerDataManager.h"
#include "core/SceneLevelTestToolStart.h"
#include "engine/Json.h"
#include "engine/http/FakeHttpClient.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/BannerManager.h"
#include "ui/BannerTemplates.h"
#include "ui/BannerUpdateNotification.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

using VS = MarketVersionChecker::VersionState;

TEST(DiagnosticsStoreVersion, ComparesPartByPartMajorFirst) {
    struct Row {
        const char* current;
        const char* store;
        VS want;
    };
    // The first differing part decides: 1.1.9 against 1.2.3 is settled by 1 < 2, and the 9 no
    // longer matters. None stands both for a store version that is lower and for one that can't be
    // compared, so it must not be read as "up to date".
    for (const Row& r : std::vector<Row>{
             {"1.2.3", "1.3.0", VS::OldVersion},
             {"1.2.3", "1.2.3", VS::EqualMarketVersion},
             {"1.2.3", "1.1.9", VS::None},
             {"1.2.3", "2.0.0", VS::OldVersion},
             {"1.9.9", "1.10.0", VS::OldVersion},  // numbers, not texts
             {"2.0.0", "1.9.9", VS::None},
             {"1.2.3", "1.2.4", VS::OldVersion},
             {"1.2.3", "1.2", VS::None},  // fewer than three parts
             {"1.2", "1.3.0", VS::None},
             {"1.2.3", "1.2.x", VS::None},                    // "x" reads as 0, below 3
             {"1.2.3.9", "1.2.3.1", VS::EqualMarketVersion},  // a fourth part is not compared
         })
        EXPECT_EQ(MarketVersionChecker::Compare(r.current, r.store), r.want)
            << r.current << " vs " << r.store;
}

// The UI shell's store check on a boot-like world: the popup layer, the banner manager and its table.
class StoreCheckWorld {
public:
    // Services and banner templates are registered before the objects are created, so that they
    // are there when a component first asks for them. The build scope stays open until the
    // constructor ends and covers all three objects.
    StoreCheckWorld() {
        auto settings = std::make_shared<DeploySettings>();
        settings->Set(MarketVersionChecker::kStoreDetailsUrlKey, "https://store.test/");
        settings->Set(GameConfigValue::kBundleNameKey, "com.example.vren");
        w.SetService<DeploySettings>(settings);
        w.SetService<engine::IHttpClient>(http);
        RegisterBannerTemplates(w);
        engine::World::BuildScope scope(w);
        w.CreateGameObject("PopupManager")->AddComponent<PopupManager>();
        banners = BuildBannerManager(w);
        ui = w.CreateGameObject("UIManager")->AddComponent<UIManager>();
    }
    // ConfigData is static, so a version set by one case would otherwise reach the next test.
    ~StoreCheckWorld() { GlobalSetting::ConfigData = ConfigJson{}; }

    // The fake client is given its reply under this address. The checker has to build the same
    // text from the two settings above, or the reply won't be found.
    static constexpr const char* kPage = "https://store.test/store/apps/details?id=com.example.vren";
    // The order of these members matters: w refers into hw, and http takes the address of w, so
    // each needs the one before it to be initialised.
    vren::test::HeadlessWorld hw;
    engine::World& w = hw.world();
    std::shared_ptr<engine::FakeHttpClient> http = std::make_shared<engine::FakeHttpClient>(&w);
    BannerManager* banners = nullptr;
    UIManager* ui = nullptr;
};

TEST(DiagnosticsStoreVersion, ANewerStoreVersionOpensTheUpdateBanner) {
    struct Case {
        const char* store;
        VS want;
        int banners;
    };
    // The spaces in the first row must be removed before comparing, which leaves 1.3.0. Only a
    // newer store version opens a banner.
    const Case cases[] = {
        {" 1. 3 .0 ", VS::OldVersion, 1}, {"1.2.3", VS::EqualMarketVersion, 0}, {"1.1.9", VS::None, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        StoreCheckWorld s;
        GlobalSetting::ConfigData.AppVersion = "1.2.3";
        // The reply has to be in place before the check starts, because the check sends the
        // request.
        s.http->SetReply(StoreCheckWorld::kPage,
                         engine::FakeHttpReply::Text(std::string("<html>...<div>Current Version</div><span "
                                                                 "class=x><div a=1><span b=2>") +
                                                     c.store + "</span></div>...</html>"));
        s.hw.Step();
        s.ui->UpdateStoreVersionCheck();
        MarketVersionChecker* checker = s.ui->VersionChecker.Get();
        ASSERT_NE(checker, nullptr);
        // The reply arrives over later steps, so this waits for the checker with a limit of 50.
        // The extra step after it lets the UI act on the result before the banner is counted.
        s.hw.StepUntil([&] { return checker->storeVersionReady; }, 50);
        s.hw.Step();
        EXPECT_EQ(checker->CurrentVersionState, c.want);
        EXPECT_EQ(s.banners->OpenedBannerCount, c.banners);
        auto* banner = s.w.FindObjectOfType<BannerUpdateNotification>();
        // The object in the world must agree with the manager's count: present for one banner,
        // absent for none.
        EXPECT_EQ(banner != nullptr, c.banners == 1);
        if (banner) {
            EXPECT_EQ(banner->GetGameObject()->Parent(), PopupManager::Instance()->ParentPopupGroup.Get())
                << "over the popup layer";
        }
    }
}

TEST(DiagnosticsStoreVersion, ReadsTheVersionOnlyFromItsPattern) {
    vren::test::HeadlessWorld hw;
    auto* checker = hw.world().CreateGameObject("Checker")->AddComponent<MarketVersionChecker>();
    EXPECT_EQ(checker->MatchStoreVersion("<div>Current Version</div><span><div><span>2. 0.1</span></div>"),
              std::optional<std::string>("2.0.1"));
    EXPECT_FALSE(checker->MatchStoreVersion("<html>no version here</html>"));
    // 3 MiB of filler on each side of the label, with no version after it. The search must end
    // without a match on a page of this size, where a matcher that recurses for each character
    // could run out of stack.
    std::string big(3u << 20, 'a');
    EXPECT_FALSE(checker->MatchStoreVersion(big + "Current Version</div>" + big));
}

namespace {

// A world with a running crash reporter, fake keys and a selectable base address; an empty address
// leaves reporting off.
struct CrashWorld {
    CrashWorld(const std::string& base) {
        DeploySettings s = DeploySettings::FromText(
            R"({"crash_report_app_id":"APPID-0123456789abcdefghij0123456789abcd",)"
            R"("crash_report_api_key":"APIKEY-0123456789abcdefghij0123456789abc","crash_report_base_url":")" +
            base + "\"}");
        hw.world().SetService<DeploySettings>(std::make_shared<DeploySettings>(s));
        hw.world().SetService<engine::IHttpClient>(http);
        reporter = hw.world().CreateGameObject("LogReport")->AddComponent<LogReporterToParse>();
        hw.Step();
        // These tests log errors on purpose, and the output would clutter the test log.
        engine::Log::SetStderrEnabled(false);
    }
    ~CrashWorld() {
        // The log callback is shared by the whole process. This body runs before the members are
        // destroyed, so no later log line can reach a reporter that is gone.
        engine::Log::SetCallback(nullptr);
        engine::Log::SetStderrEnabled(true);
    }
    vren::test::HeadlessWorld hw;
    std::shared_ptr<engine::FakeHttpClient> http = std::make_shared<engine::FakeHttpClient>(&hw.world());
    LogReporterToParse* reporter = nullptr;
};

}  // namespace

TEST(DiagnosticsCrashReport, TheBodyIsOneAsciiObjectInOrderWithoutTheKeys) {
    CrashWorld cw("https://crash.test");
    auto* r = cw.reporter;
    r->SetUserInfo("42", "Zoë \"the\" player");
    r->logJson.ExceptionLog = "boom with APIKEY-0123456789abcdefghij0123456789abc inside\nat 日本";
    std::string body = r->BuildBody();

    // Read as unsigned, because with a signed char bytes from 0x80 up would be negative and pass
    // the comparison.
    for (unsigned char c : body) EXPECT_LT(c, 0x80) << body;
    EXPECT_EQ(body.find("APIKEY-"), std::string::npos) << body;
    EXPECT_EQ(body.find("APPID-"), std::string::npos) << body;
    auto j = engine::ParseJson(body);
    ASSERT_TRUE(j && j->is_object()) << body;
    std::vector<std::string> keys;
    for (auto it = j->begin(); it != j->end(); ++it) keys.push_back(it.key());
    // Parsed back into a sorted map, so check the written order on the text itself.
    std::vector<std::string> order = {"AppName",      "AppVersion", "CCID", "Device",  "DeviceUniqueKey",
                                      "ExceptionLog", "OS",         "UID",  "UserName"};
    std::size_t at = 0;
    for (const auto& k : order) {
        // Each search starts where the previous key was found, so a key written too early is
        // missed and fails the assertion.
        std::size_t found = body.find("\"" + k + "\":", at);
        ASSERT_NE(found, std::string::npos) << k << " out of order in " << body;
        at = found;
    }
    // One question mark replaces a whole character, not each of its bytes: ë takes two bytes and
    // gives one mark, and the two Japanese characters take six and give two. The quotes come back
    // intact because they were escaped in the body.
    EXPECT_EQ((*j)["UserName"], "Zo? \"the\" player");
    // The key is cut out of the message and nothing takes its place, so the spaces from both sides
    // remain.
    EXPECT_EQ((*j)["ExceptionLog"], "boom with  inside\nat ??");
    EXPECT_EQ((*j)["CCID"], "");
    EXPECT_EQ((*j)["UID"], "42");
}

TEST(DiagnosticsCrashReport, ErrorsPostThrottledWithTheKeysInTheHeadersOnly) {
    // The base address ends in a slash here and has none in the test above; the request must not
    // contain a double slash.
    CrashWorld cw("https://crash.test/");
    const std::string url = "https://crash.test/1/classes/CrashReport";
    engine::Log::Info("not an error");
    EXPECT_EQ(cw.http->CountRequests(url), 0u);
    engine::Log::Error("first failure");
    ASSERT_EQ(cw.http->CountRequests(url), 1u);
    const engine::HttpRequest& req = cw.http->Requests().back();
    // The body is JSON text, so the line break appears as a backslash followed by n.
    EXPECT_NE(req.body.find("Exception first failure\\n"), std::string::npos) << req.body;
    bool hasKeyHeader = false;
    // rfind with position 0 only matches at the start, so this asks whether the value begins with
    // the key's prefix.
    for (auto& [name, value] : req.headers)
        if (name == "X-Parse-REST-API-Key") hasKeyHeader = value.rfind("APIKEY-", 0) == 0;
    EXPECT_TRUE(hasKeyHeader);

    // No time passes in this loop, so all 50 errors fall within the pause after the first report
    // and are dropped, not queued for later.
    for (int i = 0; i < 50; ++i) engine::Log::Error("repeated");
    EXPECT_EQ(cw.http->CountRequests(url), 1u) << "throttled";
    cw.hw.StepSeconds(LogReporterToParse::kMinSecondsBetweenReports + 0.1);
    engine::Log::Error("later");
    EXPECT_EQ(cw.http->CountRequests(url), 2u);
    // Each error now comes after the pause, so only the limit per run can stop it. With the two
    // already sent, 102 reports would go out without that limit.
    for (int i = 0; i < 100; ++i) {
        cw.hw.StepSeconds(LogReporterToParse::kMinSecondsBetweenReports + 0.1);
        engine::Log::Error("again");
    }
    EXPECT_EQ(cw.http->CountRequests(url), static_cast<std::size_t>(LogReporterToParse::kMaxReportsPerRun));
}

TEST(DiagnosticsCrashReport, OffWhileTheAddressSettingIsEmpty) {
    // An empty address turns the reporter off, so an error leads to no request at all.
    CrashWorld cw("");
    EXPECT_FALSE(cw.reporter->Enabled());
    engine::Log::Error("nobody listens");
    EXPECT_TRUE(cw.http->Requests().empty());
}

TEST(DiagnosticsAppInfo, FirstInstalledVersionIsKeptAcrossStarts) {
    vren::test::HeadlessWorld hw;
    GlobalSetting::ConfigData.AppVersion = "1.0.0";
    hw.world().CreateGameObject("LobbyManager")->AddComponent<LobbyManager>();
    hw.Step();
    EXPECT_EQ(hw.prefs().GetString(LobbyManager::KEY_FIRST_INSTALLED_VERSION), "1.0.0");
    GlobalSetting::ConfigData.AppVersion = "1.1.0";
    // A second manager over the same preferences plays the part of a start after an update. It
    // finds a stored version and must leave it alone, although the app version is now 1.1.0.
    hw.world().CreateGameObject("LobbyManager2")->AddComponent<LobbyManager>();
    hw.Step();
    EXPECT_EQ(hw.prefs().GetString(LobbyManager::KEY_FIRST_INSTALLED_VERSION), "1.0.0");
    GlobalSetting::ConfigData = ConfigJson{};
}

TEST(DiagnosticsAppInfo, SecondAnalyticsStartsOnlyWhenItsDependenciesHold) {
    for (bool ok : {true, false}) {
        vren::test::HeadlessWorld hw;
        // Set before the handler exists, since it reads the result during the steps that follow.
        hw.analytics().dependenciesOk = ok;
        auto* h = hw.world().CreateGameObject("A")->AddComponent<AnalyticsServiceHandler>();
        hw.Step(3);
        EXPECT_EQ(h->dependencyStatus, ok);
        EXPECT_EQ(h->serviceInitialized, ok);
        auto& a = hw.analytics();
        EXPECT_EQ(a.Named("login").size(), ok ? 1u : 0u);
        // The remaining values are set during a successful start only, so the failing case ends
        // here.
        if (!ok) continue;
        EXPECT_EQ(a.userProperties["sign_up_method"], "Google");
        EXPECT_EQ(a.userId, PlayerDataManager::GetDeviceID());
        EXPECT_EQ(a.sessionTimeout, 1800);
        EXPECT_TRUE(a.collecting);
    }
}

TEST(DiagnosticsAppInfo, LevelTestLauncherNeedsAnOrderedRangeAndATimeScale) {
    vren::test::HeadlessWorld hw;
    auto* launcher = hw.world().CreateGameObject("Root")->AddComponent<SceneLevelTestToolStart>();
    struct Row {
        const char *start, *end, *scale;
        bool starts;
    };
    // A start needs whole numbers with 1 <= start <= end and a time scale above 0. Equal levels
    // are allowed, as in 3 to 3, and text that isn't a number refuses the start. Each row sets all
    // three inputs, so nothing carries over from the row before.
    for (const Row& r : std::vector<Row>{{"5", "3", "3", false},
                                         {"1", "100", "3", true},
                                         {"3", "3", "0.5", true},
                                         {"0", "3", "1", false},
                                         {"x", "3", "1", false},
                                         {"1", "3", "0", false},
                                         {"1", "3", "fast", false}}) {
        launcher->OnValueChangedInputStartLevel(r.start);
        launcher->OnValueChangedInputEndLevel(r.end);
        launcher->OnValueChangedInputTimeScale(r.scale);
        EXPECT_EQ(launcher->OnPressTestStart(), r.starts) << r.start << ".." << r.end << " x" << r.scale;
    }
    // These are static, so the last row's input would otherwise stay in place for later tests.
    SceneLevelTestToolStart::TestStartLevel = 1;
    SceneLevelTestToolStart::TestEndLevel = 100;
    SceneLevelTestToolStart::TestTimeScale = 3;
}

TEST(DiagnosticsAppInfo, BuildTextsComeFromTheirResourcesWithoutLineBreaks) {
    vren::test::HeadlessWorld hw;
    auto res = std::make_shared<engine::MemoryTextResources>();
    hw.world().SetService<engine::ITextResources>(res);
    // The texts are cached in static state, so values from an earlier test have to go first.
    BuildNumber::Reset();
    EXPECT_EQ(BuildNumber::GetBuildVersion(), "");
    res->Set("buildversion", "57\r\n");
    res->Set("gitlasthash", "abc123def0\n");
    // Only the number is taken from the first line. From the second, the date and time are kept
    // while the offset and weekday are dropped.
    res->Set("revision", "Last Changed Rev: 57\r\nLast Changed Date: 2026-12-26 08:51:12 +0000 (Sat)\n");
    EXPECT_EQ(BuildNumber::GetBuildVersion(), "57") << "an empty read is tried again";
    EXPECT_EQ(BuildNumber::GetGitLashHash(), "abc123def0");
    EXPECT_EQ(BuildNumber::GetSVNRevision(), "57");
    EXPECT_EQ(BuildNumber::GetSVNRevisionDate(), "2026-12-26 08:51:12");
    // A read that found text is kept, unlike the empty one above, so the new 58 is not seen until
    // Reset().
    res->Set("buildversion", "58");
    EXPECT_EQ(BuildNumber::GetBuildVersion(), "57") << "read once per run";
    BuildNumber::Reset();
}

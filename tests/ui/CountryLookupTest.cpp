/*
 * Checks how UIManager finds out and stores the player's country code, and how it matches a code
 * against a list. The fixture wires a real HTTP client to a local server, so a lookup runs through
 * settings, request, worker transfer, reply handling and preferences. World frames and real time
 * must advance together: the transfer needs real time, and its reply is handled as the world
 * steps. Tests then compare the recorded requests, the stored preference and the collected log
 * lines.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/DeploySettings.h"
#include "core/PlayerDataManager.h"
#include "engine/Log.h"
#include "engine/http/CurlHttpClient.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LocalHttpServer.h"
#include "ui/UIManager.h"

namespace {

using vren::test::LocalHttpServer;

constexpr const char* kAccessKey = "AbCdEfGhIjKlMnO";

TEST(ContainsCountryList, Table) {
    struct Case {
        const char* code;
        const char* list;
        bool found;
    };
    // Entries are compared whole and with case, after spaces, tabs and newlines around them are
    // cut off. An empty code matches an empty entry between two commas, as in "US,,JP", but an
    // empty list holds no entry at all.
    const Case cases[] = {
        {"KR", "KR", true},        {"KR", "US,KR,JP", true}, {"KR", " US , KR ,JP", true},
        {"KR", "US,\tKR\n", true}, {"kr", "KR,US", false},   {"KR", "", false},
        {"", "", false},           {"", "US,,JP", true},     {"K", "KR", false},
        {"KR", "KRW,US", false},   {"US", "KR, US", true},   {"JP", "KR,US", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIManager::ContainsCountryList(c.code, c.list), c.found)
            << "'" << c.code << "' in '" << c.list << "'";
}

// The real client against a local server that stands in for the geolocation service.
class CountryLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Started());
        http = std::make_shared<engine::CurlHttpClient>(&w);
        // The client and the settings go in before the UIManager is created and started.
        w.SetService<engine::IHttpClient>(http);
        auto settings = std::make_shared<DeploySettings>();
        settings->Set(UIManager::kCountryLookupBaseUrlKey, server.BaseUrl() + "/");
        settings->Set(UIManager::kCountryLookupAccessKeyKey, kAccessKey);
        w.SetService<DeploySettings>(settings);
        ui = w.CreateGameObject("UIManager")->AddComponent<UIManager>();
        hw.Step();
        // Installed after the first frame, so the collected lines are those of the lookup and not
        // of the start.
        engine::Log::SetCallback(
            [this](engine::LogLevel, std::string_view msg) { logged.emplace_back(msg); });
    }
    // The callback captures the fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override { engine::Log::SetCallback(nullptr); }

    // Starts the lookup and steps (in real time: the transfer runs on a worker) until its reply was handled.
    void RunLookup(std::size_t expectedRequests = 1) {
        ui->CheckCountryCode();
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        // Both conditions are needed: the request count shows that the call reached the server,
        // InFlight that its transfer has ended. With 0 expected requests the loop ends as soon as
        // nothing is in flight. The 8 s limit keeps a lost reply from hanging the test.
        while ((server.CountRequests("/json/") < expectedRequests || http->InFlight() > 0) &&
               std::chrono::steady_clock::now() < until) {
            hw.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // A few more frames let the ended transfer's reply be handled before a test reads the
        // preference.
        hw.Step(3);
    }
    // The default tells a missing key from a stored empty string, which a wrongly accepted empty
    // code would leave.
    std::string Stored() { return hw.prefs().GetString(PlayerDataManager::KEY_COUNTRY_CODE, "<none>"); }

    // Declared first and so destroyed last, after the world and the fixture's hold on the client.
    LocalHttpServer server;
    vren::test::HeadlessWorld hw;
    engine::World& w = hw.world();
    std::shared_ptr<engine::CurlHttpClient> http;
    UIManager* ui = nullptr;
    std::vector<std::string> logged;
};

TEST_F(CountryLookupTest, StoresTheCodeOfAGoodReply) {
    server.SetText("/json/", R"({"status":"success","countryCode":"KR","query":"10.0.0.1"})");
    RunLookup();
    EXPECT_EQ(Stored(), "KR");
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, std::string("/json/?fields=49155&key=") + kAccessKey);
    // The key belongs in the request but must not show up in a log line.
    for (const std::string& line : logged) EXPECT_EQ(line.find(kAccessKey), std::string::npos) << line;
}

TEST_F(CountryLookupTest, FailuresStoreNothingAndTheNextStartAsksAgain) {
    struct Case {
        const char* name;
        int status;
        std::string body;
    };
    // The 500 reply carries a well-formed code, so the status has to be looked at as well as the
    // body. The last body decodes to K, newline, R: short enough in length, but not made of
    // letters alone.
    const std::vector<Case> cases = {
        {"server error", 500, R"({"countryCode":"KR"})"},
        {"not found", 404, ""},
        {"not JSON", 200, "<html>rate limited</html>"},
        {"JSON without the field", 200, R"({"status":"fail","message":"invalid key"})"},
        {"field of the wrong kind", 200, R"({"countryCode":82})"},
        {"an array", 200, R"(["KR"])"},
        {"empty code", 200, R"({"countryCode":""})"},
        {"code too long", 200, R"({"countryCode":"KOREA"})"},
        {"code with markup", 200, R"({"countryCode":"<b>"})"},
        {"code with a newline", 200, "{\"countryCode\":\"K\\nR\"}"},
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetText("/json/", c.body, c.status);
        // The server keeps its records for the whole test, so the expected count is a running
        // total: 1 after the first case, 2 after the second and so on.
        RunLookup(++sent);
        EXPECT_EQ(server.CountRequests("/json/"), sent) << "every start without a code asks again";
        EXPECT_EQ(Stored(), "<none>");
    }
    // A good reply after all the failures shows that they left nothing behind that blocks a later
    // lookup.
    server.SetText("/json/", R"({"countryCode":"JP"})");
    RunLookup(++sent);
    EXPECT_EQ(Stored(), "JP");
}

TEST_F(CountryLookupTest, ANetworkErrorStoresNothing) {
    auto settings = std::make_shared<DeploySettings>();
    settings->Set(UIManager::kCountryLookupBaseUrlKey, "http://127.0.0.1:1");
    w.SetService<DeploySettings>(settings);
    ui->CheckCountryCode();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    hw.Step();
    // Waits on the client alone, as this address is not the local server's and its request count
    // would not move.
    while (http->InFlight() > 0 && std::chrono::steady_clock::now() < until) {
        hw.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    hw.Step(3);
    EXPECT_EQ(Stored(), "<none>");
    for (const std::string& line : logged) EXPECT_EQ(line.find("127.0.0.1:1"), std::string::npos) << line;
}

TEST_F(CountryLookupTest, AStoredCodeOrAMissingSettingSkipsTheLookup) {
    server.SetText("/json/", R"({"countryCode":"KR"})");
    hw.prefs().SetString(PlayerDataManager::KEY_COUNTRY_CODE, "US");
    RunLookup(0);
    EXPECT_EQ(server.CountRequests("/json/"), 0u);
    EXPECT_EQ(Stored(), "US");

    // With the stored code gone, only the missing settings are left to stop the lookup.
    hw.prefs().DeleteKey(PlayerDataManager::KEY_COUNTRY_CODE);
    w.SetService<DeploySettings>(std::make_shared<DeploySettings>());
    RunLookup(0);
    EXPECT_EQ(server.CountRequests("/json/"), 0u) << "no service address, no request";
}

TEST_F(CountryLookupTest, AReplyAfterTheManagerWentIsDropped) {
    LocalHttpServer::Route slow;
    slow.body = R"({"countryCode":"KR"})";
    // Long enough for the manager to be destroyed while the reply is still pending.
    slow.delaySeconds = 0.2;
    server.SetRoute("/json/", slow);
    ui->CheckCountryCode();
    w.Destroy(ui->GetGameObject());
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // Waits until the request was seen and its transfer ended. Otherwise an empty preference could
    // just mean that the reply had not come yet.
    while (std::chrono::steady_clock::now() < until &&
           (server.CountRequests("/json/") == 0 || http->InFlight() > 0)) {
        hw.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    hw.Step(3);
    EXPECT_EQ(Stored(), "<none>");
}

}  // namespace

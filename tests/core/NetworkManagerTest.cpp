/*
 * Sends game requests through NetworkManager to a small local server and checks both what arrives
 * there and what the callback receives. Requests come from the NetRequest helpers or as hand-made
 * WebCommands pushed directly. Transfers run on a worker and callbacks arrive while frames are
 * stepped, so a test pushes, steps until a condition holds, and then looks at the results. The
 * reachability status must be set before sending, because an offline status holds commands back.
 * The last test swaps in a fake client to read the time-out that it is given.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "core/GameDataLoadManager.h"
#include "core/GlobalSetting.h"
#include "core/IRVManager.h"
#include "core/NetRequestLoadGameTable.h"
#include "core/NetRequestResume.h"
#include "core/NetworkManager.h"
#include "core/PlayerDataManager.h"
#include "core/WebCommand.h"
#include "engine/http/CurlHttpClient.h"
#include "engine/http/FakeHttpClient.h"
#include "engine/http/FormEncoding.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LocalHttpServer.h"

using engine::ReachabilityStatus;
using vren::test::LocalHttpServer;

namespace {

// Tests compare this text character by character with originalJson, so its spacing and order must
// survive the trip; parsing and writing it again would not be good enough.
constexpr const char* kTableReply =
    R"({"crypt_fail":0,"network_result":1,"order":3,"data":{"option":[{"option_id":"SESSION_TIME","option_value":"7"}]}})";

// The real HTTP client talking to a local server, with the connection verified unless a test says otherwise.
class NetworkManagerTest : public ::testing::Test {
protected:
    // The HTTP client and the reachability status are in place before NetworkManager is first
    // fetched. The base URL ends in a slash because command paths have none in front: "slow" is
    // requested as /slow. ConfigData is global and outlives the test, so the old value is saved
    // before the version number is changed.
    void SetUp() override {
        ASSERT_TRUE(server.Started());
        hw.world().SetService<engine::IHttpClient>(std::make_shared<engine::CurlHttpClient>(&hw.world()));
        SetStatus(ReachabilityStatus::NetVerified);
        net = NetworkManager::Instance();
        ASSERT_NE(net, nullptr);
        net->URL = server.BaseUrl() + "/";
        hw.prefs().SetString("Device", "device-7");
        savedVersion = GlobalSetting::ConfigData;
        GlobalSetting::ConfigData.AppVersionNumber = 100203;
    }
    void TearDown() override { GlobalSetting::ConfigData = savedVersion; }

    void SetStatus(ReachabilityStatus s) {
        // Fetched first so that the manager exists before the verifier service is looked up and
        // its status changed.
        ASSERT_NE(IRVManager::Instance(), nullptr);
        hw.world().GetService<engine::ReachabilityVerifier>()->SetStatus(s);
    }

    // Steps frames in real time (the transfers run on a worker) until done or the time is up.
    bool StepUntil(const std::function<bool()>& done, double seconds = 5) {
        return hw.StepUntilRealTime(done, seconds);
    }
    // The condition is never true, so this runs for the full time. It gives unwanted callbacks or
    // requests a chance to show up before a test states that there were none.
    void StepFor(double seconds) {
        StepUntil([] { return false; }, seconds);
    }

    // A table command to the given path; the reply lands in `got`, `calls` counts the callbacks.
    std::shared_ptr<WebCommand<ResPacketLoadGameTable>> TableCommand(const std::string& path, int zip = 0,
                                                                     const engine::Object* owner = nullptr) {
        auto req = std::make_shared<ReqPacketLoadGameTable>();
        req->data = "option";
        req->zip = zip;
        // Writes into the fixture through `this`, so a callback must not arrive after the fixture
        // is gone. An empty reply still counts as a call, which lets tests tell failure from
        // silence.
        auto done = [this](const std::optional<ResPacketLoadGameTable>& r) {
            ++calls;
            got = r;
        };
        return WebCommand<ResPacketLoadGameTable>::MakeForm(
            path, req, WebCommand<ResPacketLoadGameTable>::NetReqCompleteHandler(owner, done), false, false,
            false, false);
    }

    // A body that is not a valid form gives an empty list here, so the caller's comparison fails
    // instead of this helper. Fields keep the order in which they were sent.
    static engine::HttpFields Form(const LocalHttpServer::Received& r) {
        auto f = engine::DecodeForm(r.body);
        return f ? *f : engine::HttpFields{};
    }

    // Members are destroyed in reverse order, so the server is still there while the world and its
    // HTTP client shut down. Swapping these two lines would take it away from transfers that are
    // still running.
    LocalHttpServer server;
    vren::test::HeadlessWorld hw;
    NetworkManager* net = nullptr;
    ConfigJson savedVersion;
    int calls = 0;
    std::optional<ResPacketLoadGameTable> got;
};

TEST_F(NetworkManagerTest, TableRequestPostsNamedFormFieldsAndParsesTheReply) {
    server.SetText("/spec/get_spec_data", kTableReply);
    std::optional<ResPacketLoadGameTable> res;
    bool called = false;
    NetRequestLoadGameTable::Request(
        [&](const std::optional<ResPacketLoadGameTable>& r) {
            called = true;
            res = r;
        },
        "option,episode", false, false);
    // The flag is raised inside Request, before any frame has been stepped.
    EXPECT_TRUE(net->IsConnecting);
    ASSERT_TRUE(StepUntil([&] { return called; }));

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/spec/get_spec_data");
    EXPECT_EQ(requests[0].headers["content-type"], "application/x-www-form-urlencoded");
    // The two texts that are never set are not sent at all.
    engine::HttpFields want{{"platform", "android"},
                            {"device_id", "device-7"},
                            {"user_version", "100203"},
                            {"zip", "0"},
                            {"data", "option,episode"}};
    // The order of the fields is compared as well as their values. The device id and the version
    // number are the ones that SetUp stored.
    EXPECT_EQ(Form(requests[0]), want);

    ASSERT_TRUE(res && res->data && res->data->option);
    ASSERT_EQ(res->data->option->size(), 1u);
    EXPECT_EQ((*res->data->option)[0].option_value, "7");
    EXPECT_EQ(res->order, 3);
    EXPECT_EQ(res->originalJson, kTableReply);
    // A finished request leaves the flag as it was.
    EXPECT_TRUE(net->IsConnecting);
}

TEST_F(NetworkManagerTest, VersionAndResumeRequestsGoToTheirPaths) {
    server.SetText("/spec/get_spec_data_version",
                   R"({"data":{"spec_data_version":[{"seq":1,"table_name":"option","table_version":4}]}})");
    server.SetText("/game/resume", "{}");
    PlayerDataManager::Instance()->Uid = 4711;

    std::optional<ResPacketCheckTableVersion> versions;
    bool called = false;
    NetRequestLoadGameTable::RequestCheckTableVersion(
        [&](const std::optional<ResPacketCheckTableVersion>& r) {
            called = true;
            versions = r;
        });
    NetRequestResume::Request();
    // The resume request takes no callback, so its arrival is read from the server's count, while
    // the version request is awaited through its callback.
    ASSERT_TRUE(StepUntil([&] { return called && server.CountRequests("/game/resume") == 1; }));

    ASSERT_TRUE(versions && versions->data && versions->data->spec_data_version);
    EXPECT_EQ((*versions->data->spec_data_version)[0].table_version, 4);
    // The two requests may arrive in either order, so each is recognised by its path. The ASSERT
    // on the form comes first because back() needs at least one field.
    for (const auto& r : server.Requests()) {
        auto form = Form(r);
        ASSERT_FALSE(form.empty()) << r.path;
        if (r.path == "/spec/get_spec_data_version") {
            // The empty list is an empty text, which is sent.
            EXPECT_EQ(form.back(), (std::pair<std::string, std::string>{"data", ""}));
        } else {
            EXPECT_EQ(form.back(), (std::pair<std::string, std::string>{"uid", "4711"}));
        }
    }
}

TEST_F(NetworkManagerTest, VersionCompareFetchesTheChangedTablesOverTheWire) {
    server.SetText("/spec/get_spec_data", kTableReply);
    ResPacketCheckTableVersion serverList;
    serverList.data.emplace();
    serverList.data->spec_data_version =
        std::vector<PacketDataTableVersion>{{1, "option", 9}, {2, "game_map", 5}};
    GameDataLoadManager::IsDone = false;
    // The handler sends the table request by itself. This world has no saved version list, so both
    // tables count as changed and are asked for in the server's order.
    GameDataLoadManager::Instance()->WaitNetworkCheckTableVersion(serverList);
    EXPECT_FALSE(GameDataLoadManager::IsDone);
    // IsDone turns true although the reply carries option but no game_map: a table that is left
    // out does not hold up the start.
    ASSERT_TRUE(StepUntil([] { return GameDataLoadManager::IsDone; }));

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Form(requests[0]).back(), (std::pair<std::string, std::string>{"data", "option,game_map"}));
    // The flag is static and outlives this world, so it is put back for the tests that follow.
    GameDataLoadManager::IsDone = false;
}

TEST_F(NetworkManagerTest, GzipReplyIsInflatedBeforeParsing) {
    struct Case {
        const char* name;
        bool header;
    };
    // The same compressed body is sent once with the gzip header and once without. Both must reach
    // the parser as plain text, so inflating cannot depend on the header alone, and a body must
    // not be inflated twice.
    for (Case c : {Case{"marked", true}, Case{"unmarked", false}}) {
        SCOPED_TRACE(c.name);
        std::string path = std::string("/zip/") + c.name;
        LocalHttpServer::Route route;
        route.body = kTableReply;
        route.gzip = true;
        route.gzipHeader = c.header;
        server.SetRoute(path, route);
        // Both are reset for each case, or the result of the first would satisfy the wait of the
        // second at once.
        calls = 0;
        got.reset();

        // Drops the leading slash, which the server's route needs but the base URL already
        // supplies.
        auto cmd = TableCommand(path.substr(1), 1);
        // Asking for zip=1 is what marks the command as expecting a compressed reply.
        EXPECT_TRUE(cmd->IsRetComressed);
        net->PushWebCommand(cmd);
        ASSERT_TRUE(StepUntil([&] { return calls == 1; }));
        ASSERT_TRUE(got && got->data && got->data->option);
        EXPECT_EQ(got->originalJson, kTableReply);
        EXPECT_EQ(cmd->ResponseStringData, kTableReply);
        EXPECT_EQ(server.Requests().back().body.find("zip=1") != std::string::npos, true);
    }
}

TEST_F(NetworkManagerTest, UnusableRepliesCallBackWithNone) {
    struct Case {
        const char* path;
        int status;
        std::string body;
    };
    // Covers text that is not JSON, a top-level array, a wrong type at the top and one deep inside
    // the data, and an empty body. The last case sends a perfectly good body with status 500, so
    // the status alone must make the reply unusable.
    const Case cases[] = {
        {"/bad/text", 200, "this is not json"},
        {"/bad/array", 200, "[1,2,3]"},
        {"/bad/type", 200, R"({"order":"first"})"},
        {"/bad/data", 200, R"({"data":{"option":[{"option_id":["x"]}]}})"},
        {"/bad/empty", 200, ""},
        {"/bad/status", 500, kTableReply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        server.SetText(c.path, c.body, c.status);
        calls = 0;
        // Starts with a value, so finding none afterwards shows that the callback really passed
        // none.
        got = ResPacketLoadGameTable{};
        net->PushWebCommand(TableCommand(std::string(c.path).substr(1)));
        ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
        // Keeps stepping after the first callback so that a second one for the same command would
        // be counted.
        StepFor(0.05);
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(got.has_value());
    }
}

TEST_F(NetworkManagerTest, TimeOutCallsBackWithNone) {
    LocalHttpServer::Route slow;
    slow.body = kTableReply;
    // The numbers depend on each other: the command gives up after 0.3 seconds, the test waits at
    // most 1.8, and the server answers after 2. A callback within the wait therefore comes from
    // the time-out and not from the reply.
    slow.delaySeconds = 2;
    server.SetRoute("/slow", slow);
    auto cmd = TableCommand("slow");
    EXPECT_FLOAT_EQ(cmd->TimeOut, 10.0f);
    cmd->TimeOut = 0.3f;
    auto start = std::chrono::steady_clock::now();
    net->PushWebCommand(cmd);
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }, 1.8));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1800));
    EXPECT_FALSE(got.has_value());
}

TEST_F(NetworkManagerTest, OnlyOfflineKeepsCommandsFromBeingSent) {
    server.SetText("/spec/get_spec_data", kTableReply);
    struct Case {
        ReachabilityStatus status;
        bool sends;
    };
    const Case cases[] = {
        {ReachabilityStatus::Offline, false},    {ReachabilityStatus::PendingVerification, true},
        {ReachabilityStatus::Error, true},       {ReachabilityStatus::Mismatch, true},
        {ReachabilityStatus::NetVerified, true},
    };
    // Grows over the cases because the server's count is not reset: it is still 0 after Offline
    // and reaches 4 after the last case.
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ToString(c.status));
        SetStatus(c.status);
        calls = 0;
        NetRequestLoadGameTable::Request([this](const std::optional<ResPacketLoadGameTable>&) { ++calls; },
                                         "option", false, false);
        // Offline comes first in the table, while the flag is still false. A finished request
        // leaves it raised, so that case would fail further down.
        EXPECT_EQ(net->IsConnecting, c.sends);
        if (c.sends) {
            ASSERT_TRUE(StepUntil([&] { return calls == 1; }));
            ++sent;
        } else {
            // Nothing will arrive to wait for, so this gives a wrongly sent request time to reach
            // the server.
            StepFor(0.3);
            EXPECT_EQ(calls, 0);
        }
        EXPECT_EQ(server.CountRequests("/spec/get_spec_data"), sent);
    }
}

TEST_F(NetworkManagerTest, GoingOfflineAbandonsWaitingReplies) {
    LocalHttpServer::Route slow;
    slow.body = kTableReply;
    slow.delaySeconds = 0.3;
    server.SetRoute("/slow", slow);
    // Raised by hand, because the command is pushed directly here without a request helper.
    // Without this, finding the flag false later would prove nothing.
    net->IsConnecting = true;
    net->PushWebCommand(TableCommand("slow"));
    // The first request must have reached the server before the status changes; otherwise the test
    // would cover a command that was not sent, not a reply that is abandoned.
    ASSERT_TRUE(StepUntil([&] { return server.CountRequests("/slow") == 1; }));

    SetStatus(ReachabilityStatus::Offline);
    net->PushWebCommand(TableCommand("slow"));
    EXPECT_FALSE(net->IsConnecting);
    // Longer than the server's delay of 0.3 seconds, so the first reply has had time to come in
    // and be dropped. The count of 1 below shows that the second command was not sent at all.
    StepFor(0.8);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(server.CountRequests("/slow"), 1u);
}

TEST_F(NetworkManagerTest, ReplyToADestroyedOwnerIsDropped) {
    LocalHttpServer::Route slow;
    slow.body = kTableReply;
    slow.delaySeconds = 0.2;
    server.SetRoute("/slow", slow);
    engine::GameObject* gone = hw.world().CreateGameObject("gone");
    engine::GameObject* kept = hw.world().CreateGameObject("kept");
    auto* goneOwner = gone->AddComponent<engine::Component>();
    auto* keptOwner = kept->AddComponent<engine::Component>();

    auto dropped = TableCommand("slow", 0, goneOwner);
    net->PushWebCommand(dropped);
    // The owner goes away while its request is on the way. The step after this lets the world
    // carry out the removal before the reply arrives.
    hw.world().Destroy(gone);
    hw.Step();
    ASSERT_TRUE(StepUntil([&] { return server.CountRequests("/slow") == 1; }));
    // A second command whose owner lives shows the replies do arrive.
    net->PushWebCommand(TableCommand("slow", 0, keptOwner));
    ASSERT_TRUE(StepUntil([&] { return calls == 1; }));
    StepFor(0.3);
    EXPECT_EQ(calls, 1);
    // The reply did arrive and was stored in the command; just the callback was held back. Without
    // this check a lost transfer would look the same as a dropped one.
    EXPECT_FALSE(dropped->ResponseStringData.empty());
}

TEST_F(NetworkManagerTest, JsonBodyCommandSendsTheRequestText) {
    server.SetText("/json", R"({"order":2})");
    auto req = std::make_shared<ReqPacketResume>();
    req->uid = 3;
    std::optional<ResPacketBase> res;
    // MakeCommand sends the request as a JSON body, in contrast to the form fields that MakeForm
    // produces.
    auto cmd = WebCommand<ResPacketBase>::MakeCommand(
        "json", req, [&](const std::optional<ResPacketBase>& r) { res = r; }, false);
    net->PushWebCommand(cmd);
    ASSERT_TRUE(StepUntil([&] { return res.has_value(); }));
    auto r = server.Requests().at(0);
    EXPECT_EQ(r.headers["content-type"], "application/json");
    // The length counts bytes, and size() of a std::string does too, so the two also agree for
    // text outside ASCII.
    EXPECT_EQ(r.headers["content-length"], std::to_string(cmd->RequestString->size()));
    EXPECT_EQ(r.body, *cmd->RequestString);
    EXPECT_EQ(res->order, 2);
}

TEST_F(NetworkManagerTest, RequestThatCannotBeWrittenIsNotSent) {
    server.SetText("/spec/get_spec_data", kTableReply);
    bool called = false;
    // Holds a value at the start, so that an empty result shows the callback was given none.
    std::optional<ResPacketLoadGameTable> res = ResPacketLoadGameTable{};
    NetRequestLoadGameTable::Request(
        [&](const std::optional<ResPacketLoadGameTable>& r) {
            called = true;
            res = r;
        },
        "option\xff", false, false);
    // The byte 0xff cannot occur in UTF-8, so the request text cannot be produced. The callback
    // must still come, or the caller would wait forever, while the server sees no request.
    ASSERT_TRUE(StepUntil([&] { return called; }, 1));
    EXPECT_FALSE(res.has_value());
    EXPECT_EQ(server.Requests().size(), 0u);
}

// The client's own time-out is the command's, 10 seconds unless changed.
TEST(NetworkManagerTimeoutTest, CommandsCarryTheDefaultTimeOut) {
    vren::test::HeadlessWorld hw;
    // The fake client records requests and has no reply prepared, so the command ends without a
    // usable result and no real time has to pass.
    auto http = std::make_shared<engine::FakeHttpClient>(&hw.world());
    hw.world().SetService<engine::IHttpClient>(http);
    IRVManager::Instance();
    hw.world().GetService<engine::ReachabilityVerifier>()->SetStatus(ReachabilityStatus::NetVerified);
    // Names under .invalid are reserved and lead to no real host, so a request that slipped past
    // the fake client would reach nobody.
    NetworkManager::Instance()->URL = "https://game.invalid/";
    bool called = false;
    // Turns true when the callback passes no reply; a parsed reply would leave it false and let
    // the wait below run out.
    NetRequestLoadGameTable::Request([&](const std::optional<ResPacketLoadGameTable>& r) { called = !r; },
                                     "option", false, false);
    ASSERT_TRUE(hw.StepUntil([&] { return called; }, 10));
    ASSERT_EQ(http->Requests().size(), 1u);
    EXPECT_EQ(http->Requests()[0].url, "https://game.invalid/spec/get_spec_data");
    EXPECT_DOUBLE_EQ(http->Requests()[0].timeoutSeconds, 10.0);
}

}  // namespace

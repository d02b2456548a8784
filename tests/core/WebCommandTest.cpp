/*
 * Checks how WebCommand numbers a request, picks its address, packs its JSON and unpacks the
 * reply. MakeForm ties these together: it takes the next key from a counter shared by all
 * commands, joins a base address from NetworkManager with the given path, and derives from the
 * request's zip field whether the reply is expected compressed. Tests that look at exact keys or
 * addresses therefore set the shared counter or the NetworkManager fields first.
 */
#include <gtest/gtest.h>

#include "core/PlayerDataManager.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "core/NetworkManager.h"
#include "core/WebCommand.h"
#include "engine/http/Gzip.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using TableCommand = WebCommand<ResPacketLoadGameTable>;

std::shared_ptr<ReqPacketLoadGameTable> TableRequest(int zip = 0) {
    auto req = std::make_shared<ReqPacketLoadGameTable>();
    req->zip = zip;
    return req;
}

TEST(WebCommandTest, KeysCountUpFromOneUnderTheLock) {
    vren::test::HeadlessWorld hw;
    {
        std::lock_guard lock(WebCommandBase::GenKeyLock);
        WebCommandBase::GenKey = 0;
    }
    auto a = TableCommand::MakeForm("a", TableRequest(), nullptr, false, false, false, false);
    auto b = TableCommand::MakeForm("b", TableRequest(), nullptr, false, false, false, false);
    EXPECT_EQ(a->CommandKey, 1);
    EXPECT_EQ(b->CommandKey, 2);
    // A command built directly has no key until MakeKey is called.
    EXPECT_EQ(WebCommandBase().CommandKey, -1);

    // Keys taken from several threads at once stay unique and none is lost.
    constexpr int kThreads = 8, kEach = 2000;
    std::vector<std::vector<int>> keys(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&keys, t] {
            // Each thread has its own command and writes only to its own, already allocated, list,
            // so the key counter is the one thing they contend for.
            WebCommandBase cmd;
            for (int i = 0; i < kEach; ++i) {
                cmd.MakeKey();
                keys[t].push_back(cmd.CommandKey);
            }
        });
    for (auto& th : threads) th.join();
    std::set<int> all;
    for (const auto& k : keys) all.insert(k.begin(), k.end());
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
    // a and b took 1 and 2, so the 16000 keys run from 3 to 16002. The set size together with both
    // ends proves there are no gaps or repeats.
    EXPECT_EQ(*all.begin(), 3);
    EXPECT_EQ(*all.rbegin(), 2 + kThreads * kEach);
}

TEST(WebCommandTest, BaseAddressFollowsTheMapFlags) {
    vren::test::HeadlessWorld hw;
    NetworkManager* net = NetworkManager::Instance();
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->URL, "");  // the deployment names no game server
    net->URL = "https://g/";
    net->MapToolURL = "https://map/";
    net->DebugReleaseMapURL = "https://rel/";
    struct Case {
        bool testMapTool, releaseMap;
        const char* url;
    };
    // The map tool flag wins over the release map flag when both are set.
    for (Case c : {Case{false, false, "https://g/x"}, Case{false, true, "https://rel/x"},
                   Case{true, false, "https://map/x"}, Case{true, true, "https://map/x"}}) {
        auto cmd =
            TableCommand::MakeForm("x", TableRequest(), nullptr, c.testMapTool, false, false, c.releaseMap);
        EXPECT_EQ(cmd->URL, c.url);
        EXPECT_FLOAT_EQ(cmd->TimeOut, WebCommandBase::DefaultTimeout);
    }
    // The map tool form adds its own query and expects a plain reply even though the request has
    // zip set to 1.
    auto tool = TableCommand::MakeFormForMapTool("x", TableRequest(1), nullptr, false);
    EXPECT_EQ(tool->URL, "https://map/x?is_mobile=m");
    EXPECT_FALSE(tool->IsRetComressed);
    EXPECT_EQ(TableCommand::MakeForm("x", nullptr, nullptr, false, false, false, false), nullptr);
}

TEST(WebCommandTest, UnpackingCompressedBytes) {
    vren::test::HeadlessWorld hw;
    const std::string text = R"({"order":5,"data":{"option":[]}})";
    struct Case {
        const char* name;
        std::string bytes;
        bool parsed;
    };
    const Case cases[] = {
        {"gzip", engine::GzipCompress(text), true},
        {"inflated by the client", text, true},
        {"empty", "", false},
        {"damaged gzip", engine::GzipCompress(text).substr(0, 12), false},
        {"gzip of bad json", engine::GzipCompress("{\"order\":"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cmd = TableCommand::MakeForm("x", TableRequest(1), nullptr, false, false, false, false);
        ASSERT_TRUE(cmd->IsRetComressed);
        cmd->SetResponseByteData(c.bytes);
        // This has to be an ASSERT, because the checks below dereference res.
        ASSERT_EQ(cmd->res.has_value(), c.parsed);
        if (c.parsed) {
            EXPECT_EQ(cmd->res->order, 5);
            EXPECT_EQ(cmd->res->originalJson, text);
        }
    }
}

TEST(WebCommandTest, PackWritesNullForUnsetTexts) {
    vren::test::HeadlessWorld hw;
    auto cmd = TableCommand::MakeForm("x", TableRequest(), nullptr, false, false, false, false);
    cmd->Pack();
    ASSERT_TRUE(cmd->RequestString);
    // The whole text is compared, so field order matters too. Unset texts become null, while data
    // is written as an empty string.
    EXPECT_EQ(*cmd->RequestString, R"({"platform":"android","device_id":")" +
                                       PlayerDataManager::GetDeviceID() +
                                       R"(","user_version":"100000","onesingal_player_id":null,)"
                                       R"("access_token":null,"zip":0,"data":""})");
    // reqBase and req must point to the same object, not to a copy.
    EXPECT_EQ(cmd->reqBase, cmd->req);
}

}  // namespace

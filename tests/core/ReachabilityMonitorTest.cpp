/*
 * Probes a local HTTP server through the game's reachability check, once for each form of the
 * configured address. Each case builds its own world with its deployment text and a curl client,
 * steps until the expected status is reached and no probe is running, then compares the status and
 * the requests that arrived.
 */
#include <gtest/gtest.h>

#include "core/IRVManager.h"
#include "engine/TextResources.h"
#include "engine/http/CurlHttpClient.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LocalHttpServer.h"

using engine::ReachabilityStatus;

namespace {

// The game reaches for the game server address of its deployment settings, or for nothing.
TEST(IRVManagerTest, TheConfiguredGameServerIsProbedAndNoAddressStaysOffline) {
    vren::test::LocalHttpServer server;
    ASSERT_TRUE(server.Started());
    server.SetText("/api/", "ok");
    struct Case {
        std::string deploy;
        ReachabilityStatus expected;
        std::size_t requests;
    } cases[] = {
        {R"({"game_server_url": ")" + server.Url("/api/") + R"("})", ReachabilityStatus::NetVerified, 1},
        {R"({"game_server_url": ""})", ReachabilityStatus::Offline, 0},
        {R"({"game_server_url": 7})", ReachabilityStatus::Offline, 0},
    };
    for (const Case& c : cases) {
        // The server is shared by the cases and its count keeps growing, so a case checks the
        // difference: the second one still sees the first one's request and must add 0 to it.
        std::size_t before = server.CountRequests("/api/");
        vren::test::HeadlessWorld hw;
        auto res = std::make_shared<engine::MemoryTextResources>();
        res->Set("deploy.json", c.deploy);
        hw.world().SetService<engine::ITextResources>(res);
        hw.world().SetService<engine::IHttpClient>(std::make_shared<engine::CurlHttpClient>(&hw.world()));
        auto* irv = IRVManager::Instance();
        ASSERT_NE(irv, nullptr);
        hw.Step();
        hw.StepUntilRealTime(
            [&] {
                return irv->CurrentNetStatus() == c.expected &&
                       !irv->internetReachabilityVerifier->IsProbing();
            },
            8);
        EXPECT_EQ(irv->CurrentNetStatus(), c.expected) << c.deploy;
        EXPECT_EQ(server.CountRequests("/api/") - before, c.requests) << c.deploy;
    }
}

}  // namespace

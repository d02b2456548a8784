/*
 * Tests ReachabilityVerifier in three ways: by setting its status directly, by single probes
 * against a fake HTTP client, and by monitoring a real local server. Starting a probe makes the
 * status pending at once, and the reply settles it when the world is stepped. Listeners and the
 * log hear only of actual changes, so the tests compare whole lists of statuses to catch extra
 * notices as well as missing ones.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Reachability.h"
#include "engine/http/CurlHttpClient.h"
#include "engine/http/FakeHttpClient.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LocalHttpServer.h"

using namespace engine;

namespace {

TEST(ReachabilityTest, StartsOfflineAndRaisesOnlyRealChanges) {
    std::vector<std::string> logged;
    Log::SetCallback([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    ReachabilityVerifier v;
    std::vector<ReachabilityStatus> seen;
    v.statusChanged.Add([&](ReachabilityStatus s) { seen.push_back(s); });
    EXPECT_EQ(v.Status(), ReachabilityStatus::Offline);
    EXPECT_FALSE(v.IsReachable());

    // Offline is already the initial status, so this raises nothing, and neither does the second
    // NetVerified below. Four calls thus give two notices and two log lines.
    v.SetStatus(ReachabilityStatus::Offline);
    v.SetStatus(ReachabilityStatus::NetVerified);
    v.SetStatus(ReachabilityStatus::NetVerified);
    v.SetStatus(ReachabilityStatus::Error, "dns");
    // The callback writes to the local list, so it is removed before the test ends.
    Log::SetCallback(nullptr);

    EXPECT_EQ(seen, (std::vector{ReachabilityStatus::NetVerified, ReachabilityStatus::Error}));
    EXPECT_EQ(logged, (std::vector<std::string>{"Reachability: NetVerified", "Reachability: Error (dns)"}));
    EXPECT_EQ(v.LastError(), "dns");
}

TEST(ReachabilityTest, ProbeOutcomesSetTheStatus) {
    // An empty expected text accepts any body but not any HTTP status, so 503 is still a Mismatch.
    // Mismatch means something answered wrongly; no answer or a timeout means Offline.
    struct Case {
        FakeHttpReply reply;
        std::string expected;
        ReachabilityStatus result;
    } cases[] = {
        {FakeHttpReply::Text("Success"), "Success", ReachabilityStatus::NetVerified},
        {FakeHttpReply::Text("anything"), "", ReachabilityStatus::NetVerified},
        {FakeHttpReply::Text("<html>login to the hotel wifi</html>"), "Success",
         ReachabilityStatus::Mismatch},
        {FakeHttpReply::Text("down", 503), "", ReachabilityStatus::Mismatch},
        {FakeHttpReply::Failure(), "", ReachabilityStatus::Offline},
        {FakeHttpReply::Timeout(), "", ReachabilityStatus::Offline},
    };
    for (const Case& c : cases) {
        vren::test::HeadlessWorld hw;
        FakeHttpClient http(&hw.world());
        http.SetReply("https://probe.example/ok", c.reply);
        ReachabilityVerifier v;
        v.SetStatus(ReachabilityStatus::NetVerified);  // a failed probe must take a verified status back
        v.StartProbe(&http, "https://probe.example/ok", c.expected);
        // Pending is visible before any step, since the fake reply is delivered only by the step
        // below.
        EXPECT_EQ(v.Status(), ReachabilityStatus::PendingVerification);
        EXPECT_TRUE(v.IsProbing());
        hw.Step();
        EXPECT_EQ(v.Status(), c.result) << c.reply.body << c.reply.error;
        EXPECT_FALSE(v.IsProbing());
    }
}

TEST(ReachabilityTest, ProbeWithoutAddressIsAnErrorAndADeadVerifierIsNotCalled) {
    vren::test::HeadlessWorld hw;
    FakeHttpClient http(&hw.world());
    ReachabilityVerifier v;
    // An empty address is refused at once with Error, and no request is made.
    v.StartProbe(&http, "");
    EXPECT_EQ(v.Status(), ReachabilityStatus::Error);
    EXPECT_TRUE(http.Requests().empty());

    auto gone = std::make_unique<ReachabilityVerifier>();
    http.SetReply("https://probe.example/", FakeHttpReply::Text("ok"));
    gone->StartProbe(&http, "https://probe.example/");
    // Destroyed between the start of the probe and the step that would deliver its reply.
    gone.reset();
    hw.Step();  // the completion would touch freed memory if it ran
    EXPECT_EQ(http.InFlight(), 0u);
}

TEST(ReachabilityTest, SettingsText) {
    // Surrounding blanks and letter case do not matter, and a number selects a status by value.
    // Unknown words and numbers out of range give no status.
    EXPECT_EQ(ReachabilityVerifier::ParseSetting(" Online "), ReachabilityStatus::NetVerified);
    EXPECT_EQ(ReachabilityVerifier::ParseSetting("offline"), ReachabilityStatus::Offline);
    EXPECT_EQ(ReachabilityVerifier::ParseSetting("3"), ReachabilityStatus::Mismatch);
    EXPECT_FALSE(ReachabilityVerifier::ParseSetting("7"));
    EXPECT_FALSE(ReachabilityVerifier::ParseSetting("maybe"));
}

TEST(ReachabilityTest, MonitorProbesTheAddressAtStartAndOnATimer) {
    // Held by pointer so that the test can shut the server down halfway through.
    auto server = std::make_unique<vren::test::LocalHttpServer>();
    ASSERT_TRUE(server->Started());
    server->SetText("/", "game server");
    vren::test::HeadlessWorld hw;
    CurlHttpClient http(&hw.world());
    ReachabilityVerifier v;
    std::vector<ReachabilityStatus> seen;
    v.statusChanged.Add([&](ReachabilityStatus s) { seen.push_back(s); });

    v.Monitor(hw.world(), &http, server->Url("/"), 2.0);
    EXPECT_EQ(v.Status(), ReachabilityStatus::PendingVerification);
    // Real sockets answer in real time, so the world is stepped until the condition holds or the
    // time limit runs out.
    ASSERT_TRUE(hw.StepUntilRealTime([&] { return v.Status() == ReachabilityStatus::NetVerified; }, 8));
    // Two seconds of world time later it asks again; a steady answer raises nothing.
    ASSERT_TRUE(hw.StepUntilRealTime([&] { return server->CountRequests("/") >= 3; }, 15));
    // At least three requests were sent, yet there are only two notices: repeated probes do not
    // pass through the pending status again.
    EXPECT_EQ(seen, (std::vector{ReachabilityStatus::PendingVerification, ReachabilityStatus::NetVerified}));

    server.reset();  // the server goes away
    ASSERT_TRUE(hw.StepUntilRealTime([&] { return v.Status() == ReachabilityStatus::Offline; }, 15));
    EXPECT_EQ(seen.back(), ReachabilityStatus::Offline);
    EXPECT_EQ(seen.size(), 3u) << "no pending state in between: Online, then Offline";

    ReachabilityVerifier none;
    // Unlike StartProbe, Monitor treats an empty address as plain Offline and not as Error.
    none.Monitor(hw.world(), &http, "", 2.0);
    EXPECT_FALSE(none.IsMonitoring());
    EXPECT_EQ(none.Status(), ReachabilityStatus::Offline) << "no address: offline, nothing sent";
}

}  // namespace

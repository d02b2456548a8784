#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Reachability.h"
#include "engine/http/FakeHttpClient.h"
#include "tests/support/HeadlessWorld.h"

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

    v.SetStatus(ReachabilityStatus::Offline);
    v.SetStatus(ReachabilityStatus::NetVerified);
    v.SetStatus(ReachabilityStatus::NetVerified);
    v.SetStatus(ReachabilityStatus::Error, "dns");
    Log::SetCallback(nullptr);

    EXPECT_EQ(seen, (std::vector{ReachabilityStatus::NetVerified, ReachabilityStatus::Error}));
    EXPECT_EQ(logged, (std::vector<std::string>{"Reachability: NetVerified", "Reachability: Error (dns)"}));
    EXPECT_EQ(v.LastError(), "dns");
}

TEST(ReachabilityTest, ProbeOutcomesSetTheStatus) {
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
    v.StartProbe(&http, "");
    EXPECT_EQ(v.Status(), ReachabilityStatus::Error);
    EXPECT_TRUE(http.Requests().empty());

    auto gone = std::make_unique<ReachabilityVerifier>();
    http.SetReply("https://probe.example/", FakeHttpReply::Text("ok"));
    gone->StartProbe(&http, "https://probe.example/");
    gone.reset();
    hw.Step();  // the completion would touch freed memory if it ran
    EXPECT_EQ(http.InFlight(), 0u);
}

TEST(ReachabilityTest, SettingsText) {
    EXPECT_EQ(ReachabilityVerifier::ParseSetting(" Online "), ReachabilityStatus::NetVerified);
    EXPECT_EQ(ReachabilityVerifier::ParseSetting("offline"), ReachabilityStatus::Offline);
    EXPECT_EQ(ReachabilityVerifier::ParseSetting("3"), ReachabilityStatus::Mismatch);
    EXPECT_FALSE(ReachabilityVerifier::ParseSetting("7"));
    EXPECT_FALSE(ReachabilityVerifier::ParseSetting("maybe"));
}

}  // namespace

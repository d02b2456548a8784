/*
 * Tests the analytics outbox, the stored local notifications and UUID creation against real files
 * and the operating system's random source. The outbox and notification tests work in a temporary
 * folder, write through the service, and then read the file back or open a second instance on it
 * to see what really persisted. The failed write is provoked in a child process, because the file
 * size limit it needs applies to the whole process.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "engine/Analytics.h"
#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Notifications.h"
#include "engine/Random.h"
#include "engine/Uuid.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

TEST(AnalyticsOutboxTest, EveryEventIsOneJsonObjectPerLine) {
    auto dir = vren::test::MakeTempDir("vren-outbox");
    FakeClock clock;
    // The "analytics" subfolder is not created here, so the outbox has to make it. Both loggers
    // share this one outbox and thus one file.
    auto box = std::make_shared<AnalyticsOutbox>(dir / "analytics" / "outbox.jsonl", &clock);
    OutboxAppEventLogger app(box);
    OutboxSecondAnalytics second(box);
    // The quote and the newline are deliberate: an unescaped newline would split the event over
    // two lines and break the parse below.
    app.LogEvent("LEVEL_START", 2.5f, {{"LEVEL_NUMBER", 3}, {"WHERE", std::string("lobby \"x\"\n")}});
    second.SetUserId("device-1");
    second.SetUserProperty("sign_up_method", "Google");
    second.LogLogin();
    second.LogEvent("GAME_CLEAR", {{"Level", "3"}});
    second.SetCollectionEnabled(false);
    second.LogEvent("GAME_FAIL", {{"Level", "4"}});

    std::ifstream in(box->File());
    std::vector<Json> lines;
    for (std::string line; std::getline(in, line);) {
        auto j = ParseJson(line);
        ASSERT_TRUE(j) << line;
        lines.push_back(*j);
    }
    // Four events are logged, but the one after SetCollectionEnabled(false) is dropped.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "LEVEL_START");
    EXPECT_EQ(lines[0]["params"]["LEVEL_NUMBER"], 3);
    EXPECT_EQ(lines[0]["params"]["WHERE"], "lobby \"x\"\n");
    EXPECT_FLOAT_EQ(lines[0]["value"].get<float>(), 2.5f);
    EXPECT_EQ(lines[1]["event"], "login");
    // The id given to SetUserId earlier is added to the parameters of the later login event.
    EXPECT_EQ(lines[1]["params"]["user_id"], "device-1");
    EXPECT_EQ(lines[2]["params"]["Level"], "3");
    std::filesystem::remove_all(dir);
}

// Splits a file into lines that keep their '\n', so a last line without one is still returned.
// "a\nb" gives "a\n" and "b"; an empty file gives nothing.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t nl = all.find('\n', start);
        out.push_back(all.substr(start, nl == std::string::npos ? std::string::npos : nl - start + 1));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

// Exits 0 when an event that does not fit in what is left of the disk leaves no part of itself behind.
[[noreturn]] void AppendOnAFullDisk(const std::filesystem::path& file) {
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. Ignored, the
    // write fails with an error that the outbox can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    std::error_code ec;
    rlimit cap{};
    // Leaves room for 40 more bytes while the event needs over 4000, so its beginning can reach
    // the file before the write fails.
    cap.rlim_cur = cap.rlim_max = std::filesystem::file_size(file, ec) + 40;
    setrlimit(RLIMIT_FSIZE, &cap);
    bool reported = false;
    Log::SetCallback([&](LogLevel, std::string_view m) {
        reported = reported || m.find("analytics outbox cannot be written") != std::string_view::npos;
    });
    AnalyticsOutbox box(file, nullptr);
    box.Append({"app", "LEVEL_CLEAR", std::nullopt, {{"WHERE", std::string(4000, 'w')}}});
    // Leaves at once, without running destructors or exit handlers in the child.
    std::_Exit(reported ? 0 : 1);
}

TEST(AnalyticsOutboxTest, AWriteThatFailsLeavesNoTornLine) {
    auto dir = vren::test::MakeTempDir("vren-outbox-full");
    auto file = dir / "analytics.jsonl";
    AnalyticsOutbox box(file, nullptr);
    box.Append({"app", "LEVEL_START", std::nullopt, {{"LEVEL_NUMBER", 1}}});
    // Runs in a child process, so the ignored signal, the log callback and the lowered limit end
    // with it.
    EXPECT_EXIT(AppendOnAFullDisk(file), ::testing::ExitedWithCode(0), "");
    ASSERT_EQ(Lines(file).size(), 1u) << "the partial line is removed again";
    // A line torn by a crash before this version stays apart from the next one.
    std::ofstream(file, std::ios::app | std::ios::binary) << R"({"logger":"app","eve)";
    // The box was built before the torn text appeared, so Append has to notice the missing newline
    // now and end that line first. The file then holds the first event, the torn piece and this
    // event.
    box.Append({"app", "LEVEL_FAIL", std::nullopt, {}});
    auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(ParseJson(lines[0]));
    EXPECT_FALSE(ParseJson(lines[1]));
    auto last = ParseJson(lines[2]);
    ASSERT_TRUE(last) << lines[2];
    EXPECT_EQ((*last)["event"], "LEVEL_FAIL");
    std::filesystem::remove_all(dir);
}

TEST(LocalNotificationsTest, ScheduleReplacesByIdAndSurvivesARestart) {
    auto dir = vren::test::MakeTempDir("vren-notif");
    auto file = dir / "notifications.json";
    {
        StoredLocalNotifications n(file);
        EXPECT_FALSE(n.IsInitialised());
        n.Initialise({"GameChannel", "Vren Channel", "Vren"});
        n.Schedule({101, "t1", "b1", DateTime(2027, 1, 1, 9, 0, 0), false});
        n.Schedule({101, "t1b", "b1b", DateTime(2027, 1, 2, 9, 0, 0), false});
        n.Schedule({102, "t2", "b2", DateTime(2027, 1, 3, 9, 0, 0), false});
        n.Cancel(102);
        // Cancelling an unknown id changes nothing.
        n.Cancel(999);
    }
    StoredLocalNotifications again(file);
    EXPECT_TRUE(again.IsInitialised());
    auto p = again.Pending();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].title, "t1b");
    EXPECT_EQ(p[0].deliveryTime, DateTime(2027, 1, 2, 9, 0, 0));
    // A file that cannot be parsed reads as a fresh, uninitialised store instead of failing.
    std::ofstream(file) << "{not json";
    StoredLocalNotifications broken(file);
    EXPECT_FALSE(broken.IsInitialised());
    std::filesystem::remove_all(dir);
}

TEST(Uuid, AVersionFourIdFromTheOsEntropySource) {
    // Equal seeds make both fallback generators yield the same numbers, so ids drawn from them
    // would be equal.
    engine::Random a(7), b(7);
    std::string x = engine::NewUuid(a), y = engine::NewUuid(b);
    ASSERT_EQ(x.size(), 36u);
    for (int dash : {8, 13, 18, 23}) EXPECT_EQ(x[dash], '-') << x;
    // In the 8-4-4-4-12 layout the third group starts at index 14 with the version digit, and the
    // fourth at index 19 with the variant digit.
    EXPECT_EQ(x[14], '4') << "version 4: " << x;
    EXPECT_NE(std::string("89ab").find(x[19]), std::string::npos) << "RFC 4122 variant: " << x;
    EXPECT_NE(x, y) << "equal fallback generators, yet the OS bytes differ";
    EXPECT_EQ(a.Next(), engine::Random(7).Next()) << "the fallback is not drawn from while the OS answers";
}

}  // namespace

/*
 * Drives UIManager through focus, pause and quit events of a headless world and checks what is
 * left behind: pending notifications and the session times in the preferences. SessionWorld builds
 * the started state that most tests share, with a clock that the tests move by hand. Losing focus
 * schedules three reminders and gaining it cancels them, while pausing and resuming decides
 * whether a session has ended. Two tests build a bare world instead, to reach the states before
 * the notification service is initialised and before the manager has started.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/Language.h"
#include "core/PlayerDataManager.h"
#include "core/ServerDataTable.h"
#include "engine/Notifications.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/UIManager.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// A started UI manager and player state store, with the notification channel set up and the clock at a
// Monday 10:00 local time.
class SessionWorld {
public:
    SessionWorld() {
        hw.clock().SetOffsetHours(2);
        hw.clock().SetLocal(DateTime(2026, 1, 5, 10, 0, 0, 0, DateTimeKind::Local));
        hw.notifications().Initialise({"GameChannel", "Game Channel", "Game"});
        DeviceLanguage::Set(hw.world(), SystemLanguage::English);
        ui = hw.world().CreateGameObject("UIManager")->AddComponent<UIManager>();
        player = hw.world().CreateGameObject("PlayerDataManager")->AddComponent<PlayerDataManager>();
        // One frame runs the start hooks of both components. Before that the manager ignores pause
        // events, as a test below shows.
        hw.Step();
        table = ServerDataTable::Instance();
        // Tests overwrite SessionTimeMinute on the table instance; the destructor puts this value
        // back so that a later test does not inherit it.
        savedSessionMinute = table->SessionTimeMinute;
    }
    ~SessionWorld() { table->SessionTimeMinute = savedSessionMinute; }

    // Keyed by notification id, so a test can look up one reminder whatever order the service
    // lists them in.
    std::map<int, engine::PendingNotification> Pending() {
        std::map<int, engine::PendingNotification> out;
        for (auto& n : hw.notifications().Pending()) out[n.id] = n;
        return out;
    }
    // The fallback text makes a missing key differ from any stored time, so a test can assert that
    // nothing was written.
    std::string Pref(const char* key) { return hw.prefs().GetString(key, "<none>"); }
    void Wait(double seconds) { hw.clock().Advance(seconds); }

    // Must come before w, which is bound to this world while the members are built in declaration
    // order.
    vren::test::HeadlessWorld hw;
    engine::World& w = hw.world();
    UIManager* ui = nullptr;
    PlayerDataManager* player = nullptr;
    ServerDataTable* table = nullptr;
    int savedSessionMinute = 10;
};

// The reminders are due 1, 3 and 7 days after the loss of focus at the same local time: from 5
// January 10:00 to the 6th, 8th and 12th at 10:00.
TEST(UIManagerSession, LosingFocusSchedulesTheRetentionRemindersFromThatMoment) {
    SessionWorld s;
    s.w.SendAppFocus(false);
    auto pending = s.Pending();
    struct Expected {
        int id;
        DateTime due;
        const char* title;
        const char* body;
    };
    // The texts of the sheet's retention keys in English, the device language here.
    const Expected expected[] = {
        {101, DateTime(2026, 1, 6, 10, 0, 0, 0, DateTimeKind::Local), "We miss you!",
         "Your home is waiting for its next decoration."},
        {102, DateTime(2026, 1, 8, 10, 0, 0, 0, DateTimeKind::Local), "New puzzles are waiting",
         "Merge a few pieces and earn stars for your next task."},
        {103, DateTime(2026, 1, 12, 10, 0, 0, 0, DateTimeKind::Local), "Long time no see!",
         "Your clients are still dreaming of their new homes."},
    };
    ASSERT_EQ(pending.size(), 3u);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        ASSERT_TRUE(pending.count(e.id));
        EXPECT_EQ(pending[e.id].deliveryTime.ToText(), e.due.ToText());
        EXPECT_EQ(pending[e.id].title, e.title);
        EXPECT_EQ(pending[e.id].body, e.body);
        EXPECT_FALSE(pending[e.id].reschedule);
    }

    // A second loss an hour later replaces the three; no duplicates.
    s.Wait(3600);
    s.w.SendAppFocus(false);
    pending = s.Pending();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[101].deliveryTime.ToText(),
              DateTime(2026, 1, 6, 11, 0, 0, 0, DateTimeKind::Local).ToText());
}

TEST(UIManagerSession, GainingFocusCancelsTheRemindersAndDismissesShownOnes) {
    SessionWorld s;
    s.w.SendAppFocus(false);
    int dismissed = s.hw.notifications().DismissCount();
    // Schedules notification 104, which is not one of the retention reminders and so has to
    // survive the return of focus.
    s.ui->SetNewEventEpisodeLocalNotification();
    s.w.SendAppFocus(true);
    auto pending = s.Pending();
    EXPECT_EQ(pending.size(), 1u);
    EXPECT_TRUE(pending.count(104)) << "only the retention reminders are cancelled";
    EXPECT_EQ(s.hw.notifications().DismissCount(), dismissed + 1);
}

// Uses a plain HeadlessWorld because SessionWorld would initialise the notification service.
TEST(UIManagerSession, WithoutAnInitialisedServiceFocusChangesTouchNothing) {
    vren::test::HeadlessWorld hw;
    hw.world().CreateGameObject("UIManager")->AddComponent<UIManager>();
    hw.Step();
    hw.world().SendAppFocus(false);
    hw.world().SendAppFocus(true);
    EXPECT_TRUE(hw.notifications().Pending().empty());
    EXPECT_EQ(hw.notifications().DismissCount(), 0);
}

// A pause ends the session once it is at least as long as SessionTimeMinute, so 10 against 10 ends
// it and 9.99 does not. With the option at 0, even a resume without any time passing ends it.
TEST(UIManagerSession, PauseLengthAgainstTheSessionOption) {
    struct Case {
        double pauseMinutes;
        int sessionMinute;
        bool endsSession;
    };
    const Case cases[] = {
        {9, 10, false},  {9.99, 10, false}, {10, 10, true}, {25, 10, true},
        {4.5, 5, false}, {5, 5, true},      {0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pauseMinutes) + " min against " + std::to_string(c.sessionMinute));
        SessionWorld s;
        s.table->SessionTimeMinute = c.sessionMinute;
        // Both keys are removed so that whatever is read afterwards was written by this pause and
        // resume.
        s.hw.prefs().DeleteKey(PlayerDataManager::KEY_SESSION_START_DATE_TIME);
        s.hw.prefs().DeleteKey(PlayerDataManager::KEY_SESSION_END_DATE_TIME);
        s.player->IsFirstSession = true;

        s.w.SendAppPause(true);
        EXPECT_TRUE(s.ui->IsAppPause);
        s.Wait(c.pauseMinutes * 60);
        // The clock stands still until the next Wait, so the text taken here must equal the stamp
        // written by the resume exactly.
        std::string now = s.hw.clock().LocalNow().ToText();
        s.w.SendAppPause(false);

        EXPECT_FALSE(s.ui->IsAppPause);
        // The start is stamped on each of these resumes, long or short; the end stamp and the
        // cleared IsFirstSession depend on the length of the pause.
        EXPECT_EQ(s.Pref(PlayerDataManager::KEY_SESSION_START_DATE_TIME), now);
        EXPECT_EQ(s.Pref(PlayerDataManager::KEY_SESSION_END_DATE_TIME), c.endsSession ? now : "<none>");
        EXPECT_EQ(s.player->IsFirstSession, !c.endsSession);
    }
}

// A resume counts only if the manager recorded a pause first. In the second block the pause comes
// before the start hook and is ignored, so the resume after the start has nothing to measure and
// writes no start time.
TEST(UIManagerSession, ResumeWithoutAPauseOrBeforeStartChangesNothing) {
    {
        SessionWorld s;
        s.hw.prefs().DeleteKey(PlayerDataManager::KEY_SESSION_START_DATE_TIME);
        s.w.SendAppPause(false);
        EXPECT_EQ(s.Pref(PlayerDataManager::KEY_SESSION_START_DATE_TIME), "<none>");
    }
    {
        vren::test::HeadlessWorld hw;
        auto* ui = hw.world().CreateGameObject("UIManager")->AddComponent<UIManager>();
        hw.world().SendAppPause(true);  // before the start hook
        EXPECT_FALSE(ui->IsAppPause);
        hw.Step();
        hw.world().SendAppPause(false);
        EXPECT_FALSE(hw.prefs().HasKey(PlayerDataManager::KEY_SESSION_START_DATE_TIME));
    }
}

TEST(UIManagerSession, QuitStampsTheSessionEndAndSaves) {
    SessionWorld s;
    s.hw.prefs().DeleteKey(PlayerDataManager::KEY_SESSION_END_DATE_TIME);
    // Taken before the quit, because setup may already have saved. The test asks for more saves,
    // not for an exact number.
    int saves = s.hw.prefs().SaveCount();
    s.w.SendAppQuit();
    EXPECT_EQ(s.Pref(PlayerDataManager::KEY_SESSION_END_DATE_TIME), s.hw.clock().LocalNow().ToText());
    EXPECT_GT(s.hw.prefs().SaveCount(), saves);
}

}  // namespace

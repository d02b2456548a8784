/*
 * Checks the countdown format, the states of the daily bonus icon, the level gate of the ranking
 * icon and the click event of an icon. The icons are put on bare objects rather than taken from
 * the lobby, so each test sets the player's fields and the clock first and then runs a Tick or a
 * Step to make the icon read them. Only the click test enters the lobby, because it also hands
 * icon types to the lobby's own handler.
 */
#include <gtest/gtest.h>

#include "core/ServerDataTable.h"
#include "engine/Clock.h"
#include "engine/ui/Text.h"
#include "lobby/BaseLobbyIcon.h"
#include "tests/lobby/LobbyTestWorld.h"

namespace vren::test {
namespace {

TEST(LobbyIcons, TimeTextsOfTheCountdown) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Negative time counts as zero. Zero hours are left out, so 3600 seconds need three parts but
    // 59 only two. The last case is one day, no hours, one minute and one second, which gives
    // "1D:01:01".
    for (Case c : {Case{59, "00:59"}, Case{3600, "01:00:00"}, Case{2 * 3600 + 5 * 60 + 9, "02:05:09"},
                   Case{0, "00:00"}, Case{-5, "00:00"}, Case{86400 + 61, "1D:01:01"}})
        EXPECT_EQ(Qel::IconDailyBonus::GetReplaceTime3(c.seconds), c.text) << c.seconds;
}

// The daily bonus icon on a bare object: its badges and time text after each tick.
struct BonusIcon {
    // Declared first so that the world exists before the constructor body builds objects in it;
    // the pointers below refer to those objects and are good only as long as the world lives.
    LobbyTestWorld t;
    Qel::IconDailyBonus* icon = nullptr;
    engine::GameObject *time = nullptr, *ads = nullptr;
    engine::Text* timer = nullptr;
    BonusIcon() {
        auto* go = engine::CreateUIObject(t.w(), "Icon");
        icon = go->AddComponent<Qel::IconDailyBonus>();
        time = engine::CreateUIObject(t.w(), "objTime", go);
        ads = engine::CreateUIObject(t.w(), "objAds", go);
        timer = engine::CreateUIObject(t.w(), "txtTimer", time)->AddComponent<engine::Text>();
        icon->objTime = time;
        icon->objAds = ads;
        icon->txtTimer = timer;
        t.hw.Step();
    }
    void SetLocal(engine::DateTime local) { t.hw.clock().SetLocal(local); }
};

TEST(LobbyIcons, DailyBonusShowsTheBonusTheAdSpinOrTheTimeToMidnight) {
    BonusIcon b;
    auto* player = b.t.player();
    b.SetLocal(engine::DateTime(2026, 3, 10, 21, 59, 30, 0, engine::DateTimeKind::Local));
    player->lastRecvDailyBonusDateTime =
        engine::DateTime(2026, 3, 9, 10, 0, 0, 0, engine::DateTimeKind::Local);
    b.icon->Tick();
    EXPECT_EQ(b.timer->text, "Free!") << "yesterday's bonus: today's is waiting";
    EXPECT_TRUE(b.time->ActiveSelf());
    EXPECT_FALSE(b.ads->ActiveSelf());

    // A bonus taken today leaves two states, and the ad spin comes before the countdown: the time
    // text returns only once the spin is no longer playable.
    player->lastRecvDailyBonusDateTime =
        engine::DateTime(2026, 3, 10, 9, 0, 0, 0, engine::DateTimeKind::Local);
    player->IsDailyADPlayabled = true;
    b.icon->Tick();
    EXPECT_TRUE(b.ads->ActiveSelf());
    EXPECT_FALSE(b.time->ActiveSelf());

    player->IsDailyADPlayabled = false;
    b.icon->Tick();
    EXPECT_FALSE(b.ads->ActiveSelf());
    EXPECT_TRUE(b.time->ActiveSelf());
    // From 21:59:30 to midnight are 2 hours, no minutes and 30 seconds.
    EXPECT_EQ(b.timer->text, "02:00:30");
}

TEST(LobbyIcons, TheFirstTickAfterMidnightShowsTheBonusAgain) {
    BonusIcon b;
    auto* player = b.t.player();
    player->lastRecvDailyBonusDateTime =
        engine::DateTime(2026, 3, 10, 9, 0, 0, 0, engine::DateTimeKind::Local);
    player->IsDailyADPlayabled = false;
    b.SetLocal(engine::DateTime(2026, 3, 10, 23, 59, 59, 0, engine::DateTimeKind::Local));
    b.icon->Tick();
    EXPECT_EQ(b.timer->text, "00:01");
    // Two seconds from 23:59:59 lead to 00:00:01 on the 11th, so the bonus received on the 10th is
    // now yesterday's.
    b.t.hw.clock().Advance(2);
    b.icon->Tick();
    EXPECT_EQ(b.timer->text, "Free!");
}

// Clocks going forward tonight: the countdown counts the hour that never happens.
TEST(LobbyIcons, TheCountdownCountsADaylightSavingChangeTonight) {
    BonusIcon b;
    auto* player = b.t.player();
    player->lastRecvDailyBonusDateTime =
        engine::DateTime(2026, 3, 28, 9, 0, 0, 0, engine::DateTimeKind::Local);
    player->IsDailyADPlayabled = false;
    b.t.hw.clock().SetOffsetHours(1);
    b.t.hw.clock().SetUtc(
        engine::DateTime(2026, 3, 28, 19, 0, 0, 0, engine::DateTimeKind::Utc));  // local 20:00
    // The offset goes from 1 to 2 at 21:00 UTC, so the coming local midnight is 22:00 UTC. From
    // 19:00 UTC that is three hours, whereas plain subtraction of the wall times, 20:00 from
    // 24:00, would give four.
    b.t.hw.clock().SetOffsetChange(engine::DateTime(2026, 3, 28, 21, 0, 0, 0, engine::DateTimeKind::Utc), 2);
    b.icon->Tick();
    EXPECT_EQ(b.timer->text, "03:00:00");
}

TEST(LobbyIcons, RankingShowsFromItsLevel) {
    int keep = 0;
    for (auto [level, shown] : {std::pair{9, false}, std::pair{10, true}, std::pair{11, true}}) {
        LobbyTestWorld t;
        // The table is shared through Instance(), so the old minimum is put back at the end of
        // each round. The check in between has to be an EXPECT: a failing ASSERT would leave the
        // test at once and skip the restore.
        keep = ServerDataTable::Instance()->RANKING_MIN_LEVEL;
        ServerDataTable::Instance()->RANKING_MIN_LEVEL = 10;
        t.player()->CurrentLevelNo = level;
        auto* go = engine::CreateUIObject(t.w(), "Ranking");
        go->AddComponent<Qel::IconRanking>();
        t.hw.Step();
        EXPECT_EQ(go->ActiveSelf(), shown) << level;
        ServerDataTable::Instance()->RANKING_MIN_LEVEL = keep;
    }
}

TEST(LobbyIcons, AClickRaisesTheIconTypeAndTheLobbyOpensNothingWithoutAPopup) {
    LobbyTestWorld t;
    t.EnterLobby();
    auto* go = engine::CreateUIObject(t.w(), "Pack");
    auto* icon = go->AddComponent<Qel::IconStarterPack>();
    std::vector<Qel::BaseLobbyIcon::eLobbyIconType> got;
    icon->OnClick.Add([&](Qel::BaseLobbyIcon::eLobbyIconType type) { got.push_back(type); });
    icon->Click();
    EXPECT_EQ(got, std::vector{Qel::BaseLobbyIcon::eLobbyIconType::STARTER_PACK});
    t.lobby()->OnPressIcon(Qel::BaseLobbyIcon::eLobbyIconType::STARTER_PACK);
    t.lobby()->OnPressIcon(Qel::BaseLobbyIcon::eLobbyIconType::RANKING);
    t.hw.Step();
    EXPECT_EQ(t.TopType(), PopupType::PopupNone);
}

}  // namespace
}  // namespace vren::test

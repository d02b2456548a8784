/*
 * Opens the event popups, widgets and reward box in a headless lobby and checks what their child
 * objects show as simulated time passes. Each test builds its own LobbyTestWorld and enters the
 * lobby before spawning a template, because templates are placed under the lobby's object. The
 * views are then driven through their own calls while StepSeconds moves their animations on, so
 * the waits between checks are part of what is tested. The last test draws the views to PNG files,
 * one set for each of four languages.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/ServerDataTable.h"
#include "engine/GameObject.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "liveops/CommonUserLocalData.h"
#include "liveops/DailyMissionBoxGet.h"
#include "liveops/DailyMissionCommingSoon.h"
#include "liveops/DailyMissionItem.h"
#include "liveops/EventTemplates.h"
#include "liveops/IconPartyTime.h"
#include "liveops/PartyTimeGauge.h"
#include "liveops/PopupItemWinningStreak.h"
#include "liveops/PopupWinStreakInfo.h"
#include "liveops/UserLocalPartyTime.h"
#include "tests/lobby/LobbyTestWorld.h"
#include "ui/IPopupData.h"

using engine::GameObject;
using vren::test::LobbyTestWorld;

namespace {

// A cool time of 0 makes the event endless, so the tests do not hang on where the clock stands in
// a cycle. UpdateEventData comes last so that it sees all four options, and the callers run this
// before entering the lobby.
void PartyTimeOn(ServerDataTable& table) {
    auto& o = table.m_dicTableOption;
    o["WINNING_STREAK_ONOFF"] = "1";
    o["WINNING_STREAK_FIRST_LEVEL"] = "1";
    o["WINNING_STREAK_PROGRESS_TIME"] = "48";
    o["WINNING_STREAK_COOL_TIME"] = "0";
    table.UpdateEventData();
}

// Needs a lobby, as the new object becomes its child. The result is null both when the template
// cannot be made and when its root lacks the component T.
template <class T>
T* Spawn(LobbyTestWorld& t, const char* name) {
    GameObject* go = t.w().Instantiate(name, t.lobby()->GetGameObject());
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

TEST(EventViews, WinStreakInfoAsTheAlertMarksTheStepsAndStampsTheAlert) {
    // The popup's argument tells the two ways of opening apart. With false it counts as the alert:
    // isForce is set and the alert time is stamped. With true it leaves the alert due. Each case
    // needs a new world, since the stamp of the first would make the alert of the second no longer
    // due.
    struct Case {
        bool autoPopup;
        bool stamped;
    } cases[] = {{false, true}, {true, false}};
    for (auto c : cases) {
        LobbyTestWorld t;
        PartyTimeOn(*ServerDataTable::Instance());
        t.EnterLobby();
        auto* party = t.player()->commonUserLocalData->GetData<UserLocalPartyTime>();
        ASSERT_TRUE(party->IsEventOn);
        ASSERT_TRUE(party->IsViewAlert()) << "a first run has the alert due";
        // Two steps reached means that the first two marks are lit and the third stays dark. The
        // count is set before the popup is queued, so it is in place when the popup opens.
        party->SetAchievementGoalCount(2);
        t.popups()->Add(PopupType::PopupWinningStreakInfo, std::make_shared<PopupDataEvent>(c.autoPopup));
        t.hw.StepSeconds(1);
        ASSERT_EQ(t.TopType(), PopupType::PopupWinningStreakInfo);
        auto* popup = dynamic_cast<PopupWinStreakInfo*>(t.popups()->CurrentPopup.Get());
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->listWin.size(), 3u);
        EXPECT_TRUE(popup->listWin[0].obj->ActiveSelf());
        EXPECT_TRUE(popup->listWin[1].obj->ActiveSelf());
        EXPECT_FALSE(popup->listWin[2].obj->ActiveSelf());
        EXPECT_EQ(popup->isForce, c.stamped);
        EXPECT_EQ(!party->IsViewAlert(), c.stamped);
        if (c.stamped) {
            // One second has been stepped since the popup was queued, so a stamp made at the open
            // is at most about that old; 1.5 leaves room for frame rounding.
            EXPECT_LE(t.hw.clock().LocalNow().SecondsSince(party->ViewAlertTime), 1.5)
                << "stamped at the open";
            // The stamp must also reach the preferences, not just the object in memory. The saved
            // text is the alert time followed by the count of 2 set above and a further field,
            // joined by underscores.
            EXPECT_EQ(t.w().Prefs().GetString("partyTime"), party->ViewAlertTime.ToText() + "_2_0");
        }
        popup->OnPressPlay();
        t.hw.StepSeconds(1);
        EXPECT_EQ(t.popups()->CurrentPopup, nullptr);
    }
}

// Covers the gauge in three stages: a marker picked by index, a falling streak and a rising one.
// The stages share one gauge, so each starts from the state the last one left.
TEST(EventViews, PartyTimeGaugeMarkersSlideAndColour) {
    LobbyTestWorld t;
    t.EnterLobby();
    auto* g = Spawn<PartyTimeGauge>(t, kTemplatePartyTimeGauge);
    ASSERT_NE(g, nullptr);
    g->SetTargetEffect(0);
    EXPECT_TRUE(g->listGauge[0].targetObj->ActiveSelf());
    EXPECT_FALSE(g->listGauge[0].objOpen->ActiveSelf()) << "the first marker shows closed";
    EXPECT_TRUE(g->listGauge[0].objClose->ActiveSelf());
    EXPECT_FALSE(g->listGauge[1].targetObj->ActiveSelf());
    EXPECT_FALSE(g->listGauge[2].targetObj->ActiveSelf());

    // This is a copy, so it still holds the old colour after the call. Text that cannot be read as
    // a colour must leave the fill as it is.
    const engine::Color before = g->fillImage->color;
    g->SetGaugeColor(std::string("not a colour"));
    EXPECT_EQ(g->fillImage->color.r, before.r);
    // The arguments run from the old value to the new one. The slider is put on the old value, 2,
    // at once and moves to 1 later, while the colour and the text for a fallen streak change
    // immediately.
    g->Attack(2, 1, "#FF0000");
    EXPECT_FLOAT_EQ(g->fillImage->color.g, 0);
    EXPECT_TRUE(g->textDesc->GetGameObject()->ActiveSelf()) << "the streak fell";
    EXPECT_FLOAT_EQ(g->slider->Value(), 2);
    t.hw.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(g->slider->Value(), 2) << "it waits 0.7 s";
    // This makes 1.1 s since the call: past the 0.7 s wait and long enough for the slide to have
    // ended.
    t.hw.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(g->slider->Value(), 1);

    // A rising streak hides the text again, and on reaching 3 the three markers are open with
    // their explosions showing.
    g->Attack(1, 3, "#00FF00");
    EXPECT_FALSE(g->textDesc->GetGameObject()->ActiveSelf());
    t.hw.StepSeconds(1);
    EXPECT_FLOAT_EQ(g->slider->Value(), 3);
    for (auto& m : g->listGauge) {
        EXPECT_TRUE(m.objOpen->ActiveSelf()) << m.id;
        EXPECT_TRUE(m.particalExplosion->ActiveSelf()) << m.id;
    }
}

TEST(EventViews, WinningStreakItemAndIcon) {
    LobbyTestWorld t;
    t.EnterLobby();
    auto* item = Spawn<PopupItemWinningStreak>(t, kTemplateItemWinningStreak);
    ASSERT_NE(item, nullptr);
    item->Set(2);
    // The streak is measured against 3 steps, so 2 fills two thirds of the gauge, and just the
    // reward belonging to step 2 is shown.
    EXPECT_NEAR(item->imageGauge->FillAmount(), 2.0f / 3, 1e-5);
    EXPECT_EQ(item->txtBoosterCount->text, "2/3");
    for (auto& r : item->listItem) EXPECT_EQ(r.obj->ActiveSelf(), r.step == 2) << r.step;
    // With the second argument true the change is played over time: the changed reward is still
    // hidden right after the call and appears, with the gauge full, within 0.3 s.
    item->Set(3, true);
    EXPECT_FALSE(item->objChangeReward->ActiveSelf());
    t.hw.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(item->imageGauge->FillAmount(), 1);
    EXPECT_TRUE(item->objChangeReward->ActiveSelf());
    EXPECT_EQ(item->txtBoosterCount->text, "3/3");

    auto* icon = Spawn<IconPartyTime>(t, kTemplateIconPartyTime);
    ASSERT_NE(icon, nullptr);
    icon->DeActive();
    EXPECT_FALSE(icon->GetGameObject()->ActiveSelf());
    icon->Init();
    EXPECT_TRUE(icon->GetGameObject()->ActiveSelf()) << "an endless event shows at once";
    EXPECT_TRUE(icon->objUnLimit->ActiveSelf());
    // The same Init call picks its look from this setting: the endless one before, the limited one
    // with room for a remaining time after. Active then shows the text it is given unchanged.
    icon->SetTimeEvent(true);
    icon->Init();
    EXPECT_TRUE(icon->objLimit->ActiveSelf());
    icon->Active(std::string("01d 05h"));
    EXPECT_EQ(icon->textRemainTime->text, "01d 05h");
}

TEST(EventViews, DailyMissionWidgetFillsAndShowsItsRewards) {
    LobbyTestWorld t;
    t.EnterLobby();
    SceneLobby* lobby = t.lobby();
    ASSERT_TRUE(lobby->missionItem);
    EXPECT_FALSE(lobby->missionItem->ActiveSelf()) << "nothing shows the widget";
    EXPECT_FALSE(lobby->missionCommingSoon->ActiveSelf());
    auto* m = lobby->missionItem->GetComponent<DailyMissionItem>();
    ASSERT_NE(m, nullptr);
    using R = ServerDailyMission::Reward;
    // A count of 7 against a maximum of 5 must be cut for both the text and the gauge, giving
    // "5/5" and a fill of 1.
    m->Set("Event/Collect", 7, 5, {R{ServerItemIndex::Coin, 10}}, false);
    EXPECT_EQ(m->txtPercent->text, "5/5") << "the count stops at the maximum";
    EXPECT_FLOAT_EQ(m->imgGauge->FillAmount(), 1);
    EXPECT_TRUE(m->listIcon[0].obj->ActiveSelf());
    EXPECT_FALSE(m->listIcon[1].obj->ActiveSelf());
    EXPECT_EQ(m->listIcon[0].txtCount->text, "10");
    EXPECT_TRUE(m->objCurrentReward->ActiveSelf());
    // A maximum of 0 would make the fill a division by zero, so it has to be handled as empty.
    // These rewards also move the display from the first icon to the second, and the first must be
    // switched off, having been left on by the call before.
    m->Set("Event/Collect", 0, 0, {R{ServerItemIndex::UnlimitHeartMinute, 30}, R{ServerItemIndex::Coin, 1}},
           false);
    EXPECT_EQ(m->txtPercent->text, "0/0");
    EXPECT_FLOAT_EQ(m->imgGauge->FillAmount(), 0) << "a maximum of 0 shows empty";
    EXPECT_FALSE(m->listIcon[0].obj->ActiveSelf());
    EXPECT_TRUE(m->listIcon[1].obj->ActiveSelf());
    // Without a maximum the number is taken as a percentage and shown as such.
    m->Set("Event/Collect", 40, {});
    EXPECT_EQ(m->txtPercent->text, "40%");
    // The third argument is the length of the animation in seconds; 0.6 s of stepping is enough
    // for the text to arrive at "3/4".
    m->SetActionProgress(3, 4, 0.5f);
    t.hw.StepSeconds(0.6);
    EXPECT_EQ(m->txtPercent->text, "3/4");
    // Taking the reward swaps the current reward for the completed one, and changing the view
    // afterwards must clear the completed mark again.
    m->GetReward();
    EXPECT_TRUE(m->objCompleteReward->ActiveSelf());
    EXPECT_FALSE(m->objCurrentReward->ActiveSelf());
    m->ChangeViewReward(2);
    EXPECT_FALSE(m->objCompleteReward->ActiveSelf());
    m->Tick("01:40:00");
    EXPECT_EQ(m->txtTimer->text, "01:40:00");
    lobby->missionCommingSoon->GetComponent<DailyMissionCommingSoon>()->Tick("23:00:00");
    // Unlimited hearts are counted in minutes, so the count carries a unit where a Coin count is
    // the bare number, as in "10" above.
    EXPECT_EQ(DailyMissionItem::RewardCountText(ServerItemIndex::UnlimitHeartMinute, 30), "30m");
}

TEST(EventViews, RewardBoxOpensOnATapSpreadsItsSlotsAndPays) {
    LobbyTestWorld t;
    t.EnterLobby();
    auto* box = Spawn<DailyMissionBoxGet>(t, kTemplateDailyMissionBox);
    ASSERT_NE(box, nullptr);
    using R = ServerDailyMission::Reward;
    // The routine fills three slots of the box, one for each reward, and then waits for a tap.
    box->StartRoutine(box->CoroutineDailyMissionBoxGet(
        {R{ServerItemIndex::Coin, 10}, R{ServerItemIndex::Heart, 2}, R{ServerItemIndex::SoftCoin, 3}}));
    // A fourth slot left with a kind from an earlier box is paid too.
    box->listItem[3].id = ServerItemIndex::Coin;
    box->listItem[3].cnt = 1;
    t.hw.Step();
    EXPECT_EQ(box->listItem[0].txtCnt->text, "x10");
    box->OnPressAcceptReward();
    EXPECT_FALSE(box->isPreeAbled) << "a tap before the box has opened does nothing";
    t.hw.StepSeconds(0.8);
    ASSERT_TRUE(box->isPreeAbled);
    EXPECT_TRUE(box->txtTapToOpen->GetGameObject()->ActiveSelf());
    // The balance is read just before the taps. The second tap comes without a frame in between,
    // so it checks that the box pays once. Of the rewards just the Coin slots count here: 10 from
    // the first and 1 from the fourth make 11.
    const int coins = t.player()->Coin();
    box->OnPressAcceptReward();
    box->OnPressAcceptReward();
    t.hw.StepSeconds(1.2);
    // The three slots fan out with the first at the top centre and the others lower, 130 to either
    // side. The unused fourth is not moved there and stays at y = -300, although it is paid.
    const engine::Vector2 want[] = {{0, 114}, {-130, 80}, {130, 80}};
    for (int i = 0; i < 3; ++i) {
        engine::Vector3 p =
            box->listItem[static_cast<std::size_t>(i)].objTarget->GetTransform()->LocalPosition();
        EXPECT_NEAR(p.x, want[i].x, 0.5f) << i;
        EXPECT_NEAR(p.y, want[i].y, 0.5f) << i;
    }
    EXPECT_NEAR(box->listItem[3].objTarget->GetTransform()->LocalPosition().y, -300, 0.5f) << "not shown";
    t.hw.StepSeconds(1);
    EXPECT_EQ(t.player()->Coin(), coins + 11) << "paid once, the extra slot included";
    t.hw.StepSeconds(3);
    EXPECT_TRUE(box->isCompleteReward);
}

// The views in the look of the game, written to the build folder to look at in a few scripts.
TEST(EventViews, RenderedInSeveralLanguages) {
    for (const char* lang : {"en", "ar", "th", "ko"}) {
        // The value is copied into a string because setenv may invalidate the pointer that getenv
        // returned. An empty optional records that LANG was not set, which is restored differently
        // at the end.
        std::optional<std::string> old;
        if (const char* o = std::getenv("LANG")) old = o;
        // Set before the world is built, so that the whole world is created and drawn under this
        // language. The inner block destroys that world before LANG is put back. The checks inside
        // are EXPECT, since a failing ASSERT would leave the test with LANG still changed.
        setenv("LANG", lang, 1);
        {
            LobbyTestWorld t;
            engine::RenderAssets::Install(t.w(), VREN_TEST_DATA_DIR);
            PartyTimeOn(*ServerDataTable::Instance());
            t.EnterLobby();
            // The widget is hidden when the lobby opens, so it has to be switched on to be in the
            // picture.
            t.lobby()->missionItem->SetActive(true);
            auto* m = t.lobby()->missionItem->GetComponent<DailyMissionItem>();
            m->Set("Event/Collect", 2, 5, {{ServerItemIndex::Coin, 10}}, false);
            m->Tick("05:12:40");
            auto* gauge = Spawn<PartyTimeGauge>(t, kTemplatePartyTimeGauge);
            gauge->GetGameObject()->GetTransform()->SetLocalPosition({0, -120, 0});
            gauge->Attack(2, "#F28C28");
            t.hw.StepSeconds(0.5);
            const std::filesystem::path dir(VREN_BINARY_DIR);
            // The check is that a file could be written; the pixels are not compared with
            // anything, so the look has to be judged by eye.
            EXPECT_TRUE(engine::WritePng(engine::SceneRenderer::Capture(t.w()),
                                         dir / ("event-lobby-" + std::string(lang) + ".png")));
            t.player()->commonUserLocalData->GetData<UserLocalPartyTime>()->SetAchievementGoalCount(2);
            t.popups()->Add(PopupType::PopupWinningStreakInfo, std::make_shared<PopupDataEvent>(false));
            t.hw.StepSeconds(1);
            EXPECT_TRUE(engine::WritePng(engine::SceneRenderer::Capture(t.w()),
                                         dir / ("event-winstreak-" + std::string(lang) + ".png")));
            // The popup is closed and given a second to go away, so that it does not cover the box
            // in the next picture.
            t.popups()->CurrentPopup->OnEventClose();
            t.hw.StepSeconds(1);
            auto* box = Spawn<DailyMissionBoxGet>(t, kTemplateDailyMissionBox);
            box->StartRoutine(box->CoroutineDailyMissionBoxGet(
                {{ServerItemIndex::Coin, 10}, {ServerItemIndex::Heart, 2}, {ServerItemIndex::SoftCoin, 3}}));
            // The same waits as in the reward box test: 0.8 s until the box takes a tap, then 1.2
            // s until the slots have spread out.
            t.hw.StepSeconds(0.8);
            box->OnPressAcceptReward();
            t.hw.StepSeconds(1.2);
            EXPECT_TRUE(engine::WritePng(engine::SceneRenderer::Capture(t.w()),
                                         dir / ("event-box-" + std::string(lang) + ".png")));
        }
        // Restores the variable exactly: an unset LANG is removed again and not left as an empty
        // value.
        if (old)
            setenv("LANG", old->c_str(), 1);
        else
            unsetenv("LANG");
    }
}

/*
 * Follows a level through its popups: start, time-out, continue, giving up, quitting and clearing,
 * plus the events sent on the way. Many tests begin in the level 5 that InLevel builds, press
 * buttons by their names, step the world until the popup or scene switch has settled, and then
 * compare coins, hearts, stored level, scene and event counts. Closing takes time, so several
 * tests press again during it to show that nothing is paid twice. A popup should be settled before
 * it is pressed, and a switch settled before the new scene is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "puzzle/PopupGameOpen.h"
#include "puzzle/PopupGameOver.h"
#include "puzzle/PopupGameReward.h"
#include "puzzle/PopupGameStart.h"
#include "tests/puzzle/LevelPopupTestWorld.h"

using vren::test::LevelPopupWorld;

namespace {

constexpr int kLevel = 5;

// A fresh world in level 5 (30 s, one goal reached by a merge and a delivery, 7 stars).
std::unique_ptr<LevelPopupWorld> InLevel() {
    // The world is held by pointer so that the fixture can own it and the looped tests can build a
    // new one for each case.
    auto g = std::make_unique<LevelPopupWorld>();
    LevelSpec r = LevelPopupWorld::DeliveryRow(kLevel, 7);
    r.time_limit = 30;
    // The row must be complete and in place before Enter, which plays the level from it.
    LevelPopupWorld::Put(r);
    g->Enter(kLevel);
    EXPECT_EQ(g->scenes()->CurrentSceneType, SceneType::Game);
    return g;
}

// The reference g is bound to *world, so world has to stay declared first: members are initialised
// in the order of their declaration.
struct LevelPopups : ::testing::Test {
    std::unique_ptr<LevelPopupWorld> world = InLevel();
    LevelPopupWorld& g = *world;
};

// Presses a popup button twice, the second time where it was, as a hurried player would.
void PressTwice(LevelPopupWorld& g, const std::string& name) {
    // The point is looked up once, before the first tap, because the button may have moved or gone
    // by the second.
    engine::Vector2 p = g.PopupPoint(name);
    // A negative x means that the button was not found. The assert leaves this helper only, so the
    // calling test goes on after reporting it.
    ASSERT_GE(p.x, 0) << "no " << name;
    g.Tap(p);
    g.Tap(p);
}

// ---- game over

TEST_F(LevelPopups, TimeOutOpensTheGameOverPopupOnce) {
    g.RunOutOfTime();
    EXPECT_EQ(g.TopType(), PopupType::PopupGameOver);
    EXPECT_TRUE(g.game()->_isGameEnd);
    // If the expired clock opened a popup again on later frames, two more seconds would bring the
    // list above one.
    g.hw.StepSeconds(2);
    EXPECT_EQ(g.popups()->listOpenedPopupObject.size(), 1u);
}

TEST_F(LevelPopups, ContinueCostsNineCoinsAndGivesSixtySecondsAndTwoHundredBoardCoins) {
    struct Case {
        int coins;
        bool continues;
    };
    // 9 is exactly the price and 8 is one short. 30 is the case that can reveal a double payment:
    // two would leave 12 instead of 21, while 9 coins could not pay twice anyway.
    for (Case c : {Case{9, true}, Case{8, false}, Case{30, true}}) {
        // Each case starts in its own level; these locals hide the fixture members of the same
        // names.
        auto world = InLevel();
        LevelPopupWorld& g = *world;
        g.player()->SetCoin(c.coins);
        // Two purses are in play: the player's coins pay for the continue, and the board's coins,
        // read here before it, receive the 200.
        int boardCoins = g.coins();
        g.RunOutOfTime();
        g.OpenedAndSettled();
        // The player's coins are on screen over the popup, also in a level entered straight from the boot.
        EXPECT_TRUE(UIManager::Instance()->ObjCoinCurrencyPanel->ActiveInHierarchy()) << c.coins;
        EXPECT_TRUE(UIManager::Instance()->IsCoinCurrencyMenuLayerOverPopup()) << c.coins;
        auto* over = g.Top()->GetComponent<PopupGameOver>();
        EXPECT_FALSE(over->_txtRefused->GetGameObject()->ActiveSelf()) << c.coins;
        // A second press during the close must not pay again.
        PressTwice(g, "ButtonContinue");
        // This half second is already played time after a continue, which is why about 59.5 s are
        // expected below and not 60.
        g.hw.StepSeconds(0.5);
        EXPECT_FALSE(UIManager::Instance()->IsActiveCoinCurrencyMenuLayer()) << c.coins;
        if (c.continues) {
            EXPECT_EQ(g.player()->Coin(), c.coins - 9) << c.coins;
            EXPECT_EQ(g.coins(), boardCoins + 200) << c.coins;
            EXPECT_EQ(g.TopType(), PopupType::PopupNone) << c.coins;
            EXPECT_FALSE(g.game()->_isGameEnd) << c.coins;
            // 60 s whatever the level's own 30 s; the fill shows the share of the level's time.
            EXPECT_NEAR(g.game()->_limitTime, 60 - 0.5, 0.2) << c.coins;
            EXPECT_EQ(g.game()->_limitTime_max, 30) << c.coins;
            // 59.5 s over a maximum of 30 would be almost 2, so the fill has to stop at 1.
            EXPECT_EQ(g.hud()->_sldTimer->FillAmount(), 1) << c.coins;
        } else {
            EXPECT_EQ(g.player()->Coin(), c.coins) << c.coins;
            EXPECT_EQ(g.coins(), boardCoins) << c.coins;
            EXPECT_EQ(g.TopType(), PopupType::PopupGameOver) << c.coins;
            EXPECT_TRUE(g.game()->_isGameEnd) << c.coins;
            // The bar slid away, so the popup itself says why: the coins there are and the price.
            EXPECT_TRUE(over->_txtRefused->GetGameObject()->ActiveSelf()) << c.coins;
            EXPECT_EQ(over->_txtRefused->text, "Not enough coins: you have 8, a continue costs 9.")
                << c.coins;
        }
        // Neither a continue nor a refusal touches the hearts.
        EXPECT_EQ(g.player()->HeartCount(), PlayerDataManager::DefaultHeartCount) << c.coins;
        EXPECT_EQ(g.scenes()->CurrentSceneType, SceneType::Game) << c.coins;
    }
}

TEST_F(LevelPopups, ContinuedPlayCanRunOutAgainAndBeContinuedAgain) {
    // Enough for exactly two continues at 9 each, so ending on zero shows that both were paid and
    // both took effect.
    g.player()->SetCoin(18);
    for (int round = 0; round < 2; ++round) {
        g.RunOutOfTime();
        g.OpenedAndSettled();
        g.PressPopup("ButtonContinue");
        g.hw.StepSeconds(0.5);
    }
    EXPECT_EQ(g.player()->Coin(), 0);
    EXPECT_FALSE(g.game()->_isGameEnd);
}

TEST_F(LevelPopups, GivingUpByAnyWayOutCostsOneHeartSendsTheFailAndGoesToTheLobby) {
    // Each way out gets its own level, since the heart is gone and the scene has changed after the
    // first.
    for (std::string way : {"ButtonGiveUp", "ButtonClose", "back"}) {
        auto world = InLevel();
        LevelPopupWorld& g = *world;
        g.RunOutOfTime();
        g.OpenedAndSettled();
        // The position is taken while the popup is still open, so that the later tap lands where
        // the button was.
        engine::Vector2 giveUp = g.PopupPoint("ButtonGiveUp");
        if (way == "back")
            g.Back();
        else
            g.PressPopup(way);
        g.Tap(giveUp);  // a second press during the close
        // Back is pressed on top of the second tap; still one heart and one event are counted.
        g.Back();
        g.SettleSwitch();
        EXPECT_EQ(g.player()->HeartCount(), PlayerDataManager::DefaultHeartCount - 1) << way;
        EXPECT_EQ(g.Named("GAME_FAIL"), 1) << way;
        EXPECT_EQ(g.LevelOf("GAME_FAIL"), std::to_string(kLevel)) << way;
        EXPECT_EQ(g.scenes()->CurrentSceneType, SceneType::Lobby) << way;
        EXPECT_EQ(g.TopType(), PopupType::PopupNone) << way;
        // A failed level does not advance the player. The fallback of 1 lets an unwritten key pass
        // as well as a stored 1.
        EXPECT_EQ(g.w().Prefs().GetInt(PlayerDataManager::KEY_LEVEL, 1), 1) << way;
    }
}

TEST_F(LevelPopups, TappingBesideTheGameOverPopupDoesNotGiveUp) {
    g.RunOutOfTime();
    g.OpenedAndSettled();
    // A point near the corner of the screen, outside the popup. Unlike the close button and the
    // back key, which do give up, it must leave the popup open and the heart in place.
    g.Tap({20, 20});
    g.hw.StepSeconds(0.5);
    EXPECT_EQ(g.TopType(), PopupType::PopupGameOver);
    EXPECT_EQ(g.player()->HeartCount(), PlayerDataManager::DefaultHeartCount);
}

// ---- quit

TEST_F(LevelPopups, QuitCostsOneHeartWithoutAFailAndNothingRunsOutBehindTheCurtain) {
    g.Tap(g.AnchorPoint(g.w().Find("QuitButton")));
    ASSERT_EQ(g.TopType(), PopupType::PopupGameQuit);
    // Opening the quit popup already ends play, which holds the clock; cancelling, tested below,
    // takes that back.
    EXPECT_TRUE(g.game()->_isGameEnd);
    g.game()->_limitTime = 0.1f;  // would run out during the switch if play went on
    g.OpenedAndSettled();
    PressTwice(g, "ButtonQuit");
    EXPECT_TRUE(g.game()->_isGameEnd);
    g.SettleSwitch();
    EXPECT_EQ(g.scenes()->CurrentSceneType, SceneType::Lobby);
    EXPECT_EQ(g.player()->HeartCount(), PlayerDataManager::DefaultHeartCount - 1);
    // Quitting takes a heart just as giving up does, but it sends no fail event.
    EXPECT_EQ(g.Named("GAME_FAIL"), 0);
    EXPECT_EQ(g.TopType(), PopupType::PopupNone);
    // One more second in the lobby, so that a late time-out popup would show itself.
    g.hw.StepSeconds(1);
    EXPECT_EQ(g.TopType(), PopupType::PopupNone);
}

TEST_F(LevelPopups, CancellingTheQuitLetsTheTimerRunAgain) {
    g.Tap(g.AnchorPoint(g.w().Find("QuitButton")));
    g.OpenedAndSettled();
    // The time is read once the popup has settled, so the later drop can only come from play after
    // the cancel.
    float stopped = g.game()->_limitTime;
    g.PressPopup("ButtonCancel");
    g.hw.StepSeconds(1);
    EXPECT_EQ(g.TopType(), PopupType::PopupNone);
    EXPECT_FALSE(g.game()->_isGameEnd);
    // A second has passed since the press; asking for a drop of more than half of it leaves room
    // for the closing of the popup.
    EXPECT_LT(g.game()->_limitTime, stopped - 0.5f);
    EXPECT_EQ(g.player()->HeartCount(), PlayerDataManager::DefaultHeartCount);
    EXPECT_EQ(g.scenes()->CurrentSceneType, SceneType::Game);
}

// ---- clear

TEST_F(LevelPopups, ClearOpensWhenTheFlightLandsAndItsButtonAdvancesAndPaysOnce) {
    g.PrepareDelivery();
    // The balance is read before the delivery, so that everything the clear pays falls inside the
    // comparison.
    int softCoins = g.player()->SoftCoin();
    g.MergeAndDeliver();
    // Play ends with the last delivery itself, but the popup waits for the piece to land. The two
    // moments are checked apart because the clock must stand in between.
    EXPECT_TRUE(g.game()->_isGameEnd);
    EXPECT_EQ(g.TopType(), PopupType::PopupNone);  // the piece is still flying
    g.hw.StepSeconds(1.1);
    ASSERT_EQ(g.TopType(), PopupType::PopupGameClear);
    g.OpenedAndSettled();
    auto* reward = g.Top()->GetComponent<PopupGameReward>();
    EXPECT_EQ(reward->_level->text, "LEVEL 5");
    // What the clear pays is on the popup before the button pays it.
    EXPECT_TRUE(reward->_objReward->ActiveSelf());
    EXPECT_EQ(reward->_txtRewardCount->text, "+7");
    EXPECT_EQ(reward->_txtReward->text, "Stars for your home");
    PressTwice(g, "ButtonOK");
    // These checks run before the switch has settled: event, level and stars are settled by the
    // press and do not wait for the lobby. The single event and the 7 stars also show that the
    // second press did nothing.
    EXPECT_EQ(g.Named("GAME_CLEAR"), 1);
    EXPECT_EQ(g.LevelOf("GAME_CLEAR"), "5");
    EXPECT_EQ(g.player()->CurrentLevelNo, kLevel + 1);
    EXPECT_EQ(g.w().Prefs().GetInt(PlayerDataManager::KEY_LEVEL, 0), kLevel + 1);
    EXPECT_EQ(g.player()->SoftCoin(), softCoins + 7);
    // The stored balance is checked along with the one in memory, so the stars would survive a
    // restart.
    EXPECT_EQ(g.w().Prefs().GetInt(PlayerDataManager::KEY_SOFT_COIN, 0), softCoins + 7);
    // The lobby's fly-in shows it from the held clear reward (one soft coin); the grant itself sets no
    // counter hold.
    EXPECT_EQ(g.player()->RewardGameCLearSoftCoin(), 1);
    EXPECT_EQ(g.player()->RewardGameClearCoin(), 0);
    EXPECT_FALSE(UIManager::holdOnUpdateSoftCoin);
    g.SettleSwitch();
    EXPECT_EQ(g.scenes()->CurrentSceneType, SceneType::Lobby);
    // Checked again in the lobby: showing the held reward there must not add the stars a second
    // time.
    EXPECT_EQ(g.player()->SoftCoin(), softCoins + 7);
    EXPECT_EQ(g.player()->HeartCount(), PlayerDataManager::DefaultHeartCount);
    EXPECT_EQ(g.Named("GAME_FAIL"), 0);
}

TEST_F(LevelPopups, TheBackKeyOnTheClearPopupLeavesWithTheRewardToo) {
    g.PrepareDelivery();
    g.MergeAndDeliver();
    g.hw.StepSeconds(1.1);
    g.OpenedAndSettled();
    g.Back();
    g.SettleSwitch();
    // Leaving by the back key stores the next level just as the button does, so a cleared level is
    // not lost.
    EXPECT_EQ(g.w().Prefs().GetInt(PlayerDataManager::KEY_LEVEL, 0), kLevel + 1);
    EXPECT_EQ(g.Named("GAME_CLEAR"), 1);
    EXPECT_EQ(g.scenes()->CurrentSceneType, SceneType::Lobby);
}

TEST_F(LevelPopups, TheLastDeliveryStopsTheClockSoItsFlightStillOpensTheClear) {
    g.PrepareDelivery();
    g.MergeAndDeliver();
    g.RunOutOfTime();  // play already ended with the last delivery: the clock stands
    EXPECT_EQ(g.TopType(), PopupType::PopupNone);
    g.hw.StepSeconds(1.1);
    EXPECT_EQ(g.TopType(), PopupType::PopupGameClear);
    EXPECT_EQ(g.popups()->listOpenedPopupObject.size(), 1u);
}

TEST(LevelPopupsTimeOut, ADeliveryLandingAfterTheTimeRanOutOpensOnlyTheGameOver) {
    LevelPopupWorld g;
    LevelSpec r = LevelPopupWorld::DeliveryRow(kLevel, 7);
    r.goal_cnt_1 = 2;  // this delivery leaves one to go, so it does not end play
    LevelPopupWorld::Put(r);
    g.Enter(kLevel);
    g.PrepareDelivery();
    g.MergeAndDeliver();
    // Play must still be running here, or the time-out below would have nothing to end.
    ASSERT_FALSE(g.game()->_isGameEnd);
    g.RunOutOfTime();  // while the piece is still flying
    EXPECT_EQ(g.TopType(), PopupType::PopupGameOver);
    // Long enough for the piece to land, so that a clear popup opened by the landing would be
    // seen.
    g.hw.StepSeconds(1.1);
    EXPECT_EQ(g.TopType(), PopupType::PopupGameOver) << "the landing opens nothing";
    EXPECT_EQ(g.popups()->listOpenedPopupObject.size(), 1u);
    EXPECT_EQ(g.board()->_clearBlockList[0]->_remainCnt, 1) << "the delivery itself still counts";
}

TEST(LevelClear, TheLastLevelStoresOneBeyondAndAStoredLevelBeyondPaysNothing) {
    LevelPopupWorld g;
    int last = SpecManager::MaxLevel();
    // The last level comes from the loaded specs, so the test holds when levels are added.
    ASSERT_GT(last, 2);
    int star = SpecManager::GetLevelSpec(last)->star;
    g.player()->CurrentLevelNo = last;
    // The level is saved as well as set, so memory and preference agree before the first clear.
    g.player()->SaveCurrentLevel();
    std::vector<std::string> shown;
    // Clears without playing: it opens the clear popup for the current level, notes what it shows
    // and leaves to the lobby. It captures by reference, so both runs append to the same list.
    auto clear = [&g, &shown] {
        auto* p = g.popups()->CreateAs<PopupGameReward>(PopupType::PopupGameClear);
        p->BaseOpen();
        g.hw.Step();
        // Notes the amount when the reward part is shown, and the message when it is hidden.
        shown.push_back(p->_objReward->ActiveSelf() ? p->_txtRewardCount->text : p->_txtReward->text);
        // The button's handler and the exit are both called by hand; the balance below shows that
        // the pair pays the stars once.
        p->OnPressExitToLobby();
        p->ExitToLobby();
        g.SettleSwitch();
    };
    int soft = g.player()->SoftCoin();
    clear();
    EXPECT_EQ(g.player()->CurrentLevelNo, last + 1);
    EXPECT_EQ(g.w().Prefs().GetInt(PlayerDataManager::KEY_LEVEL, 0), last + 1);
    EXPECT_EQ(g.player()->SoftCoin(), soft + star);
    // Drops the reward held from the first clear, so that the zero checked after the second one is
    // its own result.
    g.player()->ReleaseGameClearReward();
    clear();
    // The level stays one beyond the last and does not grow: with 50 levels, both clears would end
    // on 51.
    EXPECT_EQ(g.player()->CurrentLevelNo, last + 1);
    EXPECT_EQ(g.w().Prefs().GetInt(PlayerDataManager::KEY_LEVEL, 0), last + 1);
    EXPECT_EQ(g.player()->SoftCoin(), soft + star);
    EXPECT_EQ(g.player()->RewardGameCLearSoftCoin(), 0);
    // The event is sent for the second clear too, although it pays nothing.
    EXPECT_EQ(g.Named("GAME_CLEAR"), 2);
    EXPECT_EQ(shown, (std::vector<std::string>{"+" + std::to_string(star),
                                               "All levels cleared! No stars this time."}));
}

// ---- level start (from the lobby)

TEST(LevelStart, ShowsTheLevelAndItsGoalsAndPlaysWithAHeartOrOpensTheHeartShopWithout) {
    // One heart must lead into the level, and none must leave the player in the lobby.
    for (int hearts : {1, 0}) {
        LevelPopupWorld g;
        g.scenes()->LoadScene(SceneType::Lobby, SceneChangeEffect::Curtain);
        g.SettleSwitch();
        LevelSpec r = LevelPopupWorld::DeliveryRow(kLevel, 3);
        // Adds a second goal, so that the popup has two cards to fill. It becomes the card with
        // sprite block_3_4 and count 6: kind, then level, in the sprite name.
        r.goal_type_2 = 3, r.goal_level_2 = 4, r.goal_cnt_2 = 6;
        LevelPopupWorld::Put(r);
        g.player()->CurrentLevelNo = kLevel;
        g.player()->HeartCount(hearts);
        auto* p = g.popups()->CreateAs<PopupGameStart>(PopupType::PopupGameStart);
        ASSERT_NE(p, nullptr);
        // Init gives the popup its level and has to come before it opens.
        p->Init(kLevel);
        p->BaseOpen();
        g.OpenedAndSettled();
        EXPECT_EQ(p->_txtCurrentLevel->text, "LEVEL 5");
        std::vector<std::pair<std::string, std::string>> cards;
        for (const auto& c : p->_trParent->Children()) {
            auto* card = c->GetComponent<UIBlock>();
            // Inactive cards and children without a UIBlock are passed over, so the list holds
            // what the player sees, in the order of the children.
            if (card && c->ActiveSelf()) cards.push_back({card->_imgBlock->sprite, card->_txtCnt->text});
        }
        EXPECT_EQ(cards,
                  (std::vector<std::pair<std::string, std::string>>{{"block_2_2", "1"}, {"block_3_4", "6"}}));
        g.PressPopup("ButtonPlay");
        g.SettleSwitch();
        EXPECT_EQ(g.scenes()->CurrentSceneType, hearts ? SceneType::Game : SceneType::Lobby) << hearts;
        // The start event goes out on the press, even when there is no heart and the level does
        // not open.
        EXPECT_EQ(g.Named("GAME_START"), 1) << hearts;
        EXPECT_EQ(g.LevelOf("GAME_START"), "5") << hearts;
        EXPECT_EQ(g.player()->HeartCount(), hearts) << hearts;  // starting costs nothing
    }
}

TEST(LevelStart, IsCreatableWithTheBootAloneAsInTheLobby) {
    vren::test::HeadlessWorld hw;
    RegisterBootScene(hw.world(), BootRoot::Omit);
    hw.world().LoadBootScene("Boot");
    hw.Step();
    // The boot registers what the start popup needs, while the game over popup gives null there,
    // so callers have to expect null from Create.
    EXPECT_NE(PopupManager::Instance()->Create(PopupType::PopupGameStart), nullptr);
    EXPECT_EQ(PopupManager::Instance()->Create(PopupType::PopupGameOver), nullptr);
}

// ---- level events

TEST(LevelEvents, SentOnlyOnceTheServiceHasReportedItselfReady) {
    LevelPopupWorld g;
    AnalyticsServiceHandler* handler = AnalyticsServiceHandler::Instance();
    ASSERT_TRUE(handler->serviceInitialized);
    // The flag is turned off by hand after the world has brought the service up, to stand for the
    // time before it is ready.
    handler->serviceInitialized = false;
    VrenData::SendGameStartEvent(3);
    VrenData::SendGameFailEvent(3);
    VrenData::SendGameClearEvent(3);
    // Counts cannot be negative, so a sum of zero means that none of the three was sent.
    EXPECT_EQ(g.Named("GAME_START") + g.Named("GAME_FAIL") + g.Named("GAME_CLEAR"), 0);
    handler->serviceInitialized = true;
    VrenData::SendGameStartEvent(12);
    VrenData::SendGameFailEvent(12);
    VrenData::SendGameClearEvent(12);
    for (const char* e : {"GAME_START", "GAME_FAIL", "GAME_CLEAR"}) {
        auto r = g.analytics().Named(e);
        // Exactly one of each, with level 12: the events for level 3 were dropped while the
        // service was not ready, not kept and sent later.
        ASSERT_EQ(r.size(), 1u) << e;
        EXPECT_EQ(r[0].logger, "second") << e;
        // The level travels as text, so the comparison is with the string "12" and not a number.
        EXPECT_EQ(r[0].params, (engine::AnalyticsParams{{"Level", std::string("12")}})) << e;
    }
    // The service is ready again here, so it is the empty level value that makes the event not
    // ready.
    EXPECT_FALSE(VrenData::IsLevelEventReady({{"Level", ""}}));
}

// ---- no game popup during a switch

TEST_F(LevelPopups, NoGamePopupOpensWhileASceneSwitchRuns) {
    g.scenes()->LoadScene(SceneType::Lobby, SceneChangeEffect::Curtain);
    // One step puts the switch under way, and the assert below makes sure that it is still running
    // when the popup is tried.
    g.hw.Step();
    ASSERT_TRUE(g.scenes()->IsLoadingScene);
    EXPECT_EQ(OpenGamePopup(PopupType::PopupGameOver), nullptr);
    // The clock is run out during the switch as well, so the game's own path to the popup is tried
    // and not just the direct call.
    g.RunOutOfTime();
    EXPECT_EQ(g.TopType(), PopupType::PopupNone);
    g.SettleSwitch();
    // The refused popup is not held back and opened once the switch is over.
    EXPECT_EQ(g.TopType(), PopupType::PopupNone);
    // The same call works as soon as the switch is done, even in the lobby, so it was the running
    // switch that refused it and not the scene.
    EXPECT_NE(OpenGamePopup(PopupType::PopupGameOver), nullptr);
}

}  // namespace

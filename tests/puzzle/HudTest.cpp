/*
 * Checks the time texts, the level clock, in-game coins, the HUD's first values, stored level
 * items, the block catalogue and the return of effects to their pool. Tests that need play put a
 * row for level 5 before they start it, then change the singletons directly and step the world so
 * that the HUD can follow. Tests that need no level run in a bare HeadlessWorld.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/VrenRes.h"
#include "tests/puzzle/GameTestWorld.h"

using vren::test::GameTestWorld;

namespace {

TEST(TimeText, GetReplaceTime3Table) {
    struct Case {
        int s;
        const char* text;
    };
    // The hours part appears from 3600 s on, but is dropped again when it is zero behind a day
    // part: 86400 gives "1D:00:00", while 90000, a day and an hour, gives "1D:01:00:00". Negative
    // input reads as zero.
    const Case cases[] = {
        {-5, "00:00"},       {0, "00:00"},        {1, "00:01"},           {59, "00:59"},
        {65, "01:05"},       {3599, "59:59"},     {3600, "01:00:00"},     {3700, "01:01:40"},
        {86399, "23:59:59"}, {86400, "1D:00:00"}, {90000, "1D:01:00:00"}, {2 * 86400 + 61, "2D:01:01"},
    };
    for (const Case& c : cases) EXPECT_EQ(UIManager_InGame::GetReplaceTime3(c.s), c.text) << c.s;
    EXPECT_EQ(UIManager_InGame::GetReplaceTime2(0), "00:00");
    // The shorter form keeps the days and the unpadded hours: 90000 s is 86400 + 3600, hence
    // "1D:1".
    EXPECT_EQ(UIManager_InGame::GetReplaceTime2(90000), "1D:1");
}

TEST(LevelTimer, CountsDownShowsWholeSecondsAndOpensNothingTwiceAtZero) {
    GameTestWorld g;
    LevelSpec r = GameTestWorld::Row(5, 3, 3);
    r.time_limit = 61;
    GameTestWorld::Put(r);
    g.Start(5);
    GameManager* gm = GameManager::Instance();
    UIManager_InGame* hud = g.hud();
    EXPECT_EQ(gm->_limitTime_max, 61);
    // Only the time left is changed; the maximum stays 61, the limit from the row.
    gm->_limitTime = 60.0f;
    g.hw.Step(5);  // 59.9 s left
    EXPECT_EQ(hud->_txtTimer->text, "00:59");
    // One step takes this to about 0.5 s. The text cuts off the fraction and already reads 00:00
    // while play goes on, so the text cannot serve as the sign that the level has ended.
    gm->_limitTime = 0.52f;
    g.hw.Step();
    EXPECT_EQ(hud->_txtTimer->text, "00:00");
    EXPECT_FALSE(gm->_isGameEnd);
    // This runs past the half second that is left, so the exact zero below shows that the clock
    // stops at zero and does not go negative.
    g.hw.StepSeconds(0.6);
    EXPECT_TRUE(gm->_isGameEnd);
    EXPECT_EQ(gm->_limitTime, 0);
    EXPECT_EQ(hud->_txtTimer->text, "00:00");
    EXPECT_EQ(hud->_sldTimer->FillAmount(), 0);
    EXPECT_EQ(g.board()->_boardCamera->depth, 1);
    // Play over: the quit button refuses too, so a finished level is never quit for a heart.
    hud->OnClickSetting();
    EXPECT_TRUE(gm->_isGameEnd);
}

TEST(LevelTimer, EndedPlayStopsTheClock) {
    GameTestWorld g;
    GameTestWorld::Put(GameTestWorld::Row(5, 3, 3));
    g.Start(5);
    // The flag is set by hand, so it alone has to stop the clock, with no popup or delivery
    // involved.
    GameManager::Instance()->_isGameEnd = true;
    float left = GameManager::Instance()->_limitTime;
    g.hw.StepSeconds(1);
    // The comparison is exact because no step may take anything off.
    EXPECT_EQ(GameManager::Instance()->_limitTime, left);
}

TEST(InGameCoins, NeverGoBelowZeroAndTheCounterFollows) {
    GameTestWorld g;
    LevelSpec r = GameTestWorld::Row(5, 3, 3);
    r.coin = 5;
    GameTestWorld::Put(r);
    g.Start(5);
    g.hw.StepSeconds(0.3);
    EXPECT_EQ(g.hud()->_txtCoin->text, "5");
    // Spending is a negative amount. Taking 6 from 5 would leave -1, so the call is refused whole
    // and the 5 stay; taking 5 lands exactly on zero and is accepted.
    EXPECT_FALSE(VrenData::Instance()->UseInGameCoin(-6));
    EXPECT_EQ(g.coins(), 5);
    EXPECT_TRUE(VrenData::Instance()->UseInGameCoin(-5));
    g.hw.StepSeconds(0.3);
    EXPECT_EQ(g.coins(), 0);
    EXPECT_EQ(g.hud()->_txtCoin->text, "0");
}

TEST(HudStart, PriceGaugeItemCountAndLevelNumber) {
    GameTestWorld g;
    // The count is stored before the level starts, so that it is there when the HUD first shows
    // it.
    g.w().Prefs().SetInt(VrenData::KEY_LEVEL_ITEM, 4);
    GameTestWorld::Put(GameTestWorld::Row(5, 3, 3));
    g.Start(5);
    UIManager_InGame* hud = g.hud();
    EXPECT_EQ(hud->_createBlockCoin, 2);
    EXPECT_EQ(hud->_txtCreateBlockCoin->text, "2");
    EXPECT_EQ(hud->_txtLevelItem->text, "4");
    EXPECT_EQ(hud->_txtStar->text, "0/" + std::to_string(hud->_maxStar));
    // The tolerance leaves room for a little time having passed during the start.
    EXPECT_NEAR(hud->_sldTimer->FillAmount(), 1, 0.01);
    EXPECT_EQ(hud->_txtLevel->text, "LEVEL 5");
    EXPECT_TRUE(hud->_txtLevel->GetGameObject()->ActiveInHierarchy());
}

TEST(LevelItems, ANewPlayerHasOneAndSpendsAddToTheStoredCount) {
    vren::test::HeadlessWorld hw;
    VrenData* data = VrenData::Instance();
    EXPECT_EQ(data->GetLevelItem(), 1);
    data->IncreaseLevelItem(3);
    // With nothing stored the count is 1, and the grant adds to that rather than to zero: 1 + 3 =
    // 4, and the spend below brings it to 3.
    EXPECT_EQ(hw.prefs().GetInt(VrenData::KEY_LEVEL_ITEM), 4);
    data->IncreaseLevelItem(-1);
    EXPECT_EQ(data->_levelItem, 3);
}

TEST(BlockCatalogue, AnInstanceMadeOutsideTheGameSceneKnowsEveryKind) {
    vren::test::HeadlessWorld hw;
    VrenRes* res = VrenRes::Instance();
    const BlockInfo* coin = res->GetBlcokResourceInfo(1);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->_sprGrade.front(), "block_1_1");
    // Names and grade sprites run in parallel, so the two lists must have the same length.
    EXPECT_EQ(coin->_name.size(), coin->_sprGrade.size());
    EXPECT_EQ(res->GetBlcokResourceInfo(999), nullptr);
    // Malformed input gives an empty table, and kinds without grades are left out.
    EXPECT_TRUE(VrenRes::ParseCatalog("{not json").empty());
    EXPECT_TRUE(VrenRes::ParseCatalog(R"({"blocks": 3})").empty());
    // The entry for 9 falls out because its grade list is empty, and the one for "x" has no grades
    // at all. The entry for 4 stays, and its single name is filled up with an empty one to match
    // its two grades.
    auto parsed = VrenRes::ParseCatalog(R"({"blocks": [{"_idx": 9, "_sprGrade": []}, {"_idx": "x"},
        {"_idx": 4, "_sprGrade": ["a", "b"], "_name": ["A"]}]})");
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0]._idx, 4);
    EXPECT_EQ(parsed[0]._name, (std::vector<std::string>{"A", ""}));
}

TEST(EffectLife, EffectsGoBackAfterTheirDurationAndFlyingOnesStay) {
    GameTestWorld g;
    GameTestWorld::Put(GameTestWorld::Row(5, 3, 3));
    g.Start(5);
    EffectPool* pool = EffectPool::Instance();
    // The idle counts are taken before anything plays, as the base for the comparison after two
    // seconds.
    std::size_t bursts = pool->IdleCount("EndEffect"), coins = pool->IdleCount("Coin");
    VfxEffect* burst =
        g.hud()->EffectPlay("EndEffect", {100, 100, 0}, g.hud()->_trCurrencyParent.Get(), 1, "", false);
    VfxEffect* coin =
        g.hud()->EffectPlay("Coin", {100, 100, 0}, g.hud()->_trCurrencyParent.Get(), 2, "", true);
    ASSERT_TRUE(burst && coin);
    // This effect shows its coin object in place of the block picture.
    EXPECT_FALSE(coin->_imgBlock->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(coin->_objCoin->ActiveSelf());
    g.hw.StepSeconds(2);
    EXPECT_EQ(pool->IdleCount("EndEffect"), bursts);
    // The coin was played with true as the last argument and is still out after two seconds, hence
    // one fewer idle; the burst, played with false, is back.
    EXPECT_EQ(pool->IdleCount("Coin"), coins - 1);
    // An unknown effect name gives null, so callers have to check the result.
    EXPECT_EQ(g.hud()->EffectPlay("NoSuchEffect", {}, nullptr, 1, "", false), nullptr);
}

}  // namespace

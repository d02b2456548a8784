/*
 * Boots the game's managers in a headless world, starts the UI manager's reward flights and steps
 * a virtual clock to check when icons start, where they land and what state remains afterwards.
 * Flights are observed from outside: live icons are counted by template name, sounds by clip name,
 * and callback times are read from the world's clock. The coin flights that take over the screen
 * switch the event system off and clear a static hold when they end, so both are checked on either
 * side of the callback. Later stages of a flight show up only after the world is stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Utils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/pool/SpawnPool.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "liveops/SeasonEventData.h"
#include "tests/ui/RewardBootWorld.h"
#include "ui/ItemEffect.h"
#include "ui/NamedPools.h"
#include "ui/UpdateCoin.h"
#include "ui/UpdateSoftCoin.h"

namespace {

using vren::test::RewardBootWorld;

// A source object on the popup layer, where reward popups put their slots.
engine::Transform* Source(RewardBootWorld& s) {
    // The source hangs under the popup group, so the boot scene must be loaded before this is
    // called. The world owns the object, and a test may destroy it to cut a flight short.
    engine::GameObject* go = engine::CreateUIObject(s.w, "Source", s.popups().ParentPopupGroup.Get());
    return go->GetTransform();
}

// The amount is divided by a step that differs per currency, rounded down and capped at 10 icons,
// so a large reward doesn't fill the screen.
TEST(RewardFly, IconCountsOfEachMember) {
    struct Case {
        int (*count)(int);
        int amount;
        int icons;
    };
    // The rows sit on the edges of that rule. Coins take 30 per icon: 59 still gives 1, 60 gives
    // 2, and 29 is lifted from 0 to 1. Soft coins take 100 per icon, so 250 gives 2, and the part
    // 2 flight takes 10, so 35 gives 3. Season event coins fly one for one up to 10, and a
    // negative amount gives none.
    const Case cases[] = {
        {UIManager::CoinEffectCount, 1, 1},
        {UIManager::CoinEffectCount, 29, 1},
        {UIManager::CoinEffectCount, 59, 1},
        {UIManager::CoinEffectCount, 60, 2},
        {UIManager::CoinEffectCount, 300, 10},
        {UIManager::CoinEffectCount, 1000, 10},
        {UIManager::SoftCoinEffectCount, 99, 1},
        {UIManager::SoftCoinEffectCount, 250, 2},
        {UIManager::SoftCoinEffectCount, 5000, 10},
        {UIManager::SeasonEventCoinEffectCount, 3, 3},
        {UIManager::SeasonEventCoinEffectCount, 25, 10},
        {UIManager::SeasonEventCoinEffectCount, -4, 0},
        {UIManager::CoinPart2EffectCount, 9, 1},
        {UIManager::CoinPart2EffectCount, 35, 3},
        {UIManager::CoinPart2EffectCount, 500, 10},
    };
    for (const Case& c : cases) EXPECT_EQ(c.count(c.amount), c.icons) << c.amount;
    // With a divisor from the caller the same limits hold: 10 / 30 is lifted to 1, and 600 / 30 =
    // 20 is cut to 10.
    EXPECT_EQ(UIManager::CustomCoinEffectCount(10, 30), 1);
    EXPECT_EQ(UIManager::CustomCoinEffectCount(600, 30), 10);
    EXPECT_EQ(UIManager::CustomCoinEffectCount(90, 30), 3);
    // A zero or negative divisor gives no icons instead of a division by zero; the flight still
    // has to end normally then, which EffectsAlwaysEndTheSameWay checks.
    EXPECT_EQ(UIManager::CustomCoinEffectCount(90, 0), 0);
    EXPECT_EQ(UIManager::CustomCoinEffectCount(90, -5), 0);
}

// Input off, the bar shown over the popups, icons landing one by one with their sounds and bursts, the
// counter counting up under its hold, then input back, the bar restored, the hold cleared and the
// callback called 0.5 + 0.2 n + 1 seconds after the call.
TEST(RewardFly, CoinFlyInRunsItsWholeShapeOnTheVirtualClock) {
    struct Case {
        int coins;
        int icons;
    };
    // One, two and ten icons should end after 1.7, 1.9 and 3.5 seconds. A new world per case
    // starts the sound log and the balance from zero, so the counts below are exact.
    for (Case c : {Case{29, 1}, Case{60, 2}, Case{1000, 10}}) {
        RewardBootWorld s;
        s.ShowBar();
        s.hw.StepSeconds(0.6);
        s.store().Coin(100);
        s.hw.Step(2);
        ASSERT_EQ(s.ui().updateCoin()->text->text, "100");
        // The reward reaches the store before the flight starts, and the last argument leaves the
        // coin hold set, as the next line asserts. The flight then has a hold to release.
        s.store().RewardServerItem(ServerItemIndex::Coin, c.coins,
                                   AppEventManager::ItemEarnedBy::Daily_Spin_Bonus, -1, true);
        ASSERT_TRUE(UIManager::holdOnUpdateCoin);

        int calls = 0;
        double calledAt = -1;
        // Taken just before the call, so the callback time includes the opening delay.
        double start = s.w.GetTime().time;
        s.ui().ShowGetCoinEffect(
            Source(s), {0, 0},
            [&] {
                ++calls;
                calledAt = s.w.GetTime().time - start;
            },
            c.coins);
        // One step is enough for the start of the effect: input goes off and the bar moves over
        // the popups well before the first icon at 0.5 s.
        s.hw.Step();
        EXPECT_FALSE(s.events()->Enabled()) << c.coins;
        EXPECT_TRUE(s.ui().IsCoinCurrencyMenuLayerOverPopup());

        int most = 0;
        // The condition runs repeatedly while the clock advances, so it also samples how many
        // icons are alive and keeps the peak. Counting after the callback would find none.
        s.hw.StepUntil([&] {
            most = std::max(most, s.Count(s.ui().PrefabGetCoinEffect2));
            return calls > 0;
        });
        double expected = 0.5 + 0.2 * c.icons + 1;
        EXPECT_EQ(calls, 1);
        EXPECT_NEAR(calledAt, expected, 0.05) << c.coins;
        // With one start every 0.2 s and about a second in the air, at most five or so overlap.
        // Ten icons must therefore peak at 5 or more, while two icons can only reach 2.
        EXPECT_GE(most, std::min(c.icons, 5)) << "icons fly together, one every 0.2 s";
        EXPECT_EQ(s.Played(SFXIndex::GetCoinStart), c.icons);
        EXPECT_EQ(s.Played(SFXIndex::GetCoinEnd), c.icons);
        EXPECT_TRUE(s.events()->Enabled());
        EXPECT_FALSE(UIManager::holdOnUpdateCoin);
        EXPECT_FALSE(s.ui().IsCoinCurrencyMenuLayerOverPopup()) << "shown under the popups again";
        // The callback comes before the counter and the bursts have finished, so the final text
        // and the empty template counts are read a little later.
        s.hw.StepSeconds(0.6);
        EXPECT_EQ(s.ui().updateCoin()->text->text, Utils::GetCurrencyNumberString(100 + c.coins));
        EXPECT_EQ(s.Count(s.ui().PrefabGetCoinEffect2), 0);
        EXPECT_EQ(s.Count(s.ui().PrefabGetCoinEffect3), 0);
    }
}

// Ten coins are fewer than one step of 30, which gives a single icon, so the search by name can't
// pick up a different one.
TEST(RewardFly, CoinIconsLandOnTheBarsCoinIcon) {
    RewardBootWorld s;
    s.ShowBar();
    s.hw.StepSeconds(0.6);
    s.ui().ShowGetCoinEffect(Source(s), {0, 0}, nullptr, 10);
    s.hw.StepSeconds(0.55);
    engine::GameObject* group = s.ui().ButtonCoin()->GetGameObject()->Parent();
    // A checked reference is needed because the icon is destroyed on landing; it turns false then,
    // which ends the loop below, where a plain pointer would dangle.
    engine::Ref<engine::GameObject> icon(group->FindDescendant(s.ui().PrefabGetCoinEffect2));
    ASSERT_TRUE(icon);
    // Where it was on its last frame.
    engine::Vector3 local, world;
    // The position is read before each step, so after the loop both values hold the last frame on
    // which the icon existed.
    while (icon) {
        local = icon->GetTransform()->LocalPosition();
        world = icon->GetTransform()->Position();
        s.hw.Step();
    }
    EXPECT_NEAR(local.x, -217, 4);
    EXPECT_NEAR(local.y, 4, 4);
    // That is where the bar draws its coin icon.
    engine::Vector3 coinIcon = s.ui().trCoinPosition()->Position();
    EXPECT_NEAR(world.x, coinIcon.x, 0.05f);
    EXPECT_NEAR(world.y, coinIcon.y, 0.05f);
}

// 250 soft coins make two icons. The first starts at 0.817 s instead of 0.5 s, which leaves room
// for the glow, and the callback is due at 0.817 + 0.4 + 1 = 2.217 s.
TEST(RewardFly, SoftCoinFlyInShowsAGlowAtTheSourceAndWaitsLonger) {
    RewardBootWorld s;
    s.ShowBar();
    s.hw.StepSeconds(0.6);
    engine::Transform* source = Source(s);
    int calls = 0;
    double start = s.w.GetTime().time, calledAt = -1;
    s.ui().ShowGetSoftCoinEffect(
        source, {10, 20},
        [&] {
            ++calls;
            calledAt = s.w.GetTime().time - start;
        },
        250);
    s.hw.Step();
    // The glow is a child of the source, so its local position is exactly the offset passed in.
    engine::GameObject* glow = source->GetGameObject()->FindDescendant(s.ui().PrefabGetSoftCoinEffect1);
    ASSERT_NE(glow, nullptr);
    EXPECT_FLOAT_EQ(glow->GetTransform()->LocalPosition().x, 10);
    EXPECT_FLOAT_EQ(glow->GetTransform()->LocalPosition().y, 20);
    // The three waits bracket the two events: about 0.72 s is before the first icon, 0.92 s is
    // after it but before the second at 1.017 s, and 1.02 s is just past the end of the glow.
    s.hw.StepSeconds(0.7);
    EXPECT_EQ(s.Count(s.ui().PrefabGetSoftCoinEffect2), 0) << "no icon before 0.817 s";
    s.hw.StepSeconds(0.2);
    EXPECT_EQ(s.Count(s.ui().PrefabGetSoftCoinEffect2), 1);
    EXPECT_EQ(s.Count(s.ui().PrefabGetSoftCoinEffect1), 1);
    s.hw.StepSeconds(0.1);
    EXPECT_EQ(s.Count(s.ui().PrefabGetSoftCoinEffect1), 0) << "the glow lasts a second";
    s.hw.StepUntil([&] { return calls > 0; });
    EXPECT_NEAR(calledAt, 0.817 + 0.2 * 2 + 1, 0.05);
}

// The mends: a source destroyed before its icons start leaves the effect to end as usual, and so does
// a divisor of 0; a bar hidden before the effect slides away again at its end.
TEST(RewardFly, EffectsAlwaysEndTheSameWay) {
    {
        RewardBootWorld s;
        s.ShowBar();
        s.hw.StepSeconds(0.6);
        // No reward is granted in this test, so the hold is set by hand; otherwise its release
        // could not be seen.
        UIManager::holdOnUpdateCoin = true;
        engine::Transform* source = Source(s);
        int calls = 0;
        s.ui().ShowGetCoinEffect(
            source, {0, 0}, [&] { ++calls; }, 90);
        s.hw.StepSeconds(0.3);
        // At 0.3 s the effect is still in its 0.5 s opening delay. The three icons for 90 coins
        // never start, yet the callback, input and hold must be handled as in a full flight.
        s.w.Destroy(source->GetGameObject());
        s.hw.StepSeconds(3);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(s.Played(SFXIndex::GetCoinStart), 0) << "no icon flies without its source";
        EXPECT_TRUE(s.events()->Enabled());
        EXPECT_FALSE(UIManager::holdOnUpdateCoin);
    }
    {
        RewardBootWorld s;
        engine::Canvas* canvas = s.ui().EffectCanvas();
        ASSERT_NE(canvas, nullptr);
        UIManager::holdOnUpdateCoin = true;
        int calls = 0;
        s.ui().ShowGetCoinCustom(
            canvas, {0.5f, 0.5f}, {0.2f, 0.9f}, [&] { ++calls; }, 90, 0);
        // The divisor 0 yields no icons, but the effect still runs its opening delay, so input is
        // off at 0.4 s and comes back by 2.4 s.
        s.hw.StepSeconds(0.4);
        EXPECT_FALSE(s.events()->Enabled());
        s.hw.StepSeconds(2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(s.Played(SFXIndex::GetCoinStart), 0);
        EXPECT_TRUE(s.events()->Enabled());
        EXPECT_FALSE(UIManager::holdOnUpdateCoin);
    }
    {
        RewardBootWorld s;
        s.ShowBar();
        // Hidden first, so the effect has to show the bar itself and then put back the state it
        // found.
        s.ui().HideCoinCurrencyMenuLayer(false);
        int calls = 0;
        s.ui().ShowGetCoinEffect(
            Source(s), {0, 0}, [&] { ++calls; }, 0);
        // Checked without any step: for 0 coins the callback runs inside the call, so a caller
        // must be ready for it before the call returns.
        EXPECT_EQ(calls, 1) << "0 coins: at once, nothing shown";
        s.ui().ShowGetCoinEffect(
            Source(s), {0, 0}, [&] { ++calls; }, 30);
        s.hw.Step();
        EXPECT_TRUE(s.ui().IsActiveCoinCurrencyMenuLayer()) << "shown during the effect";
        s.hw.StepSeconds(2);
        EXPECT_EQ(calls, 2);
        EXPECT_FALSE(s.ui().IsActiveCoinCurrencyMenuLayer()) << "slid away again";
    }
}

// Start and end points are fractions of the screen. 600 coins at 30 per icon would be 20 icons and
// are capped at 10, so the callback is due at 0.5 + 2 + 1 = 3.5 s.
TEST(RewardFly, CustomCoinsFlyOnTheCanvasToTheGivenPoint) {
    RewardBootWorld s;
    engine::Canvas* canvas = s.ui().EffectCanvas();
    int calls = 0;
    double start = s.w.GetTime().time, calledAt = -1;
    s.ui().ShowGetCoinCustom(
        canvas, {0.5f, 0.4f}, {0.2f, 0.9f},
        [&] {
            ++calls;
            calledAt = s.w.GetTime().time - start;
        },
        600, 30);
    // At 0.55 s the first icon is out and the second, due at 0.7 s, is not, so the search by name
    // returns the first.
    s.hw.StepSeconds(0.55);
    engine::GameObject* icon = canvas->GetGameObject()->FindDescendant(s.ui().PrefabGetCoinEffect2);
    ASSERT_NE(icon, nullptr);
    engine::Ref<engine::GameObject> first(icon);
    engine::Vector3 last;
    while (first) {
        last = first->GetTransform()->Position();
        s.hw.Step();
    }
    // The last world position is turned back into screen fractions with the canvas's own camera,
    // to compare it with the point that was passed in.
    engine::Vector3 vp = engine::WorldToViewport(canvas->EventCamera(), last);
    EXPECT_NEAR(vp.x, 0.2f, 0.02f);
    EXPECT_NEAR(vp.y, 0.9f, 0.02f);
    s.hw.StepUntil([&] { return calls > 0; });
    EXPECT_NEAR(calledAt, 0.5 + 0.2 * 10 + 1, 0.05);
    EXPECT_EQ(s.Played(SFXIndex::GetCoinStart), 10);
}

// Here the number passed is the icon count itself and the cap of 10 does not apply: 12 gives 12
// icons. The caller keeps control of input and of the hold.
TEST(RewardFly, ToTargetCallsBackOncePerIconWithoutTouchingInputOrHolds) {
    RewardBootWorld s;
    engine::Canvas* canvas = s.ui().EffectCanvas();
    UIManager::holdOnUpdateSoftCoin = true;
    std::vector<double> at;
    double start = s.w.GetTime().time;
    // The callback stores its time at every call, which shows the spacing as well as the count.
    s.ui().ShowGetCoinEffectToTarget(
        true, 12, {0.1f, 0.9f, 0}, {0.5f, 0.5f, 0}, canvas, 0.5f, nullptr, true,
        [&] { at.push_back(s.w.GetTime().time - start); }, 0.3f);
    s.hw.Step();
    EXPECT_TRUE(s.events()->Enabled());
    s.hw.StepSeconds(4);
    ASSERT_EQ(at.size(), 12u);
    // Landings run from 0.7 s for the first icon to 0.2 + 2.2 + 0.5 = 2.9 s for the twelfth, so
    // the 4 s above cover them all.
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], 0.2 + 0.2 * i + 0.5, 0.05) << i;
    EXPECT_TRUE(UIManager::holdOnUpdateSoftCoin) << "the payer releases it";
    EXPECT_EQ(s.Played(SFXIndex::GetCoinEnd), 12);
    EXPECT_EQ(s.Count(s.ui().PrefabGetSoftCoinEffect1), 0) << "the glow goes after the last start";
}

// The finale variant has no stagger: the icons leave at once, with one shared start sound, and
// differ in flight time, so the landings are spread out.
TEST(RewardFly, FinaleIconsStartTogetherAndLandWithinTheirTime) {
    RewardBootWorld s;
    engine::Canvas* canvas = s.ui().EffectCanvas();
    int calls = 0;
    s.ui().ShowGetCoinEffectToTargetToFinale(true, 5, {0.5f, 0.3f, 0}, {0.6f, 0.97f, 0}, canvas, 1, false,
                                             nullptr, true, [&] { ++calls; });
    // Read before any step, so the start sound must be played by the call itself.
    EXPECT_EQ(s.Played(SFXIndex::GetCoinStart), 1);
    s.hw.Step();
    EXPECT_EQ(s.Count(s.ui().PrefabGetSoftCoinEffect2), 5);
    // Together with the step above this is 0.97 s, just short of the shortest flight. The next 0.6
    // s bring the clock to 1.57 s, by which time all five must have landed.
    s.hw.StepSeconds(0.95);
    EXPECT_EQ(calls, 0) << "the shortest flight is 1.0 s";
    s.hw.StepSeconds(0.6);
    EXPECT_EQ(calls, 5);
    s.hw.StepSeconds(0.4);
    EXPECT_EQ(s.Played(SFXIndex::GetCoinEnd), 5);
    EXPECT_EQ(s.Count(s.ui().PrefabGetSoftCoinEffect3), 0);
}

// Item icons come from the UI pool and go back to it, so the spawned count shows whether any were
// left out, and a returned icon is not destroyed.
TEST(RewardFly, ItemIconsFlyToTheirAnchor) {
    RewardBootWorld s;
    s.ShowBar();
    engine::Canvas* canvas = s.ui().EffectCanvas();
    engine::SpawnPool* pool = UIPool();
    ASSERT_NE(pool, nullptr);

    // One level-up item with its count: it jumps, moves to the in-game item anchor and bursts there.
    s.ui().ShowItemGetEffect(ServerItemIndex::LevelUpItem, "Reward/LevelUpItem", 1, {0.5f, 0.5f, 0}, canvas,
                             true, 0);
    s.hw.Step();
    ASSERT_EQ(pool->SpawnedCount(), 1u);
    engine::GameObject* icon = canvas->GetGameObject()->FindDescendant("ItemEffect");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->GetComponent<ItemEffect>()->txtCount->GetGameObject()->ActiveSelf());
    engine::Vector3 last;
    // While it flies the icon is a child of the canvas; returning to the pool moves it elsewhere.
    // The parent is tested because a pooled object stays alive and a reference to it would not
    // turn false.
    while (icon->GetTransform()->Parent() == canvas->GetTransform()) {
        last = icon->GetTransform()->Position();
        s.hw.Step();
    }
    engine::Vector3 anchor = s.ui().trIngameItemPosition()->Position();
    EXPECT_NEAR(last.x, anchor.x, 0.05f);
    EXPECT_NEAR(last.y, anchor.y, 0.05f);
    EXPECT_EQ(s.Played(SFXIndex::BuyBooster), 1);
    EXPECT_NE(s.ui().trIngameItemPosition()->GetGameObject()->FindDescendant("Eff_Get_Item03"), nullptr);
    // The burst outlives the icon under the anchor and is pooled as well, so the count reaches 0
    // only after it has played.
    s.hw.StepSeconds(1.1);
    EXPECT_EQ(pool->SpawnedCount(), 0u) << "icon and burst are back in the pool";

    // Hearts read their count and fly to the heart anchor; unlimited minutes read "30m".
    struct Case {
        ServerItemIndex id;
        int count;
        const char* label;
    };
    for (Case c :
         {Case{ServerItemIndex::Heart, 2, "x2"}, Case{ServerItemIndex::UnlimitHeartMinute, 30, "30m"}}) {
        s.ui().ShowItemGetEffect(c.id, "Reward/Heart", c.count, {0.5f, 0.5f, 0}, canvas, false, 0);
        s.hw.Step();
        engine::GameObject* heart = nullptr;
        // Returned icons may be reused, so the flying one is found as an active child with an
        // ItemEffect rather than by name.
        for (std::size_t i = 0; i < canvas->GetGameObject()->ChildCount(); ++i)
            if (auto* e = canvas->GetGameObject()->Child(i)->GetComponent<ItemEffect>();
                e && canvas->GetGameObject()->Child(i)->ActiveSelf())
                heart = e->GetGameObject();
        ASSERT_NE(heart, nullptr);
        EXPECT_EQ(heart->GetComponent<ItemEffect>()->txtCount->text, c.label);
        engine::Vector3 last;
        while (heart->GetTransform()->Parent() == canvas->GetTransform()) {
            last = heart->GetTransform()->Position();
            s.hw.Step();
        }
        engine::Vector3 target = s.ui().trHeartPosition()->Position();
        // The icon and the heart anchor are seen by different cameras, so their world positions
        // can't be compared directly; both are converted to screen fractions first.
        engine::Vector3 vpIcon = engine::WorldToViewport(canvas->EventCamera(), last);
        engine::Vector3 vpHeart = engine::WorldToViewport(s.ui().CoinCurrencyCamera.Get(), target);
        EXPECT_NEAR(vpIcon.x, vpHeart.x, 0.02f);
        EXPECT_NEAR(vpIcon.y, vpHeart.y, 0.02f);
    }
    EXPECT_EQ(pool->SpawnedCount(), 0u);
}

// Coins given as an item become a coin flight: 35 at 10 per icon makes 3. The hold is set by hand
// to see that this route releases it too.
TEST(RewardFly, ItemCoinsGoThroughThePart2FlightAndReleaseTheHold) {
    RewardBootWorld s;
    s.ShowBar();
    UIManager::holdOnUpdateCoin = true;
    s.ui().ShowItemGetEffect(ServerItemIndex::Coin, "Reward/Coin", 35, {0.5f, 0.5f, 0}, s.ui().EffectCanvas(),
                             false, 0.2f);
    s.hw.StepSeconds(0.35);
    EXPECT_FALSE(s.events()->Enabled());
    // By about 0.39 s all three icons are out, so this flight doesn't space its starts by 0.2 s.
    s.hw.Step(2);
    EXPECT_EQ(s.Count(s.ui().PrefabGetCoinEffect2), 3);
    s.hw.StepSeconds(1.2);
    EXPECT_TRUE(s.events()->Enabled());
    EXPECT_FALSE(UIManager::holdOnUpdateCoin);
    EXPECT_EQ(s.Count(s.ui().PrefabGetCoinEffect2), 0);
    s.hw.StepSeconds(0.6);
    EXPECT_EQ(s.Played(SFXIndex::GetCoinEnd), 6)
        << "each icon ends twice: at its landing and its burst's end";
}

// Pools and templates are looked up by name at run time, so a name missing from the boot scene
// would otherwise show up only when an effect first needs it.
TEST(RewardFly, TheBootSceneHasThePoolsAndTheirTemplates) {
    RewardBootWorld s;
    for (const char* name : {kUIPoolName, kCharPoolName, kBuildUpPoolName})
        EXPECT_NE(engine::SpawnPool::Find(s.w, name), nullptr) << name;
    for (const std::string& t :
         {s.ui().PrefabGetCoinEffect1, s.ui().PrefabGetCoinEffect2, s.ui().PrefabGetCoinEffect3,
          s.ui().PrefabGetSoftCoinEffect1, s.ui().PrefabGetSoftCoinEffect2, s.ui().PrefabGetSoftCoinEffect3,
          s.ui().PrefabSeasonEventCoinEffect1, s.ui().PrefabGetSeasonEventCoinEffect2,
          s.ui().PrefabGetSeasonEventCoinEffect3, std::string("ItemEffect"), std::string("Eff_Get_Item03")})
        EXPECT_TRUE(s.w.HasTemplate(t)) << t;
    EXPECT_EQ(s.ui().GetServerRewardItemTypeSprite(ServerItemIndex::LevelUpItem), "Reward/LevelUpItem");
    EXPECT_EQ(s.ui().GetServerRewardItemTypeSprite(ServerItemIndex::SoftCoin), "Reward/SoftCoin");
    EXPECT_EQ(s.ui().GetServerRewardItemTypeSprite(ServerItemIndex::Heart), "Reward/Heart");
}

}  // namespace

namespace {

// Two characters, four expressions and three numbers make 24 combinations, each of which must
// resolve to an animation that the character's skeleton really has.
TEST(RewardFly, TheBootSceneCharactersPlayEveryExpression) {
    vren::test::RewardBootWorld s;
    engine::GameObject* parent = engine::CreateUIObject(s.w, "Holder", s.popups().ParentPopupGroup.Get());
    for (int no : {1, 2}) {
        engine::Transform* t = s.ui().SetMainChar(no, parent->GetTransform(), "NORMAL", 2);
        ASSERT_NE(t, nullptr) << no;
        EXPECT_EQ(t->GetGameObject()->Name(), SeasonEventData::GetSpawnedMainCharName(no));
        auto* skeleton = t->GetGameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
        ASSERT_NE(skeleton, nullptr);
        for (const char* expression : {"STATIC", "NORMAL", "HAPPY", "AMAZING"})
            for (int n : {0, 1, 2}) {
                s.ui().SetMainCharAnimation(no, skeleton, expression, n);
                auto entry = skeleton->GetCurrent(0);
                // The entry is asserted before it is read, and a duration above 0 tells a real
                // track from an empty one.
                ASSERT_TRUE(entry) << expression << n;
                EXPECT_GT(entry->duration, 0) << entry->animation << " is a track of the character";
            }
    }
}

}  // namespace

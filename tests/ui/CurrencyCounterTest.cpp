/*
 * Checks the labels that display coins, soft coins, hearts and season coins, and the number tweens
 * behind their counts. A counter normally copies the store's balance to its label as frames pass;
 * a static hold flag on UIManager stops that, so that a count-up or a stepped count can write the
 * label instead. Tests set the store or the label, step simulated time and read the label back.
 * CounterWorld supplies the store and two counters, and releases the holds at the end because they
 * outlive the world.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "core/ServerItemIndex.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/AppEventManager.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/TextNumberTweens.h"
#include "ui/TypeAssist.h"
#include "ui/UIManager.h"
#include "ui/UpdateCoin.h"
#include "ui/UpdateCurrencyText.h"
#include "ui/UpdateHeart.h"
#include "ui/UpdateSeasonEventCoin.h"
#include "ui/UpdateSoftCoin.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// A started store and one counter of each kind on its own label; the holds start and end released.
class CounterWorld {
public:
    CounterWorld() {
        // A fixed local time, set before anything is created, so nothing here depends on the day
        // or hour of the run.
        hw.clock().SetLocal(DateTime(2026, 3, 2, 12, 0, 0, 0, DateTimeKind::Local));
        {
            engine::World::BuildScope scope(w);
            w.CreateGameObject("LocalizingStringManager")->AddComponent<LocalizingStringManager>();
            store = w.CreateGameObject("PlayerDataManager")->AddComponent<PlayerDataManager>();
            coin = Counter<UpdateCoin>("Coin");
            soft = Counter<UpdateSoftCoin>("SoftCoin");
        }
        // The scope has closed by now, so this frame starts the managers and the counters
        // together.
        hw.Step();
    }
    // The flags are static. A test that ends early with one still set, say at a failed ASSERT,
    // would otherwise freeze the counters of the tests after it.
    ~CounterWorld() {
        UIManager::holdOnUpdateCoin = false;
        UIManager::holdOnUpdateSoftCoin = false;
        UIManager::holdOnUpdateSeasonEventCoin = false;
    }

    template <class C>
    C* Counter(const char* name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::CreateUIObject(w, name, parent);
        // The Text goes on before the counter that works with it. Its first content is not a
        // number and reads back as 0.
        go->AddComponent<engine::Text>()->text = "label";
        return go->AddComponent<C>();
    }
    static std::string Shown(engine::Component* c) {
        return c->GetGameObject()->GetComponent<engine::Text>()->text;
    }
    // Writes the label behind the counter's back: neither the balance nor the counter's memory of
    // its last write changes.
    static void Show(engine::Component* c, const std::string& s) {
        c->GetGameObject()->GetComponent<engine::Text>()->text = s;
    }

    vren::test::HeadlessWorld hw;
    engine::World& w = hw.world();
    PlayerDataManager* store = nullptr;
    UpdateCoin* coin = nullptr;
    UpdateSoftCoin* soft = nullptr;
};

TEST(CurrencyCounter, CountersShowTheBalanceGroupedInThreesAfterTheFrame) {
    CounterWorld s;
    struct Case {
        int balance;
        const char* text;
    };
    // The values run on one world in turn, so 0 has to replace "2,500" and may not be taken for
    // nothing to show. 999 and 1,234,567 cover no separator and two.
    for (Case c : {Case{2500, "2,500"}, Case{0, "0"}, Case{999, "999"}, Case{1234567, "1,234,567"}}) {
        s.store->Coin(c.balance);
        s.store->SoftCoin(c.balance);
        s.hw.Step();
        EXPECT_EQ(CounterWorld::Shown(s.coin), c.text) << c.balance;
        EXPECT_EQ(CounterWorld::Shown(s.soft), c.text) << c.balance;
    }
}

TEST(CurrencyCounter, ShownNumbersReadBackWithoutGroupingAndZeroWhenUnreadable) {
    struct Case {
        const char* text;
        int value;
    };
    // Commas are dropped wherever they stand, so "1,2,3" reads as 123. What is left must be a
    // number as a whole: "12a" gives 0, not 12. A value beyond the int range also gives 0, while
    // 2,147,483,647, the largest int, is still read.
    for (Case c : {Case{"2,500", 2500}, Case{"0", 0}, Case{"1,2,3", 123}, Case{"-40", -40}, Case{"label", 0},
                   Case{"", 0}, Case{"12a", 0}, Case{"99,999,999,999", 0}, Case{"2,147,483,647", 2147483647}})
        EXPECT_EQ(UpdateCurrencyText::ParseShownNumber(c.text), c.value) << c.text;
}

TEST(CurrencyCounter, AHeldCoinRewardWaitsForTheCountUpAndItEndsOnTheNewBalance) {
    CounterWorld s;
    s.store->Coin(100);
    s.hw.Step();
    ASSERT_EQ(CounterWorld::Shown(s.coin), "100");

    // The store holds 2,500 right after this call, while the hold keeps the label at 100 until a
    // count-up is started.
    s.store->RewardServerItem(ServerItemIndex::Coin, 2400,
                              AppEventManager::ItemEarnedBy::Initial_Coin_for_New_Player, 0, true);
    ASSERT_TRUE(UIManager::holdOnUpdateCoin);
    s.hw.StepSeconds(1);
    EXPECT_EQ(CounterWorld::Shown(s.coin), "100");

    // One second of counting after a delay of 0.6 s, so it runs from 0.6 to 1.6 s. The looks at
    // 0.5, 1.1 and 1.7 s fall before it, in its middle and after its end.
    s.coin->TweenTargetValue(s.store->Coin(), 1.0f, 0.6f);
    s.hw.StepSeconds(0.5);
    EXPECT_EQ(CounterWorld::Shown(s.coin), "100") << "still in its delay";
    s.hw.StepSeconds(0.6);
    int mid = UpdateCurrencyText::ParseShownNumber(CounterWorld::Shown(s.coin));
    EXPECT_GT(mid, 100);
    EXPECT_LT(mid, 2500);
    s.hw.StepSeconds(0.6);
    EXPECT_EQ(CounterWorld::Shown(s.coin), "2,500");

    // Releasing the hold lets the counter take over again. The label already shows the balance, so
    // there is no jump, and prevCoin has caught up with it.
    UIManager::holdOnUpdateCoin = false;
    s.hw.Step();
    EXPECT_EQ(CounterWorld::Shown(s.coin), "2,500");
    EXPECT_EQ(s.coin->prevCoin, 2500);
}

TEST(CurrencyCounter, ReleasedCoinCounterWritesOnlyChangesWhileSoftCoinCounterWritesEveryFrame) {
    CounterWorld s;
    s.store->Coin(300);
    s.store->SoftCoin(40);
    s.hw.Step();
    UIManager::holdOnUpdateCoin = true;
    UIManager::holdOnUpdateSoftCoin = true;
    // Both labels now differ from their balances of 300 and 40, which makes it visible who writes
    // after the release.
    CounterWorld::Show(s.coin, "250");
    CounterWorld::Show(s.soft, "35");
    s.hw.Step(3);
    EXPECT_EQ(CounterWorld::Shown(s.coin), "250");
    EXPECT_EQ(CounterWorld::Shown(s.soft), "35");

    UIManager::holdOnUpdateCoin = false;
    UIManager::holdOnUpdateSoftCoin = false;
    s.hw.Step();
    EXPECT_EQ(CounterWorld::Shown(s.coin), "250") << "the balance equals what was last written";
    EXPECT_EQ(CounterWorld::Shown(s.soft), "40");

    // One coin more differs from the 300 last written, so the coin counter writes again and the
    // stale 250 goes.
    s.store->Coin(301);
    s.hw.Step();
    EXPECT_EQ(CounterWorld::Shown(s.coin), "301");
}

TEST(CurrencyCounter, ACountUpFromAnUnreadableLabelStartsAtZero) {
    CounterWorld s;
    // Without the hold this counter would write the full balance in each frame, over the count-up.
    UIManager::holdOnUpdateSoftCoin = true;
    s.store->SoftCoin(1000);
    CounterWorld::Show(s.soft, "Soft");
    s.soft->TweenTargetValue(1000, 1.0f, 0);
    s.hw.StepSeconds(0.3);
    // An even pace would show about 300 after 0.3 s of the 1 s; below 100 means a slow start from
    // zero.
    int early = UpdateCurrencyText::ParseShownNumber(CounterWorld::Shown(s.soft));
    EXPECT_GE(early, 0);
    EXPECT_LT(early, 100) << "the soft coin's ease starts slowly";
    s.hw.StepSeconds(0.8);
    EXPECT_EQ(CounterWorld::Shown(s.soft), "1,000");
}

TEST(CurrencyCounter, SteppedCountShowsOneStepPerDelayAndEnds) {
    CounterWorld s;
    UIManager::holdOnUpdateSoftCoin = true;
    CounterWorld::Show(s.soft, "50");
    // From 50 down by 1 every 0.2 s: 49 at 0.2 s, 48 at 0.4 s, 47 at 0.6 s.
    s.soft->TweenTargetValueStep(47, -1, 0.2f);
    const char* expected[] = {"50", "49", "48", "47", "47"};
    // Frames of 0.02 s, looked at halfway between the steps (0.1, 0.3, ... seconds).
    s.hw.Step(5);
    for (const char* e : expected) {
        EXPECT_EQ(CounterWorld::Shown(s.soft), e);
        s.hw.Step(10);
    }
}

TEST(CurrencyCounter, ASecondSteppedCountRestartsFromTheShownNumber) {
    CounterWorld s;
    UIManager::holdOnUpdateSoftCoin = true;
    CounterWorld::Show(s.soft, "50");
    s.soft->TweenTargetValueStep(40, -1, 0.2f);
    // The steps at 0.2 and 0.4 s have run, which leaves 48 on the label.
    s.hw.StepSeconds(0.5);
    ASSERT_EQ(CounterWorld::Shown(s.soft), "48");
    // Starts from the 48 on the label, not from the first count's start or target. With no delay
    // it makes one step a frame: 50, then 52.
    s.soft->TweenTargetValueStep(52, 2, 0);
    s.hw.Step();
    EXPECT_EQ(CounterWorld::Shown(s.soft), "50");
    s.hw.Step(5);
    EXPECT_EQ(CounterWorld::Shown(s.soft), "52") << "the first count no longer runs";
    // The first count would have had steps due within this second; a survivor would pull the label
    // away from 52.
    s.hw.StepSeconds(1);
    EXPECT_EQ(CounterWorld::Shown(s.soft), "52");
}

TEST(CurrencyCounter, SteppedCountsOutOfReachEndOnTheTarget) {
    struct Case {
        const char* shown;
        int target, step;
    };
    // Going by -2 gives 48, 46 and then 45, as 44 would be past the target. A step of 1 leads away
    // from 45 and a step of 0 leads nowhere, so neither could arrive by stepping.
    for (Case c : {Case{"50", 45, -2}, Case{"50", 45, 1}, Case{"50", 60, 0}}) {
        CounterWorld s;
        UIManager::holdOnUpdateSoftCoin = true;
        CounterWorld::Show(s.soft, c.shown);
        s.soft->TweenTargetValueStep(c.target, c.step, 0);
        s.hw.Step(10);
        EXPECT_EQ(UpdateCurrencyText::ParseShownNumber(CounterWorld::Shown(s.soft)), c.target) << c.step;
    }
    // A step of 0 ends at once, without waiting for its delay; a step past the target stops on it.
    for (Case c : {Case{"50", 60, 0}, Case{"50", 55, 4}}) {
        CounterWorld s;
        UIManager::holdOnUpdateSoftCoin = true;
        CounterWorld::Show(s.soft, c.shown);
        s.soft->TweenTargetValueStep(c.target, c.step, 0.5f);
        // After one frame the step of 4 is still waiting and shows 50. It then gives 54 at 0.5 s
        // and 55, not 58, at 1 s, both within the 1.1 s that follow.
        s.hw.Step();
        EXPECT_EQ(CounterWorld::Shown(s.soft), c.step == 0 ? std::to_string(c.target) : c.shown) << c.step;
        s.hw.StepSeconds(1.1);
        EXPECT_EQ(CounterWorld::Shown(s.soft), std::to_string(c.target)) << c.step;
    }
}

// The heart group as the bar builds it.
struct HeartGroup {
    explicit HeartGroup(CounterWorld& s) {
        // Stays open to the end of the constructor, so the heart counter has all its references
        // before its start can run.
        engine::World::BuildScope scope(s.w);
        engine::GameObject* group = engine::CreateUIObject(s.w, "Heart");
        icon = engine::CreateUIObject(s.w, "HeartIcon", group);
        count = engine::CreateUIObject(s.w, "Count", icon)->AddComponent<engine::Text>();
        time = engine::CreateUIObject(s.w, "Time", group)->AddComponent<engine::Text>();
        // A child of the icon like the count, and inactive at first, so the counter has to turn it
        // on itself.
        unlimited = engine::CreateUIObject(s.w, "Unlimited", icon);
        unlimited->SetActive(false);
        plus = engine::CreateUIObject(s.w, "Plus", group);
        heart = group->AddComponent<UpdateHeart>();
        heart->ObjHeartPlusButton = plus;
        heart->ObjUnlimitHeart = unlimited;
        heart->TextHeartCount = count;
        heart->TextHeartRefillTime = time;
        heart->TweenHeartImage = icon;
    }
    // These point into the CounterWorld's world and are of use only while that lives.
    engine::GameObject *icon, *unlimited, *plus;
    engine::Text *count, *time;
    UpdateHeart* heart;
};

TEST(CurrencyCounter, HeartCounterShowsFullRefillAndUnlimitedStates) {
    CounterWorld s;
    HeartGroup h(s);
    std::string full = LocalizingStringManager::Instance()->GetLangValue("LOBBY_HEART_FULL");
    // The expected text comes from the same string table as the shown one; an empty entry would
    // make the comparison prove nothing.
    ASSERT_FALSE(full.empty());
    // Read once for all rows. The frames in between add up to a fraction of a second, so whole
    // seconds stay right.
    int nowUtc = static_cast<int>(s.hw.clock().UtcNow().UnixSeconds());

    struct Case {
        const char* name;
        int hearts;
        // For 0 the end time is set one second into the past, so that no unlimited time runs.
        int unlimitedSeconds;  // 0: none
        int refillLeft;
        const char* count;
        std::string time;
        bool countShown, badgeShown, plusShown;
    };
    // The rows run in turn on one heart group, so the last one also checks that the badge goes and
    // the count returns after unlimited hearts. Times gain an hours part only when needed: 3725 s
    // is 1 h 2 min 5 s, shown as 01:02:05, while 65 s is 01:05. A null count skips the text, since
    // the label is hidden in that state.
    const Case cases[] = {
        {"full", 5, 0, 0, "5", full, true, false, false},
        {"refilling", 3, 0, 125, "3", "02:05", true, false, true},
        {"empty", 0, 0, 1800, "0", "30:00", true, false, true},
        {"unlimited", 2, 3725, 0, nullptr, "01:02:05", false, true, false},
        {"unlimited under an hour", 5, 65, 0, nullptr, "01:05", false, true, false},
        {"back to full", 5, 0, 0, "5", full, true, false, false},
    };
    for (const Case& c : cases) {
        s.store->HeartCount(c.hearts);
        // Places the last refill so far back that exactly refillLeft seconds of the period remain;
        // 125 left is shown as 02:05.
        s.store->lastHeartTick = nowUtc - (PlayerDataManager::HeartRefillTimeMin * 60 - c.refillLeft);
        // The frame's step moves the clock on by 0.02 s before the counter reads it.
        s.store->UnlimitHeartEndDateTime =
            s.hw.clock().LocalNow().AddSeconds(c.unlimitedSeconds > 0 ? c.unlimitedSeconds + 0.02 : -1);
        s.hw.Step();
        if (c.count) EXPECT_EQ(h.count->text, c.count) << c.name;
        EXPECT_EQ(h.time->text, c.time) << c.name;
        EXPECT_EQ(h.count->GetGameObject()->ActiveSelf(), c.countShown) << c.name;
        EXPECT_EQ(h.unlimited->ActiveSelf(), c.badgeShown) << c.name;
        EXPECT_EQ(h.plus->ActiveSelf(), c.plusShown) << c.name;
    }
}

TEST(CurrencyCounter, SeasonCoinGroupHidesAtStartWhileNoEventRuns) {
    CounterWorld s;
    engine::GameObject* group;
    UpdateSeasonEventCoin* season;
    {
        engine::World::BuildScope scope(s.w);
        group = engine::CreateUIObject(s.w, "SeasonEventCoin");
        // The counter sits on a child, but what it must hide is the whole group around it.
        season = s.Counter<UpdateSeasonEventCoin>("Text", group);
    }
    s.hw.Step();
    EXPECT_FALSE(group->ActiveSelf());
    // Further frames must not bring the group back while no event runs.
    s.hw.Step(5);
    EXPECT_FALSE(group->ActiveSelf());
    // Hiding the group must not keep the counter from having found its label.
    EXPECT_NE(season->text.Get(), nullptr);
}

TEST(TextNumberTweens, EveryFormWritesItsValuesAndEndsOnTheFinalValue) {
    vren::test::HeadlessWorld hw;
    engine::World& w = hw.world();
    engine::World::BuildScope scope(w);
    auto label = [&] { return engine::CreateUIObject(w, "Label")->AddComponent<engine::Text>(); };
    engine::Text* i = label();
    engine::Text* f = label();
    engine::Text* l = label();
    engine::Text* d = label();
    engine::Text* fi = label();
    engine::Text* ta = label();
    // The call returns the tween, so ease and update mode can still be set on it after the start.
    TextNumberTweens::DOTextInt(i, 0, 10, 0.2f).SetEase(engine::Ease::Linear).SetUpdate(true);
    TextNumberTweens::DOTextFloat(f, 1.0f, 2.5f, 0.2f);
    // Five billion does not fit into 32 bits, so a value narrowed on the way would end on another
    // number.
    TextNumberTweens::DOTextLong(l, 0, 5000000000LL, 0.2f);
    TextNumberTweens::DOTextDouble(d, 0.1, 0.3, 0.2f);
    // With a function given, the label shows its result instead of the plain number, up to and
    // including the final value.
    TextNumberTweens::DOTextInt(fi, 0, 2500, 0.2f, [](int v) { return "x" + std::to_string(v); });
    TypeAssist::DOTextFloat(ta, 0, 4, 0.2f,
                            [](float v) { return std::to_string(static_cast<int>(v)) + "!"; });
    // Half of the 0.2 s: the linear count from 0 to 10 is near 5, clear of both ends.
    hw.StepSeconds(0.1);
    int midInt = std::stoi(i->text);
    EXPECT_GT(midInt, 0);
    EXPECT_LT(midInt, 10);
    hw.StepSeconds(0.2);
    EXPECT_EQ(i->text, "10");
    // Fractions are written short: 2.5 and, below, 0.3, without the trailing zeros that
    // std::to_string would add.
    EXPECT_EQ(f->text, "2.5");
    EXPECT_EQ(l->text, "5000000000");
    EXPECT_EQ(d->text, "0.3");
    EXPECT_EQ(fi->text, "x2500");
    EXPECT_EQ(ta->text, "4!");
}

}  // namespace

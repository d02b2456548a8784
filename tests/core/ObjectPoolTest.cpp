/*
 * Exercises the component pool inside a headless world, then two small helpers: a lazily made
 * singleton and a read-only view of a map. The fixture registers one template that carries the
 * pooled component and counts its builds, and one that lacks it. The pool tests give a pool a list
 * of template names and counts, move copies between idle and rented, and compare the idle, rented
 * and build counts. Destruction completes at the end of a frame, so tests that look for it step
 * the world first.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "core/ReadOnlyDictionary.h"
#include "core/Singleton.h"
#include "engine/Log.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Holds no data: the tests tell copies apart by pointer and read the state of their game object.
class Token : public engine::Component {};
class TokenPool : public ObjectPool<Token> {};

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        // The pool runs this factory for each copy it makes, so an unchanged count proves that a
        // rental reused an idle copy.
        w.RegisterTemplate("Coin", [this](engine::World& world) {
            ++builds;
            // The suffix differs from the template's name on purpose, so a copy named plain "Coin"
            // shows that the pool renamed it.
            engine::GameObject* go = world.CreateGameObject("Coin(Clone)");
            go->AddComponent<Token>();
            return go;
        });
        w.RegisterTemplate("Bare", [](engine::World& world) { return world.CreateGameObject("Bare"); });
    }

    ObjectPool<Token>* MakePool(std::vector<ObjectInfo> infos) {
        // The scope delays the pool's setup until it closes at the return. AddComponent comes
        // before the list is assigned, so a setup run at once would find nothing to fill from.
        engine::World::BuildScope scope(w);
        auto* pool = w.CreateGameObject("Pool")->AddComponent<ObjectPool<Token>>();
        pool->_prefabInfos = std::move(infos);
        return pool;
    }

    // Must stay declared before the reference below, because members are initialised in
    // declaration order and that reference is taken from this world.
    vren::test::HeadlessWorld hw;
    engine::World& w = hw.world();
    int builds = 0;
};

TEST_F(ObjectPoolTest, FillsUpFrontAndGrowsToTheLargestRentalCount) {
    ObjectPool<Token>* pool = MakePool({{"Coin", 3}});
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(pool->IdleCount("Coin"), 3u);
    EXPECT_EQ(MonoSingleton<ObjectPool<Token>>::Instance(), pool);

    Token* peeked = pool->Peek("Coin");
    ASSERT_NE(peeked, nullptr);
    EXPECT_FALSE(peeked->GetGameObject()->ActiveSelf()) << "idle copies wait inactive";
    EXPECT_EQ(peeked->GetGameObject()->Name(), "Coin") << "the copy carries its template's name";
    EXPECT_EQ(peeked->GetGameObject()->Parent(), pool->GetGameObject());

    std::vector<Token*> rented;
    for (int i = 0; i < 4; ++i) rented.push_back(pool->RentalObject("Coin"));
    EXPECT_EQ(rented.front(), peeked) << "the oldest idle copy goes out first";
    EXPECT_EQ(builds, 4) << "only the fourth rental makes a copy";
    // The set drops duplicates, so a size of 4 proves that no copy was rented twice.
    EXPECT_EQ(std::set<Token*>(rented.begin(), rented.end()).size(), 4u);
    for (Token* t : rented) EXPECT_TRUE(t->GetGameObject()->ActiveSelf());
    EXPECT_EQ(pool->IdleCount("Coin"), 0u);
    EXPECT_EQ(pool->RentedCount(), 4u);

    for (Token* t : rented) pool->ReturnObject(t);
    EXPECT_EQ(pool->IdleCount("Coin"), 4u);
    EXPECT_EQ(pool->RentedCount(), 0u);
    for (Token* t : rented) EXPECT_FALSE(t->GetGameObject()->ActiveSelf());

    // Four idle copies now wait although the list asked for 3: returned copies are kept, so the
    // pool stays at its peak size.
    for (int i = 0; i < 4; ++i) pool->RentalObject("Coin");
    EXPECT_EQ(builds, 4) << "renting reuses copies";
}

TEST_F(ObjectPoolTest, SubclassInTheSceneIsFoundUnderTheBaseType) {
    TokenPool* pool;
    {
        // The inner block closes the scope, and so lets the pool set itself up, before the lookups
        // below.
        engine::World::BuildScope scope(w);
        pool = w.CreateGameObject("TokenPool")->AddComponent<TokenPool>();
        pool->_prefabInfos = {{"Coin", 1}};
    }
    EXPECT_EQ(MonoSingleton<ObjectPool<Token>>::Instance(), pool);
    EXPECT_NE(MonoSingleton<ObjectPool<Token>>::Instance()->RentalObject("Coin"), nullptr);
}

TEST_F(ObjectPoolTest, ReturningTwiceKeepsOneIdleEntryAndDestroysNothing) {
    ObjectPool<Token>* pool = MakePool({{"Coin", 1}});
    Token* t = pool->RentalObject("Coin");
    // The Ref turns false once its object is destroyed, which the raw pointer could not show.
    engine::Ref<Token> ref(t);
    pool->ReturnObject(t);
    pool->ReturnObject(t);
    // Without this frame, a destruction wrongly scheduled by the second return would go unnoticed.
    hw.Step();
    EXPECT_TRUE(ref) << "a second return leaves the idle copy alone";
    EXPECT_EQ(pool->IdleCount("Coin"), 1u);
    EXPECT_EQ(pool->RentalObject("Coin"), t);
    EXPECT_NE(pool->RentalObject("Coin"), t) << "the copy was queued once, not twice";
}

TEST_F(ObjectPoolTest, UnknownNamesGiveNoneAndChangeNothing) {
    ObjectPool<Token>* pool = MakePool({{"Coin", 2}});
    EXPECT_EQ(pool->RentalObject("Nope"), nullptr);
    EXPECT_EQ(pool->Peek("Nope"), nullptr);
    EXPECT_EQ(pool->CreateElement("Nope"), nullptr);
    // A failed lookup neither runs a template nor counts as a rental: the 2 builds are those of
    // the initial fill.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(pool->IdleCount("Coin"), 2u);
    EXPECT_EQ(pool->RentedCount(), 0u);
}

TEST_F(ObjectPoolTest, TemplateWithoutTheComponentGivesNoneAndLeavesNoCopy) {
    ObjectPool<Token>* pool = MakePool({{"Bare", 2}});
    EXPECT_EQ(pool->IdleCount("Bare"), 0u);
    EXPECT_EQ(pool->RentalObject("Bare"), nullptr);
    // A rejected copy is gone only after the frame ends, so the children are counted after a step.
    hw.Step();
    EXPECT_EQ(pool->GetGameObject()->ChildCount(), 0u);
}

TEST_F(ObjectPoolTest, PeekOnAnEmptyQueueMakesOneIdleCopy) {
    // A count of 0 still makes the name known to the pool; it only skips the initial fill.
    ObjectPool<Token>* pool = MakePool({{"Coin", 0}});
    EXPECT_EQ(builds, 0);
    Token* first = pool->Peek("Coin");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    EXPECT_EQ(pool->Peek("Coin"), first);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(pool->IdleCount("Coin"), 1u);
    // Peek leaves its copy in the queue, so the rental takes that same one and the build count
    // stays at 1.
    EXPECT_EQ(pool->RentalObject("Coin"), first);
    EXPECT_EQ(builds, 1);
}

TEST_F(ObjectPoolTest, DuplicateTemplateNamesUseTheFirst) {
    // The second entry is ignored, not added or preferred: 2 copies, neither 7 nor 5.
    ObjectPool<Token>* pool = MakePool({{"Coin", 2}, {"Coin", 5}});
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(pool->IdleCount("Coin"), 2u);
}

TEST_F(ObjectPoolTest, ForeignObjectsAreDestroyedAtTheEndOfTheFrame) {
    ObjectPool<Token>* pool = MakePool({{"Coin", 1}});
    // Shares the template's name but was not made by the pool. The name alone must not get it
    // queued, so the idle count stays at 1 below.
    auto* sameName = w.CreateGameObject("Coin")->AddComponent<Token>();
    auto* otherName = w.CreateGameObject("Stranger")->AddComponent<Token>();
    engine::Ref<engine::GameObject> a(sameName->GetGameObject()), b(otherName->GetGameObject());
    pool->ReturnObject(sameName);
    pool->ReturnObject(otherName);
    pool->ReturnObject(nullptr);
    // Both objects still exist right after the return; the inactive state is immediate, the
    // destruction is not.
    EXPECT_TRUE(a && b);
    EXPECT_FALSE(a->ActiveSelf());
    hw.Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(pool->IdleCount("Coin"), 1u);
}

TEST_F(ObjectPoolTest, ForceReturnPutsEveryRentedCopyBack) {
    ObjectPool<Token>* pool = MakePool({{"Coin", 1}});
    Token* a = pool->RentalObject("Coin");
    // The single idle copy went to the first rental, so this one is built on demand. Both must
    // come back, giving 2 idle.
    Token* b = pool->RentalObject("Coin");
    pool->ForceReturnAllObjects();
    EXPECT_EQ(pool->RentedCount(), 0u);
    EXPECT_EQ(pool->IdleCount("Coin"), 2u);
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
    EXPECT_EQ(pool->RentalObject("Coin"), a) << "returned in rental order";
    EXPECT_EQ(pool->RentalObject("Coin"), b);
}

TEST_F(ObjectPoolTest, CopyDestroyedElsewhereIsNotHandedOutAgain) {
    ObjectPool<Token>* pool = MakePool({{"Coin", 1}});
    Token* idle = pool->Peek("Coin");
    w.Destroy(idle->GetGameObject());
    hw.Step();
    Token* t = pool->RentalObject("Coin");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->GetGameObject()->ActiveSelf());
    // One build for the initial fill and one to replace the destroyed copy.
    EXPECT_EQ(builds, 2);
}

// The singleton lives on after the test, so it gets a type of its own that no other test here
// touches.
struct Counter {
    int value = 0;
};

TEST(SingletonTest, MadeOnFirstUseAndKept) {
    Counter& first = Singleton<Counter>::Instance();
    first.value = 7;
    EXPECT_EQ(&Singleton<Counter>::Instance(), &first);
    EXPECT_EQ(Singleton<Counter>::Instance().value, 7);
}

TEST(ReadOnlyDictionaryTest, ReadsThroughAndRefusesWrites) {
    std::map<std::string, int> source{{"a", 1}, {"b", 2}};
    ReadOnlyDictionary<std::string, int> view(source);
    std::vector<std::string> errors;
    // The callback holds a reference to the local error list, so it has to be removed before this
    // test ends. The message is copied into a string because a string_view does not own its text.
    engine::Log::SetCallback([&](engine::LogLevel level, std::string_view msg) {
        if (level == engine::LogLevel::Error) errors.emplace_back(msg);
    });

    EXPECT_TRUE(view.IsReadOnly());
    EXPECT_EQ(view.Count(), 2u);
    EXPECT_TRUE(view.ContainsKey("a"));
    EXPECT_EQ(view["b"], 2);
    // Unlike operator[] of std::map, this read must not insert the key; the comparison with the
    // source further down would show it.
    EXPECT_EQ(view["zz"], 0) << "a missing key reads as the default";
    int v = -1;
    EXPECT_FALSE(view.TryGetValue("zz", v));
    EXPECT_EQ(v, -1);
    EXPECT_TRUE(view.Contains({"a", 1}));
    EXPECT_FALSE(view.Contains({"a", 2}));
    EXPECT_EQ(view.Keys(), (std::vector<std::string>{"a", "b"}));

    // Two entries starting at index 2 would need 4 slots and there are 3. Starting at index 1 they
    // fill slots 1 and 2.
    std::vector<std::pair<std::string, int>> out(3);
    EXPECT_FALSE(view.CopyTo(out, 2)) << "does not fit";
    EXPECT_TRUE(view.CopyTo(out, 1));
    EXPECT_EQ(out[2], (std::pair<std::string, int>{"b", 2}));

    EXPECT_FALSE(view.Add("c", 3));
    EXPECT_FALSE(view.Remove("a"));
    EXPECT_FALSE(view.Set("a", 9));
    EXPECT_FALSE(view.Clear());
    engine::Log::SetCallback(nullptr);
    EXPECT_EQ(source, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    // One error for each refused write. The missing key and the copy that did not fit logged none.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "This dictionary is read-only");

    source["c"] = 3;
    EXPECT_EQ(view.Count(), 3u) << "a view shows later changes of its map";
}

}  // namespace

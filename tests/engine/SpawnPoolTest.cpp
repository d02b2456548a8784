/*
 * Checks that a SpawnPool builds its copies ahead, hands them out, takes them back and copes with
 * copies destroyed outside it. The fixture registers a template that counts its builds, which
 * tells a reused copy from a new one.
 */
#include <gtest/gtest.h>

#include "engine/pool/SpawnPool.h"
#include "tests/support/HeadlessWorld.h"

namespace {

class SpawnPoolTest : public ::testing::Test {
protected:
    SpawnPoolTest() {
        w.RegisterTemplate("Icon", [this](engine::World& world) {
            ++builds;
            return world.CreateGameObject("Icon(Clone)");
        });
        // The scope lasts to the end of the constructor, so the name and the prefab list are
        // filled in before the pool preloads from them.
        engine::World::BuildScope scope(w);
        pool = w.CreateGameObject("Pool")->AddComponent<engine::SpawnPool>();
        pool->poolName = "UIPool";
        pool->prefabs = {{"Icon", 2}, {"Missing", 1}};
    }

    vren::test::HeadlessWorld hw;
    engine::World& w = hw.world();
    engine::SpawnPool* pool = nullptr;
    int builds = 0;
};

TEST_F(SpawnPoolTest, PreloadsReusesAndRefusesWhatItDoesNotList) {
    EXPECT_EQ(engine::SpawnPool::Find(w, "UIPool"), pool);
    EXPECT_EQ(engine::SpawnPool::Find(w, "CharPool"), nullptr);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(pool->IdleCount("Icon"), 2u);
    EXPECT_EQ(pool->Spawn("Unlisted"), nullptr);
    EXPECT_EQ(pool->Spawn("Missing"), nullptr) << "listed, but no template builds it";

    engine::GameObject* parent = w.CreateGameObject("Parent");
    engine::Transform* a = pool->Spawn("Icon", parent->GetTransform());
    pool->Spawn("Icon");
    pool->Spawn("Icon");
    EXPECT_EQ(builds, 3) << "the third spawn makes a copy";
    EXPECT_EQ(a->GetGameObject()->Parent(), parent);
    // The template names its object "Icon(Clone)"; the pool gives the copy the plain prefab name.
    EXPECT_EQ(a->GetGameObject()->Name(), "Icon");
    EXPECT_TRUE(a->GetGameObject()->ActiveSelf());
    EXPECT_EQ(pool->SpawnedCount(), 3u);

    EXPECT_TRUE(pool->Despawn(a));
    EXPECT_FALSE(pool->Despawn(a)) << "a second return is refused";
    EXPECT_FALSE(pool->Despawn(parent->GetTransform())) << "so is a stranger";
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
    EXPECT_EQ(a->GetGameObject()->Parent(), pool->GetGameObject());
    // The other two copies are still out, so the one just returned is the only idle one.
    EXPECT_EQ(pool->Spawn("Icon"), a);
}

TEST_F(SpawnPoolTest, DelayedReturnsAndCopiesDestroyedElsewhere) {
    hw.Step();
    engine::Transform* a = pool->Spawn("Icon");
    pool->Despawn(a, 1.0f);
    hw.StepSeconds(0.9);
    EXPECT_TRUE(pool->IsSpawned(a));
    // 1.1 s in all, past the delay of 1 s.
    hw.StepSeconds(0.2);
    EXPECT_FALSE(pool->IsSpawned(a));
    EXPECT_EQ(pool->IdleCount("Icon"), 2u);

    engine::GameObject* holder = w.CreateGameObject("Holder");
    engine::Transform* b = pool->Spawn("Icon", holder->GetTransform());
    // The copy is a child of the holder and goes with it, so the pool has to drop it from its
    // spawned list.
    w.Destroy(holder);
    hw.Step();
    EXPECT_FALSE(pool->IsSpawned(b));
    EXPECT_EQ(pool->SpawnedCount(), 0u);
    // One of the two idle copies is left to hand out.
    EXPECT_NE(pool->Spawn("Icon"), nullptr);

    w.Destroy(pool->GetGameObject());
    hw.Step();
    EXPECT_EQ(engine::SpawnPool::Find(w, "UIPool"), nullptr);
}

}  // namespace

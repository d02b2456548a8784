/*
 * Checks how characters leave the pool, which animation they get and how they go back, all in a
 * headless world. Tests that need characters build a CharWorld, which sets up templates, a pool
 * named kCharPoolName and a UIManager, and steps once before the test body runs. Characters come
 * out through UIManager or through a component that asks for one, and go back by a despawn, a hide
 * or the destruction of their owner. Start-up and destruction take effect on a world step, so the
 * steps between an action and its checks matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/pool/SpawnPool.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/MainCharInPopup.h"
#include "ui/MainCharShow.h"
#include "ui/MainCharSpawn.h"
#include "ui/NamedPools.h"
#include "ui/UIManager.h"

namespace {

// Character templates with a skeleton child that knows every expression's animations (and one more
// surprised variant than the expression may pick), a "CharPool" that lists them, and a UI manager.
class CharWorld {
public:
    // Templates are registered before the pool is made, because the pool's prefab list refers to
    // them by name.
    CharWorld() {
        auto data = std::make_shared<engine::SkeletonData>();
        for (const char* a : {"Normal", "Idle01", "Idle02", "Idle03", "Smile01", "Smile02", "Smile03",
                              "Surprised01", "Surprised02", "Surprised03"})
            data->animations[a] = 1;
        for (const char* name : {"MainChar_1", "MainChar_2"}) {
            // Runs once for each copy built, so builds tells a new copy from a reused one. The
            // captured shared pointer keeps the animation data alive after the constructor
            // returns, and both templates share it.
            w.RegisterTemplate(name, [data, this, name](engine::World& world) {
                ++builds[name];
                engine::GameObject* root = engine::CreateUIObject(world, std::string(name) + "(Clone)");
                engine::GameObject* skeleton = world.CreateGameObject("Skeleton", root);
                skeleton->AddComponent<engine::SkeletonAnimation>()->SetSkeletonData(data);
                return root;
            });
        }
        {
            // The pool's name and prefab list are filled in while the build scope is open, so both
            // are in place when it closes and the first step runs.
            engine::World::BuildScope scope(w);
            pool = w.CreateGameObject("CharPool")->AddComponent<engine::SpawnPool>();
            pool->poolName = kCharPoolName;
            // One copy of MainChar_1 is preloaded and none of MainChar_2, so the build counts show
            // which spawns had to build a copy.
            pool->prefabs = {{"MainChar_1", 1}, {"MainChar_2", 0}};
        }
        ui = w.CreateGameObject("UIManager")->AddComponent<UIManager>();
        hw.Step();
    }

    static engine::SkeletonAnimation* Skeleton(engine::Transform* character) {
        return character ? character->GetGameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true)
                         : nullptr;
    }
    // Falls back to a readable text when the character, its skeleton or the track entry is
    // missing, so a failed comparison prints something useful instead of dereferencing null.
    static std::string Playing(engine::Transform* character) {
        auto* s = Skeleton(character);
        auto entry = s ? s->GetCurrent(0) : nullptr;
        return entry ? entry->animation : "<nothing>";
    }

    // Must stay ahead of w, which is bound to this object's world; members are initialised in
    // declaration order.
    vren::test::HeadlessWorld hw;
    engine::World& w = hw.world();
    engine::SpawnPool* pool = nullptr;
    UIManager* ui = nullptr;
    std::map<std::string, int> builds;
};

TEST(MainChar, ExpressionTable) {
    struct Case {
        const char* expression;
        int animationNo;
        std::set<std::string> allowed;
    };
    // A non-zero number picks that variant and 0 draws one at random. STATIC ignores the number,
    // and AMAZING draws only from the first two variants although 3 can still be asked for by
    // number.
    const Case cases[] = {
        {"STATIC", 0, {"Normal"}},
        {"STATIC", 2, {"Normal"}},
        {"", 0, {"Normal"}},
        {"NORMAL", 2, {"Idle02"}},
        {"NORMAL", 0, {"Idle01", "Idle02", "Idle03"}},
        {"HAPPY", 1, {"Smile01"}},
        {"HAPPY", 0, {"Smile01", "Smile02", "Smile03"}},
        {"AMAZING", 0, {"Surprised01", "Surprised02"}},
        {"AMAZING", 3, {"Surprised03"}},
    };
    CharWorld c;
    engine::GameObject* holder = engine::CreateUIObject(c.w, "Holder");
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.expression) + " / " + std::to_string(k.animationNo));
        std::set<std::string> seen;
        // If three variants are equally likely, the chance that 60 draws miss one is about 3 *
        // (2/3)^60, below one in a billion, so the exact set comparison does not fail by bad luck.
        for (int draw = 0; draw < 60; ++draw) {
            engine::Transform* t = c.ui->SetMainChar(1, holder->GetTransform(), k.expression, k.animationNo);
            ASSERT_NE(t, nullptr);
            auto entry = CharWorld::Skeleton(t)->GetCurrent(0);
            ASSERT_NE(entry, nullptr);
            EXPECT_TRUE(entry->loop);
            seen.insert(entry->animation);
            // Parking the character lets the next draw reuse it, so an animation left over from
            // the case before would turn up in the set.
            c.pool->Despawn(t);
        }
        EXPECT_EQ(seen, k.allowed) << "every allowed variant turns up, nothing else";
    }
}

TEST(MainChar, AnExpressionOutsideTheTableKeepsTheAnimation) {
    CharWorld c;
    // Starts from Smile02, a numbered variant, so that falling back to a default or redrawing
    // would most likely be noticed. Matching is case sensitive: "happy" is not in the table.
    engine::Transform* t = c.ui->SetMainChar(1, nullptr, "HAPPY", 2);
    for (const char* odd : {"ANGRY", "happy", ""}) {
        c.ui->SetMainCharAnimation(1, CharWorld::Skeleton(t), odd, 0);
        EXPECT_EQ(CharWorld::Playing(t), "Smile02") << odd;
    }
    c.ui->SetMainCharAnimation(1, nullptr, "HAPPY", 0);  // no skeleton: nothing to do
}

TEST(MainChar, SpawnPlacesTheCharacterFirstUnderItsParentAtRest) {
    CharWorld c;
    engine::GameObject* holder = engine::CreateUIObject(c.w, "Holder");
    // Gives the holder a child beforehand; otherwise being Child(0) would hold wherever the
    // character was inserted.
    engine::CreateUIObject(c.w, "Frame", holder);
    engine::Transform* t = c.ui->SetMainChar(2, holder->GetTransform(), "NORMAL", 1);
    ASSERT_NE(t, nullptr);
    // The template called its root "MainChar_2(Clone)", so the suffix has been dropped by the time
    // the spawn returns.
    EXPECT_EQ(t->GetGameObject()->Name(), "MainChar_2");
    EXPECT_EQ(holder->Child(0), t->GetGameObject());
    auto* rt = engine::RectOf(t->GetGameObject());
    // Position and scale are spoiled before parking, so the checks after the second spawn prove
    // that the spawn resets them.
    rt->SetAnchoredPosition({40, 50});
    t->SetLocalScale({2, 2, 2});
    c.pool->Despawn(t);

    engine::Transform* again = c.ui->SetMainChar(2, holder->GetTransform(), "NORMAL", 1);
    EXPECT_EQ(again, t) << "the parked copy is reused";
    EXPECT_FLOAT_EQ(rt->AnchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(rt->AnchoredPosition().y, 0);
    EXPECT_FLOAT_EQ(t->LocalScale().x, 1);
    EXPECT_EQ(c.builds["MainChar_2"], 1);

    EXPECT_EQ(c.ui->GetSpawnedMainChar(7)->Name(), "MainChar_2") << "any number but 1 is the second";
}

TEST(MainChar, NoPoolOrNoTemplateGivesNoCharacter) {
    vren::test::HeadlessWorld hw;
    auto* ui = hw.world().CreateGameObject("UIManager")->AddComponent<UIManager>();
    hw.Step();
    EXPECT_EQ(PoolChar(), nullptr);
    EXPECT_EQ(ui->SetMainChar(1, nullptr, "HAPPY", 0), nullptr);

    engine::SpawnPool* pool = nullptr;
    {
        engine::World::BuildScope scope(hw.world());
        pool = hw.world().CreateGameObject("CharPool")->AddComponent<engine::SpawnPool>();
        pool->poolName = kCharPoolName;
        pool->prefabs = {{"MainChar_1", 0}};  // listed, but no such template
    }
    // No step has run since the scope closed, so the pool can be found at once, and the earlier
    // null result was not remembered.
    EXPECT_EQ(PoolChar(), pool);
    EXPECT_EQ(ui->GetSpawnedMainChar(1), nullptr);
}

TEST(MainChar, InPopupShowsItsCharacterOnlyOnceTheSlideStarts) {
    CharWorld c;
    engine::GameObject* popup = engine::CreateUIObject(c.w, "PopupMain");
    engine::RectOf(popup)->SetAnchoredPosition({0, 120});
    auto* inPopup = popup->AddComponent<MainCharInPopup>();
    // Set before the first step, since the character is already spawned when that step ends.
    inPopup->Expression = "HAPPY";
    c.hw.Step();
    engine::Transform* character = inPopup->MainChar.Get();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->GetGameObject()->Parent(), popup);
    EXPECT_FALSE(character->GetGameObject()->ActiveSelf());
    // The slide starts 1092 below the resting place: 120 - 1092 = -972.
    EXPECT_FLOAT_EQ(engine::RectOf(popup)->AnchoredPosition().y, -972);

    c.hw.StepSeconds(0.16);
    EXPECT_FALSE(character->GetGameObject()->ActiveSelf()) << "still waiting out the 0.2 s delay";
    // Brings the wait to 0.16 + 0.08 = 0.24 s, just past the delay.
    c.hw.StepSeconds(0.08);
    EXPECT_TRUE(character->GetGameObject()->ActiveSelf());
    c.hw.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(engine::RectOf(popup)->AnchoredPosition().y, 120);
    // Only the prefix is checked, whichever variant was picked; rfind from position 0 can match
    // nowhere but at the start.
    EXPECT_TRUE(CharWorld::Playing(character).rfind("Smile0", 0) == 0);

    // A popup destroyed on close gives its character up: the pool no longer counts it as out.
    c.w.Destroy(popup);
    c.hw.Step();
    EXPECT_EQ(c.pool->SpawnedCount(), 0u);
    EXPECT_NE(c.ui->SetMainChar(1, nullptr, "", 0), nullptr) << "and spawns again";
}

TEST(MainChar, ShowReturnsTheEarlierCharacterBeforeEachNewSpawn) {
    CharWorld c;
    engine::GameObject* panel = engine::CreateUIObject(c.w, "Panel");
    auto* show = panel->AddComponent<MainCharShow>();
    c.hw.Step();
    ASSERT_TRUE(show->MainChar);
    EXPECT_EQ(CharWorld::Playing(show->MainChar.Get()), "Normal");
    // Each round disables and enables the panel. Without the return, the spawned count and the
    // child count would grow with every round.
    for (int i = 0; i < 3; ++i) {
        panel->SetActive(false);
        panel->SetActive(true);
    }
    EXPECT_EQ(c.pool->SpawnedCount(), 1u);
    EXPECT_EQ(panel->ChildCount(), 1u);
    EXPECT_EQ(c.builds["MainChar_1"], 1) << "the preloaded copy serves every activation";

    show->HideMainChar();
    EXPECT_EQ(c.pool->SpawnedCount(), 0u);
    EXPECT_EQ(c.pool->IdleCount("MainChar_1"), 1u);
    EXPECT_EQ(panel->ChildCount(), 0u);
    show->HideMainChar();  // twice: nothing more
    // A second return of the same character would make this 2.
    EXPECT_EQ(c.pool->IdleCount("MainChar_1"), 1u);
}

TEST(MainChar, SpawnHolderReturnsOnlyWhatThePoolGave) {
    CharWorld c;
    engine::GameObject* stage = engine::CreateUIObject(c.w, "Stage");
    engine::Transform* character = c.ui->SetMainChar(1, stage->GetTransform(), "NORMAL", 0);
    // The holders are not parents of what they refer to, so the return has to follow the MainChar
    // field and not the hierarchy.
    engine::GameObject* holderA = c.w.CreateGameObject("HolderA");
    holderA->AddComponent<MainCharSpawn>()->MainChar = character;
    engine::GameObject* stranger = engine::CreateUIObject(c.w, "Stranger", stage);
    engine::GameObject* holderB = c.w.CreateGameObject("HolderB");
    holderB->AddComponent<MainCharSpawn>()->MainChar = stranger->GetTransform();
    c.hw.Step();

    c.w.Destroy(holderA);
    c.w.Destroy(holderB);
    c.hw.Step();
    EXPECT_EQ(c.pool->IdleCount("MainChar_1"), 1u);
    // Parking moves the character under the pool's own object and switches it off.
    EXPECT_EQ(character->GetGameObject()->Parent(), c.pool->GetGameObject());
    EXPECT_FALSE(character->GetGameObject()->ActiveSelf());
    EXPECT_EQ(stranger->Parent(), stage) << "an object the pool did not give stays where it is";
    EXPECT_TRUE(stranger->ActiveSelf());
}

}  // namespace

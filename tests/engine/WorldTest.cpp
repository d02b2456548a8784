/*
 * Checks when a World runs component hooks and how objects, references, scenes, templates,
 * transforms and layer names behave around them. Where order matters, Probe components append
 * "tag.hook" entries to the fixture's log through g_log, and a case compares that log with the
 * expected sequence after stepping the headless world. Cases clear the log just before the step
 * they measure, so that creation entries don't mix with it. The layer-name case stands apart, with
 * neither a world nor the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/Layers.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

// Points at the running fixture's log and owns nothing. While it is null, components record
// nothing.
std::vector<std::string>* g_log = nullptr;

// Records every hook it receives, and counts frames on its own so that a case can clear the log
// without losing the count.
class Probe : public Component {
public:
    std::string tag;
    int frames = 0;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}

protected:
    // Builds entries such as "a.frame". The tag is read at the time of the call, so a tag changed
    // before a hook runs shows up in that hook's entry.
    void Rec(const char* h) {
        if (g_log) g_log->push_back(tag + "." + h);
    }
    void OnCreated() override { Rec("created"); }
    void OnStarted() override { Rec("started"); }
    void OnFrame() override {
        ++frames;
        Rec("frame");
    }
    void OnLateFrame() override { Rec("late"); }
    void OnFixedStep() override { Rec("fixed"); }
    void OnActivated() override { Rec("on"); }
    void OnDeactivated() override { Rec("off"); }
    void OnDisposed() override { Rec("disposed"); }
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    // Members are destroyed in reverse order, so log goes before hw. Clearing the pointer first
    // keeps components disposed along with the world from writing to a vector that no longer
    // exists.
    void TearDown() override { g_log = nullptr; }
    vren::test::HeadlessWorld hw;
    World& w = hw.world();
    std::vector<std::string> log;
};

TEST_F(WorldTest, HooksRunInFrameOrderAndCreationOrder) {
    auto* a = w.CreateGameObject("a")->AddComponent<Probe>("a");
    w.CreateGameObject("b")->AddComponent<Probe>("b");
    // Created and activated hooks run inside AddComponent on an active object, so both are logged
    // before any step. The started hook waits for the first step.
    EXPECT_EQ(log, (std::vector<std::string>{"a.created", "a.on", "b.created", "b.on"}));
    log.clear();
    hw.Step();
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.started", "b.started", "a.frame", "b.frame", "a.late", "b.late"}))
        << "fixed steps only reach components that have started";
    log.clear();
    hw.Step();
    // Both components have started by now, so the second step opens with the fixed hooks, ahead of
    // the frame hooks.
    EXPECT_EQ(log.front(), "a.fixed");
    EXPECT_EQ(a->frames, 2);
}

// Only frame hooks; no fixed step or late hook of its own.
class FrameOnly : public Component {
public:
    std::string tag;
    explicit FrameOnly(std::string t) : tag(std::move(t)) {}

protected:
    void OnFrame() override {
        if (g_log) g_log->push_back(tag + ".frame");
    }
};

// Overrides no hook at all, so it takes a place among the components without ever showing in the
// log.
class Quiet : public Component {};

TEST_F(WorldTest, ComponentsWithoutAHookKeepTheOthersInCreationOrder) {
    w.CreateGameObject("q1")->AddComponent<Quiet>();
    w.CreateGameObject("a")->AddComponent<Probe>("a");
    w.CreateGameObject("f")->AddComponent<FrameOnly>("f");
    w.CreateGameObject("q2")->AddComponent<Quiet>();
    w.CreateGameObject("b")->AddComponent<Probe>("b");
    for (int i = 0; i < 3; ++i) hw.Step();
    log.clear();
    // One made later joins at the end of every list, and the hooks still come in creation order.
    w.CreateGameObject("c")->AddComponent<Probe>("c");
    // This step uses up c's started entry, and the clear drops it with the creation entries; the
    // next step then shows the steady order alone.
    hw.Step();
    log.clear();
    hw.Step();
    // The order holds within each kind of hook: f sits between a and b among the frame entries and
    // is absent from the fixed and late ones, which it doesn't override.
    EXPECT_EQ(log, (std::vector<std::string>{"a.fixed", "b.fixed", "c.fixed", "a.frame", "f.frame", "b.frame",
                                             "c.frame", "a.late", "b.late", "c.late"}));
}

TEST_F(WorldTest, DestroyingManyObjectsInOneFrameKeepsTheOthersInOrder) {
    std::vector<GameObject*> roots;
    for (int i = 0; i < 8; ++i) roots.push_back(w.CreateGameObject("r" + std::to_string(i)));
    GameObject* child = w.CreateGameObject("child", roots[2]);
    Ref<GameObject> childRef(child);
    child->AddComponent<Probe>("child");
    GameObject* keptChild = w.CreateGameObject("kept", roots[3]);
    // Marks r0, r2, r4 and r6, so the removals are spread among the roots that stay. The next two
    // calls name the child of r2 and r2 itself again, to show that repeated requests dispose of an
    // object once.
    for (int i = 0; i < 8; i += 2) w.Destroy(roots[i]);
    w.Destroy(child);  // also goes with its parent
    w.Destroy(roots[2]);
    log.clear();
    hw.Step();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(std::count(log.begin(), log.end(), "child.disposed"), 1);
    std::vector<std::string> left;
    for (auto& g : w.BootScene()->Roots()) left.push_back(g->Name());
    EXPECT_EQ(left, (std::vector<std::string>{"r1", "r3", "r5", "r7"}));
    // The pointer to r3 is still good because only even roots were destroyed, and its child must
    // have stayed attached.
    EXPECT_EQ(roots[3]->Child(0), keptChild);
}

TEST_F(WorldTest, BuildScopeDefersCreationHooksUntilFieldsAreSet) {
    {
        // Hooks held back by the scope run when it is destroyed at the closing brace. The tag is
        // set before that, so the entries say "configured" and not "x".
        World::BuildScope scope(w);
        auto* p = w.CreateGameObject("x")->AddComponent<Probe>("x");
        p->tag = "configured";
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (std::vector<std::string>{"configured.created", "configured.on"}));
}

TEST_F(WorldTest, InactiveObjectsWaitForActivationAndRoutinesStopOnDeactivation) {
    GameObject* parent = w.CreateGameObject("parent");
    parent->SetActive(false);
    GameObject* child = w.CreateGameObject("child", parent);
    auto* p = child->AddComponent<Probe>("c");
    EXPECT_TRUE(log.empty()) << "an object inactive in the hierarchy is not created yet";
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.created", "c.on"}));

    int ticks = 0;
    // The counter is passed as a parameter and not captured: a coroutine keeps its parameters in
    // its own frame, whereas captures live in the lambda object, which is gone once this statement
    // ends.
    auto r = p->StartRoutine([](int& t) -> Routine {
        for (;;) {
            ++t;
            co_await NextFrame{};
        }
    }(ticks));
    EXPECT_EQ(ticks, 1) << "a routine runs at once up to its first wait";
    hw.Step(2);
    // One tick from the start plus one for each of the two steps.
    EXPECT_EQ(ticks, 3);
    parent->SetActive(false);
    EXPECT_FALSE(r.IsRunning());
    parent->SetActive(true);
    hw.Step(2);
    EXPECT_EQ(ticks, 3) << "deactivation ended the routine for good";
}

TEST_F(WorldTest, RefReadsEmptyAfterDestroyAtEndOfFrame) {
    GameObject* go = w.CreateGameObject("doomed");
    auto* p = go->AddComponent<Probe>("d");
    Ref<GameObject> rg(go);
    Ref<Probe> rp(p);
    w.Destroy(go);
    EXPECT_TRUE(rg) << "Destroy takes effect at the end of the frame";
    hw.Step();
    EXPECT_FALSE(rg);
    EXPECT_FALSE(rp);
    EXPECT_EQ(log.back(), "d.disposed");
}

TEST_F(WorldTest, RefsToGoneObjectsStayEmptyWhenNewObjectsTakeTheirPlace) {
    std::vector<Ref<GameObject>> gone;
    std::vector<Ref<Probe>> goneProbes;
    std::vector<std::weak_ptr<char>> goneTokens;
    // Fifty objects go and fifty come, giving the new ones every chance to reuse storage of the
    // old. A reference that only compared places could then wrongly read as filled.
    for (int i = 0; i < 50; ++i) {
        GameObject* go = w.CreateGameObject("old");
        gone.emplace_back(go);
        goneProbes.emplace_back(go->AddComponent<Probe>("o"));
        goneTokens.push_back(go->LifeToken());
        w.Destroy(go);
    }
    hw.Step();
    std::vector<Ref<GameObject>> fresh;
    for (int i = 0; i < 50; ++i) fresh.emplace_back(w.CreateGameObject("new"));
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(gone[i]) << i;
        EXPECT_FALSE(goneProbes[i]) << i;
        EXPECT_TRUE(goneTokens[i].expired()) << i;
        EXPECT_TRUE(fresh[i]) << i;
        EXPECT_EQ(fresh[i]->Name(), "new");
    }
    std::weak_ptr<char> token = fresh[0]->LifeToken();
    EXPECT_FALSE(token.expired());
    // No step follows: the token must expire within the call itself, unlike with Destroy, which
    // waits for the end of the frame.
    w.DestroyImmediate(fresh[0].Get());
    EXPECT_TRUE(token.expired());
}

TEST_F(WorldTest, RefToTransformEmptiesWhenTheObjectSwapsInARectTransform) {
    GameObject* go = w.CreateGameObject("panel");
    // A recognisable position, to show later that the replacement transform takes it over.
    go->GetTransform()->SetLocalPosition({3, 4, 0});
    Ref<Transform> plain(go->GetTransform());
    Quiet* before = go->AddComponent<Quiet>();
    // Adding the Image is what swaps the plain transform for a RectTransform. Pointers and Refs to
    // the old transform must be fetched again after such a call.
    go->AddComponent<Image>();
    EXPECT_FALSE(plain) << "the plain transform was replaced";
    ASSERT_NE(go->GetTransformAs<RectTransform>(), nullptr);
    Ref<Transform> rect(go->GetTransform());
    EXPECT_TRUE(rect);
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().x, 3);
    // Components added before and after the swap reach the new transform.
    EXPECT_EQ(before->GetTransform(), go->GetTransform());
    EXPECT_EQ(go->AddComponent<Quiet>()->GetTransform(), go->GetTransform());
    w.DestroyImmediate(go);
    EXPECT_FALSE(rect);
}

TEST_F(WorldTest, DestroyImmediateDuringIterationIsSafe) {
    // Destroys another object from inside the frame pass. k is created before v, so its hook runs
    // first and v must drop out before its own turn in the same pass.
    struct Killer : Component {
        GameObject* victim = nullptr;
        void OnFrame() override {
            if (victim) GetWorld().DestroyImmediate(victim);
            // Cleared so that the second step doesn't pass a pointer to an object already
            // destroyed.
            victim = nullptr;
        }
    };
    auto* k = w.CreateGameObject("k")->AddComponent<Killer>();
    GameObject* v = w.CreateGameObject("v");
    auto* vp = v->AddComponent<Probe>("v");
    k->victim = v;
    hw.Step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "v.frame"), 0);
    (void)vp;
    hw.Step();
    // Only the Killer is left; the count doesn't include k's transform.
    EXPECT_EQ(w.ComponentCount(), 1u);
}

TEST_F(WorldTest, FindObjectOfTypeSkipsInactiveAndFindsDerived) {
    struct Base : Component {};
    struct Derived : Base {};
    GameObject* off = w.CreateGameObject("off");
    off->AddComponent<Base>();
    off->SetActive(false);
    auto* d = w.CreateGameObject("on")->AddComponent<Derived>();
    // The inactive Base was created first but is skipped, so the search must accept the Derived
    // one. With true, either object may be the answer, hence the looser check.
    EXPECT_EQ(w.FindObjectOfType<Base>(), d);
    EXPECT_NE(w.FindObjectOfType<Base>(true), nullptr);
}

TEST_F(WorldTest, AsyncSceneLoadCompletesOnALaterFrameAndRunsCreationHooksThen) {
    w.RegisterScene("Extra",
                    [](World& world, Scene&) { world.CreateGameObject("root")->AddComponent<Probe>("s"); });
    // The request only queues the load: the registered function hasn't run when the call returns,
    // and the next step runs it and sets isDone.
    auto op = w.LoadSceneAsync("Extra");
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(log.empty());
    hw.Step();
    EXPECT_TRUE(op->isDone);
    ASSERT_NE(op->scene, nullptr);
    EXPECT_EQ(op->scene->Roots().size(), 1u);
    EXPECT_EQ(log.front(), "s.created");
    // Unloading disposes of the scene's components within the call, as the log is read without
    // another step.
    w.UnloadScene(op->scene);
    EXPECT_EQ(log.back(), "s.disposed");
}

TEST_F(WorldTest, UnknownSceneAndTemplateAreHarmless) {
    auto op = w.LoadSceneAsync("Nope");
    hw.Step();
    // A failed load still completes, so code that waits for isDone doesn't hang; the null scene is
    // how it learns of the failure.
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->scene, nullptr);
    EXPECT_EQ(w.Instantiate("nothing"), nullptr);
}

TEST_F(WorldTest, InstantiateMakesFreshCopiesUnderTheParent) {
    // The function runs anew for each Instantiate and returns the root of what it built, which
    // then goes under the requested parent. The label created inside stays attached to that root.
    w.RegisterTemplate("Piece", [](World& world) {
        GameObject* g = world.CreateGameObject("Piece");
        world.CreateGameObject("Label", g);
        g->AddComponent<Probe>("piece");
        return g;
    });
    GameObject* board = w.CreateGameObject("Board");
    GameObject* a = w.Instantiate("Piece", board);
    GameObject* b = w.Instantiate("Piece", board);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Parent(), board);
    EXPECT_EQ(board->ChildCount(), 2u);
    EXPECT_NE(a->FindChild("Label"), nullptr);
    EXPECT_EQ(b->SiblingIndex(), 1);
}

TEST_F(WorldTest, TransformKeepsWorldPlacementWhenReparented) {
    GameObject* p = w.CreateGameObject("p");
    p->GetTransform()->SetLocalPosition({10, 0, 0});
    p->GetTransform()->SetLocalScale({2, 2, 1});
    GameObject* c = w.CreateGameObject("c");
    c->GetTransform()->SetPosition({14, 6, 0});
    c->SetParent(p, true);
    // The parent sits at (10, 0, 0) with scale 2, so world (14, 6) becomes ((14 - 10) / 2, 6 / 2)
    // = (2, 3).
    EXPECT_EQ(c->GetTransform()->LocalPosition(), Vector3(2, 3, 0));
    EXPECT_EQ(c->GetTransform()->Position(), Vector3(14, 6, 0));
    // With false the local values are kept instead, so (2, 3, 0) becomes the world position once
    // there is no parent.
    c->SetParent(nullptr, false);
    EXPECT_EQ(c->GetTransform()->Position(), Vector3(2, 3, 0));
}

TEST_F(WorldTest, FixedStepsFollowScaledTime) {
    auto* p = w.CreateGameObject("p")->AddComponent<Probe>("f");
    hw.Step();
    log.clear();
    hw.Step(1, 0.05f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "f.fixed"), 2) << "0.05 s holds two whole fixed steps";
    w.GetTime().timeScale = 0;
    log.clear();
    hw.Step(5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "f.fixed"), 0);
    // Frame hooks go on at time scale 0: 1 + 1 + 5 steps make 7 frames.
    EXPECT_EQ(p->frames, 7);
}

TEST(LayerNames, TheEngineNamesItsOwnLayersAndAGameNamesFreeOnes) {
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    struct Case {
        int layer;
        const char* name;
        bool ok;
    };
    // The rows run in order against names shared by the whole process, so the second to fourth
    // depend on the first having named layer 20.
    const Case cases[] = {
        {20, "ProbeLayer", true},     // a free layer
        {20, "ProbeLayer", true},     // the same name again
        {20, "OtherProbe", false},    // already named otherwise
        {21, "ProbeLayer", false},    // the name is taken
        {5, "ProbeUi", false},        // an engine layer
        {32, "ProbeOutside", false},  // out of range
        {22, "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Layers::Name(c.layer, c.name), c.ok) << c.layer << " " << c.name;
    EXPECT_EQ(Layers::NameToLayer("ProbeLayer"), 20);
    EXPECT_EQ(Layers::LayerToName(20), "ProbeLayer");
    // The refused attempt on layer 21 must leave it unnamed.
    EXPECT_EQ(Layers::LayerToName(21), "");
    EXPECT_EQ(Layers::LayerToName(5), "UI");
}

}  // namespace

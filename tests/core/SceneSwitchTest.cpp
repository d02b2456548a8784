/*
 * Runs scene switches in a headless world and checks which roots are loaded, shown, hidden and
 * kept, and what input, sound and timing do meanwhile. The fixture registers loaders for Lobby and
 * Game that create recording roots; their callbacks append to the fixture's event list through a
 * global pointer, and Switch steps the world until the manager reports the end. The closing tests
 * cover how a singleton's instance is found, replaced and kept apart between two templates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buildup/BuildUpManager.h"
#include "core/BootScene.h"
#include "core/SceneControlManager.h"
#include "core/UISceneLoading.h"
#include "engine/packages/ContentPackage.h"
#include "tests/support/HeadlessWorld.h"

using engine::Color;
using engine::World;

namespace {

// The world creates the roots, so they reach the running test's list through this pointer; while
// it is null the callbacks record nothing.
std::vector<std::string>* g_events = nullptr;

// A scene root that records what the switch does to it.
class TestRoot : public SceneClass {
public:
    std::string label;
    engine::Routine OnSceneShow() override {
        if (g_events) g_events->push_back(label + ".show");
        co_await engine::NextFrame{};
    }
    void OnSceneHideStart() override {
        if (g_events) g_events->push_back(label + ".hideStart");
    }
    void OnSceneHideEnd() override {
        if (g_events) g_events->push_back(label + ".hideEnd");
    }
};

class SceneSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events = &events;
        RegisterBootScene(w, BootRoot::Omit);
        // The keep flag is copied when a loader is made, and SetUp runs before the test body.
        // Setting keepLobby in a test therefore does not change these loaders; tests that need a
        // kept Lobby register their own.
        auto root = [this](const char* label, bool keep) {
            return [this, label, keep](World& world, engine::Scene&) {
                auto* r = world.CreateGameObject(std::string(label) + "Root")->AddComponent<TestRoot>();
                r->label = label;
                r->DontDestroyAtSceneChange = keep;
                ++loads[label];
            };
        };
        w.RegisterScene("Lobby", root("lobby", keepLobby));
        w.RegisterScene("Game", root("game", false));
        w.LoadBootScene("Boot");
        scm = SceneControlManager::Instance();
        // The start type must differ from the first target, because a switch to the current type
        // does nothing.
        scm->CurrentSceneType = SceneType::FirstLoad;
        hw.Step();
    }
    // The event list is declared after the world and so destroyed before it; with the pointer
    // cleared, a root that dies with the world cannot write to a dead list.
    void TearDown() override { g_events = nullptr; }

    // Asks for a switch and steps until it has ended; returns the frames it took.
    int Switch(SceneType t, SceneChangeEffect e, Color c = Color(0, 0, 0, 0)) {
        // A request that starts no switch leaves the flag false and gives 0 frames; a switch that
        // never ends gives 1000 instead of hanging the run.
        scm->LoadScene(t, e, c, nullptr);
        int frames = 0;
        while (scm->IsLoadingScene && frames < 1000) {
            hw.Step();
            ++frames;
        }
        return frames;
    }
    // Counts from the start of the world, so tests compare it with a running total or with a count
    // taken earlier.
    int SoundStops() {
        return static_cast<int>(
            std::count(hw.sound().calls.begin(), hw.sound().calls.end(), "StopAllEffects"));
    }

    vren::test::HeadlessWorld hw;
    World& w = hw.world();
    SceneControlManager* scm = nullptr;
    std::vector<std::string> events;
    std::map<std::string, int> loads;
    bool keepLobby = false;
};

TEST_F(SceneSwitchTest, SwitchToTheCurrentTypeDoesNothing) {
    Switch(SceneType::Lobby, SceneChangeEffect::Color);
    events.clear();
    scm->LoadScene(SceneType::Lobby, SceneChangeEffect::Curtain, Color(0, 0, 0, 0), nullptr);
    EXPECT_FALSE(scm->IsLoadingScene);
    EXPECT_TRUE(engine::EventSystem::Current()->Enabled()) << "no input gate";
    hw.Step(100);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(loads["lobby"], 1);
}

TEST_F(SceneSwitchTest, InputIsOffForTheWholeSwitchAndTheNewRootIsShown) {
    scm->LoadScene(SceneType::Lobby, SceneChangeEffect::Color, Color(0, 0, 0, 0), nullptr);
    EXPECT_TRUE(scm->IsLoadingScene);
    // Input goes off within the call itself, before a frame is stepped.
    EXPECT_FALSE(engine::EventSystem::Current()->Enabled());
    while (scm->IsLoadingScene) {
        EXPECT_FALSE(engine::EventSystem::Current()->Enabled());
        hw.Step();
    }
    EXPECT_TRUE(engine::EventSystem::Current()->Enabled());
    EXPECT_EQ(scm->CurrentSceneType, SceneType::Lobby);
    ASSERT_TRUE(scm->CurrentScene);
    EXPECT_EQ(static_cast<TestRoot*>(scm->CurrentScene.Get())->label, "lobby");
    EXPECT_EQ(scm->dicAllSceneClass.count(SceneType::Lobby), 1u);
    // The boot scene was registered without a root, so the first switch records a show and no
    // hide.
    EXPECT_EQ(events, (std::vector<std::string>{"lobby.show"}));
}

TEST_F(SceneSwitchTest, PackageReleaseAndSoundStopFollowTheDirectionOfTheSwitch) {
    auto* bum = QelBuildUp::BuildUpManager::Instance();
    std::string why;
    auto package = engine::ContentPackage::OpenFile(
        std::filesystem::path(VREN_TEST_DATA_DIR) / "StreamingAssets/Desktop/ep-001-b", {}, &why);
    ASSERT_TRUE(package) << why;
    struct Step {
        SceneType to;
        bool wantReleased;
        int wantSoundStops;
    };
    // Boot -> Lobby stops sounds (Lobby loaded); Lobby -> Game releases the package, no sound stop;
    // Game -> Lobby loads the Lobby again: sounds stop, no release.
    const Step steps[] = {
        {SceneType::Lobby, false, 1}, {SceneType::Game, true, 1}, {SceneType::Lobby, false, 2}};
    for (auto& s : steps) {
        // Set anew for each step because a release empties it; otherwise the third step would have
        // no package with which to show that it is kept.
        QelBuildUp::BuildUpManager::cachedAssetbundle = package;
        Switch(s.to, SceneChangeEffect::Curtain);
        EXPECT_EQ(scm->CurrentSceneType, s.to);
        EXPECT_EQ(!bum->HasCachedBundle(), s.wantReleased) << SceneTypeName(s.to);
        EXPECT_EQ(SoundStops(), s.wantSoundStops) << SceneTypeName(s.to);
    }
    // The cache is static and would carry the package into later tests.
    QelBuildUp::BuildUpManager::cachedAssetbundle.reset();
    EXPECT_EQ(loads["lobby"], 2) << "a root without the keep flag is destroyed and loaded again";
}

TEST_F(SceneSwitchTest, KeptRootIsDeactivatedStaysRegisteredAndIsShownAgain) {
    keepLobby = true;
    w.RegisterScene("Lobby", [this](World& world, engine::Scene&) {
        auto* r = world.CreateGameObject("lobbyRoot")->AddComponent<TestRoot>();
        r->label = "lobby";
        r->DontDestroyAtSceneChange = true;
        ++loads["lobby"];
    });
    Switch(SceneType::Lobby, SceneChangeEffect::Color);
    engine::Ref<SceneClass> lobby = scm->CurrentScene;
    Switch(SceneType::Game, SceneChangeEffect::Curtain);
    // A Ref tests false once its object is destroyed, so this shows that the root outlived the
    // switch away from it.
    ASSERT_TRUE(lobby);
    EXPECT_FALSE(lobby->GetGameObject()->ActiveSelf());
    EXPECT_EQ(scm->dicAllSceneClass[SceneType::Lobby], lobby);
    events.clear();
    int stopsBefore = SoundStops();
    Switch(SceneType::Lobby, SceneChangeEffect::Curtain);
    EXPECT_EQ(scm->CurrentScene, lobby);
    EXPECT_TRUE(lobby->GetGameObject()->ActiveSelf());
    EXPECT_EQ(loads["lobby"], 1);
    EXPECT_EQ(SoundStops(), stopsBefore) << "a kept Lobby re-activated does not stop the sounds";
    EXPECT_EQ(events, (std::vector<std::string>{"game.hideStart", "game.hideEnd", "lobby.show"}));
}

TEST_F(SceneSwitchTest, OtherTargetTypeLoadsNothingButHidesTheOldRootAndPlaysBothHalves) {
    Switch(SceneType::Lobby, SceneChangeEffect::Color);
    events.clear();
    auto* overlay = scm->sceneChangeLoading.Get();
    ASSERT_NE(overlay, nullptr);
    // The fixture registers no scene for this type, so the switch runs its whole course and ends
    // with no new root.
    scm->LoadScene(SceneType::MapTool, SceneChangeEffect::Color, Color(0, 0, 0, 0), nullptr);
    hw.Step();
    EXPECT_TRUE(overlay->GetGameObject()->ActiveSelf()) << "closing half shows the overlay";
    while (scm->IsLoadingScene) hw.Step();
    EXPECT_FALSE(overlay->GetGameObject()->ActiveSelf()) << "opening half hid it again";
    EXPECT_EQ(events, (std::vector<std::string>{"lobby.hideStart", "lobby.hideEnd"}));
    EXPECT_FALSE(scm->CurrentScene);
    EXPECT_EQ(scm->CurrentSceneType, SceneType::Lobby) << "with no root the type keeps its old value";
    EXPECT_TRUE(engine::EventSystem::Current()->Enabled());
}

TEST_F(SceneSwitchTest, AKeptRootIsNotTakenForTheRootOfATypeThatLoadsNothing) {
    w.RegisterScene("Lobby", [this](World& world, engine::Scene&) {
        auto* r = world.CreateGameObject("lobbyRoot")->AddComponent<TestRoot>();
        r->label = "lobby";
        r->DontDestroyAtSceneChange = true;
        ++loads["lobby"];
    });
    Switch(SceneType::Lobby, SceneChangeEffect::Color);
    engine::Ref<SceneClass> lobby = scm->CurrentScene;
    events.clear();
    // The kept Lobby root still exists during this switch; taking it for the new root would add a
    // lobby.show event and an entry under MapTool.
    Switch(SceneType::MapTool, SceneChangeEffect::Color);
    EXPECT_EQ(events, (std::vector<std::string>{"lobby.hideStart", "lobby.hideEnd"})) << "not shown again";
    EXPECT_EQ(scm->dicAllSceneClass.count(SceneType::MapTool), 0u);
    EXPECT_EQ(scm->dicAllSceneClass[SceneType::Lobby], lobby);
    ASSERT_TRUE(lobby);
    EXPECT_FALSE(lobby->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(scm->CurrentScene);
    EXPECT_TRUE(engine::EventSystem::Current()->Enabled());
}

// The bounds fit a step of 0.02 s: 0.6 + 0.8 s make 70 frames and twice 1.7 s make 170, with 2 to
// 6 more allowed for load and show. Each case targets another type than the one before, as a
// switch to the current type would take 0 frames.
TEST_F(SceneSwitchTest, FadeColourAndTransitionTimings) {
    struct Case {
        SceneType to;
        SceneChangeEffect effect;
        Color color;
        Color wantColor;
        int minFrames, maxFrames;
    };
    // Color: 0.6 s fade-in + load + show + 0.8 s fade-out; Curtain: 1.7 s + a frame, load, show, 1.7 s.
    const Case cases[] = {
        {SceneType::Lobby, SceneChangeEffect::Color, Color(0, 0, 0, 0), Color(0, 0, 0, 1), 72, 76},
        {SceneType::Game, SceneChangeEffect::Color, Color(1, 0, 0, 0.5f), Color(1, 0, 0, 0.5f), 72, 76},
        {SceneType::Lobby, SceneChangeEffect::Curtain, Color(0, 0, 0, 0), Color(0, 0, 0, 1), 172, 176},
    };
    for (auto& c : cases) {
        int frames = Switch(c.to, c.effect, c.color);
        EXPECT_GE(frames, c.minFrames) << SceneTypeName(c.to);
        EXPECT_LE(frames, c.maxFrames) << SceneTypeName(c.to);
        // A colour with all parts 0 ends up as opaque black, while the half-transparent red is
        // used as given.
        if (c.effect == SceneChangeEffect::Color) {
            EXPECT_EQ(scm->sceneChangeLoading->FadeColor(), c.wantColor);
        }
    }
}

TEST_F(SceneSwitchTest, ReloadGameSceneLoadsAFreshGameRoot) {
    Switch(SceneType::Lobby, SceneChangeEffect::Color);
    Switch(SceneType::Game, SceneChangeEffect::Curtain);
    engine::Ref<SceneClass> first = scm->CurrentScene;
    scm->ReloadGameScene();
    // The load count belongs to the condition: an idle manager alone would also match a moment
    // before the second load has begun.
    hw.StepUntil([&] { return !scm->IsLoadingScene && loads["game"] == 2; }, 500);
    hw.Step(60);
    EXPECT_EQ(loads["game"], 2);
    EXPECT_FALSE(first);
    EXPECT_EQ(scm->CurrentSceneType, SceneType::Game);
    ASSERT_TRUE(scm->CurrentScene);
    EXPECT_EQ(static_cast<TestRoot*>(scm->CurrentScene.Get())->label, "game");
}

struct Manager : MonoSingleton<Manager> {
    int id = 0;
};

// A new component takes over as the instance. When that one is destroyed, the lookup searches the
// loaded scenes for another, and if there is none it makes a hidden object in the boot scene and
// returns the same one from then on.
TEST(MonoSingletonTest, LastCreatedWinsAndADestroyedInstanceIsReplaced) {
    vren::test::HeadlessWorld hw;
    auto& w = hw.world();
    auto* a = w.CreateGameObject("a")->AddComponent<Manager>();
    a->id = 1;
    EXPECT_EQ(Manager::Instance(), a);
    auto* b = w.CreateGameObject("b")->AddComponent<Manager>();
    b->id = 2;
    EXPECT_EQ(Manager::Instance(), b);
    EXPECT_TRUE(engine::Ref<Manager>(a)) << "the first is left alone";
    w.DestroyImmediate(b->GetGameObject());
    EXPECT_EQ(Manager::Instance(), a) << "found among the loaded scenes";
    w.DestroyImmediate(a->GetGameObject());
    Manager* made = Manager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->GetGameObject()->Hidden());
    EXPECT_EQ(made->GetGameObject()->GetScene(), w.BootScene());
    EXPECT_EQ(Manager::Instance(), made);
}

TEST(MonoSingletonTest, TheTwoFamiliesKeepSeparateInstances) {
    vren::test::HeadlessWorld hw;
    struct Twin : QelXPM::MonoSingleton<Twin> {};
    struct Single : MonoSingleton<Single> {};
    auto* t = hw.world().CreateGameObject("t")->AddComponent<Twin>();
    auto* s = hw.world().CreateGameObject("s")->AddComponent<Single>();
    EXPECT_EQ(Twin::Instance(), t);
    EXPECT_EQ(QelXPM::MonoSingleton<Twin>::_instance.Get(), t);
    EXPECT_EQ(Single::Instance(), s);
    // Each creation hook records into its own family only: the other family's static for the same type
    // is a separate one and stays empty.
    EXPECT_FALSE(MonoSingleton<Twin>::_instance);
    // The statics are read directly, since Instance() makes an object when it finds none and would
    // fill the very field being checked.
    EXPECT_FALSE(QelXPM::MonoSingleton<Single>::_instance);
}

}  // namespace

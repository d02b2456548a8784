/*
 * Plays the end-of-episode replay and the blueprint effect in a headless world and checks their
 * timing, sprites, sound and input. The replay tests start through BuildUpManager. The two that
 * look inside the replay first step until it holds its copy of the episode, and count seconds from
 * there on the world's clock. The install sound marks the moment an object appears, while the
 * music volume and the input switch mark start and end. Callbacks write into locals of the test,
 * so the stepping that fires them has to happen within that scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "buildup/AnimateEpisodeEnding.h"
#include "buildup/BuildUpManager.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/Json.h"
#include "engine/Paths.h"
#include "engine/packages/ContentPackage.h"
#include "engine/packages/PackageBuilder.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "tests/buildup/BuildUpTestWorld.h"
#include "ui/SoundSFX.h"
#include "ui/UIManager.h"

using QelBuildUp::AnimateEpisodeEnding;
using QelBuildUp::BuildUpManager;
namespace fs = std::filesystem;

namespace {

// Episode 1 with three more objects (0, 9 and 10), so twelve in all with 0 and 100 among them.
std::shared_ptr<engine::ContentPackage> TwelveObjectEpisode() {
    fs::path src = vren::test::MakeTempDir("replay-ep");
    fs::copy(fs::path(VREN_TEST_DATA_DIR) / "EpisodeSource" / "ep-001", src, fs::copy_options::recursive);
    auto manifest = engine::ParseJson(*engine::ReadWholeFile(src / "manifest.json"));
    auto& list = (*manifest)["root"]["properties"]["listDatas"];
    // Taken by value, so the pushes below can grow the list without touching the row being cloned.
    engine::Json model = list[1];
    for (int index : {0, 9, 10}) {
        engine::Json d = model;
        d["index"] = index;
        d["table"]["index"] = index;
        d["table"]["buildorder"] = index == 0 ? 0 : index;
        list.push_back(d);
    }
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. A failed build
    // is recorded and gives nullptr, which the caller has to check before loading.
    EXPECT_TRUE(engine::WriteFileAtomic(src / "manifest.json", manifest->dump()));
    std::string error;
    auto bytes = engine::BuildPackage(src, &error);
    EXPECT_TRUE(bytes) << error;
    return bytes ? engine::ContentPackage::Open(*bytes, "ep-001-b") : nullptr;
}

struct ReplayWorld {
    ReplayWorld() { sfx = SoundSFX::ClipName(SFXIndex::EpisodeEndingInstall); }
    AnimateEpisodeEnding* Replay() { return world.w().FindObjectOfType<AnimateEpisodeEnding>(); }
    // Counts over the whole life of the world, so a caller that wants only new installs has to
    // remember the earlier total.
    int Installs() {
        int n = 0;
        for (const auto& c : world.hw.sound().played) n += c == sfx;
        return n;
    }
    double Now() { return world.w().GetTime().time; }
    vren::test::BuildUpTestWorld world;
    std::string sfx;
};

}  // namespace

TEST(Replay, TwelveObjectsEaseInOverOnePointEightSecondsAndTenAppearOnePerSecond) {
    ReplayWorld r;
    auto package = TwelveObjectEpisode();
    ASSERT_TRUE(package);
    BuildUpManager* manager = r.world.manager();
    ASSERT_TRUE(manager->LoadEpisodeDataFromAssetBundle(1, package));
    BuildUpManager::cachedAssetbundle = package;
    r.world.hw.Step(3);
    ASSERT_EQ(manager->episodePrefab->GetDataCount(), 12);
    auto* sound = &r.world.hw.sound();
    // Starts from full volume so that both the drop to 0 during the replay and the return to 1 can
    // be seen.
    sound->SetMusicVolume(1);

    int ended = 0;
    double endedAt = 0;
    manager->LookCurrentEpisode([&] {
        ++ended;
        endedAt = r.Now();
    });
    EXPECT_FALSE(engine::EventSystem::Current()->Enabled());
    ASSERT_TRUE(r.world.hw.StepUntil([&] { return r.Replay() && r.Replay()->Copy(); }, 500));
    AnimateEpisodeEnding* replay = r.Replay();
    // Time zero is the step in which the copy first exists; whatever came before it is not part of
    // the measured 1.8 s or 0.3 s.
    const double start = r.Now();
    engine::Camera* cam = replay->Step1Cam.Get();
    const float size = manager->EpisodeCamera ? manager->EpisodeCamera->orthographicSize
                                              : engine::Camera::Main(&r.world.w())->orthographicSize;
    EXPECT_EQ(sound->MusicVolume(), 0);
    std::vector<double> installs;
    double camDone = -1;
    // Sounds played before time zero are skipped. The inner loop below then stores one time per
    // new sound, so two objects in the same step would give a gap of 0 and fail the one-second
    // check.
    int seen = r.Installs();
    while (ended == 0 && r.Now() - start < 30) {
        r.world.hw.Step();
        if (camDone < 0 && cam && std::abs(cam->orthographicSize - size) < 1e-3f) camDone = r.Now() - start;
        for (int n = r.Installs(); seen < n; ++seen) installs.push_back(r.Now() - start);
        // The step just taken may have ended the replay, so the pointer is compared with a fresh
        // lookup before it is read.
        if (replay == r.Replay() && replay->cvClose)
            EXPECT_FALSE(replay->cvClose->GetGameObject()->ActiveInHierarchy());
    }
    EXPECT_NEAR(camDone, 1.8, 0.05);
    // Twelve objects less 0 and 100 leave ten. They appear at 0.3, 1.3 and so on up to 9.3 s,
    // which puts the end at 9.3 + 1.0 + 1.8 = 12.1 s, well inside the loop's limit of 30 s.
    ASSERT_EQ(installs.size(), 10u);
    EXPECT_NEAR(installs[0], 0.3, 0.05);
    for (std::size_t i = 1; i < installs.size(); ++i) EXPECT_NEAR(installs[i] - installs[i - 1], 1.0, 0.03);
    // After the last object's second, the particles' 1.8 s, then the end.
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(endedAt - start, installs.back() + 1.0 + 1.8, 0.06);
    r.world.hw.Step(2);
    EXPECT_EQ(r.Replay(), nullptr);
    EXPECT_TRUE(engine::EventSystem::Current()->Enabled());
    EXPECT_EQ(sound->MusicVolume(), 1);
}

TEST(Replay, ObjectsShowTheDefaultVariantWithTheProbabilitySwitchElseTheChosenOne) {
    for (bool proba : {false, true}) {
        SCOPED_TRACE(proba ? "switch on" : "switch off");
        ReplayWorld r;
        BuildUpManager* manager = r.world.manager();
        // Every object was built in its second variant.
        for (auto& d : manager->episodePrefab->listDatas)
            r.world.w().Prefs().SetInt(BuildUpManager::ObjectKey(1, d.index), 2);
        // Both passes store variant 2 for the objects, so the switch alone decides between that
        // and completeprobindex.
        UIManager::Instance()->abTestTypePROBA = proba;
        int dialogComplete = 0;
        manager->OnDispatcherBuideUp.Add([&](QelBuildUp::eBuildEventType t) {
            dialogComplete += t == QelBuildUp::eBuildEventType::DialogComplete;
        });
        manager->StartAnimateEpisodeEnding();
        ASSERT_TRUE(r.world.hw.StepUntil([&] { return r.Replay() && r.Replay()->Copy(); }, 500));
        QelBuildUp::EpisodePrefab* copy = r.Replay()->Copy();
        // Every object has had its turn (8 objects besides 100) and the particles play.
        const double t0 = r.Now();
        // With eight objects the last turn ends at 0.3 + 8 = 8.3 s and the particles last until
        // 10.1 s. Stopping at 8.8 s finds the objects shown and the copy still alive; the 2 s
        // further down reach 10.8 s, past the end.
        r.world.hw.StepSeconds(0.3 + 8 + 0.5);
        ASSERT_TRUE(r.Replay()) << r.Now() - t0 << " installs " << r.Installs();
        for (auto& d : copy->listDatas) {
            if (d.index == 0 || d.index == 100 || !d.target) continue;
            auto* sr = d.target->GetComponent<engine::SpriteRenderer>();
            ASSERT_TRUE(sr);
            int want = proba ? d.table.completeprobindex : 2;
            // Compares the last three characters, for instance "_v2", so it holds for variant
            // numbers of one digit.
            EXPECT_EQ(sr->sprite.substr(sr->sprite.size() - 3), "_v" + std::to_string(want)) << d.index;
        }
        if (!proba) {
            fs::create_directories(fs::path(VREN_BINARY_DIR) / "shots");
            EXPECT_TRUE(engine::WritePng(engine::SceneRenderer::Capture(r.world.w()),
                                         fs::path(VREN_BINARY_DIR) / "shots" / "episode-replay.png"));
        }
        EXPECT_EQ(dialogComplete, 0);
        r.world.hw.StepSeconds(2);
        EXPECT_EQ(r.Replay(), nullptr);
        EXPECT_EQ(dialogComplete, 1);
        UIManager::Instance()->abTestTypePROBA = false;
    }
}

TEST(Replay, TheMusicFollowsThePlayersSettingAtTheEnd) {
    ReplayWorld r;
    // The volume is 1 when the replay starts but the player has music off, so the end has to leave
    // 0 instead of putting the earlier volume back.
    r.world.player()->IsOnSoundBGM = false;
    r.world.hw.sound().SetMusicVolume(1);
    bool done = false;
    r.world.manager()->LookCurrentEpisode([&] { done = true; });
    ASSERT_TRUE(r.world.hw.StepUntil([&] { return done; }, 2000));
    EXPECT_EQ(r.world.hw.sound().MusicVolume(), 0);
    r.world.player()->IsOnSoundBGM = true;
}

TEST(Replay, TheBlueprintEffectRunsItsActionOnceAtItsEndOrAtOnceWithoutACamera) {
    for (bool camera : {true, false}) {
        SCOPED_TRACE(camera ? "with the room camera" : "without");
        ReplayWorld r;
        BuildUpManager* manager = r.world.manager();
        manager->EpisodeCamera = camera ? engine::Camera::Main(&r.world.w()) : nullptr;
        int done = 0;
        // With a camera the action waits for the stages to pass, 0.4 + 1.4 + 2.4 + 1.6 = 5.8 s,
        // and the input is off meanwhile. With none it has already run after two steps.
        manager->StartAnimateEpisodeBlueprintEffect([&done] { ++done; });
        r.world.hw.Step(2);
        if (camera) {
            EXPECT_EQ(done, 0);
            EXPECT_FALSE(engine::EventSystem::Current()->Enabled());
            r.world.hw.StepSeconds(0.4 + 1.4 + 2.4 + 1.6 + 0.1);
        }
        EXPECT_EQ(done, 1);
        EXPECT_EQ(r.world.w().FindObjectOfType<QelBuildUp::AnimateEpisodeBlueprint>(), nullptr);
        EXPECT_TRUE(engine::EventSystem::Current()->Enabled());
        // One more second shows that the action is not run again later.
        r.world.hw.StepSeconds(1);
        EXPECT_EQ(done, 1);
    }
}

/*
 * Loads each of the six episode rooms from its package file, puts every object except the
 * introduction into each look and captures a frame per look. Each room gets a fresh world, while
 * the package state in BuildUpManager is static and has to be reset around it. The sprite of each
 * object is looked up in the world's render assets, so a picture that failed to load is caught by
 * its placeholder mark and not only by eye.
 */
#include <gtest/gtest.h>

#include "buildup/BuildUpManager.h"
#include "core/PlayerDataManager.h"
#include "engine/Camera.h"
#include "engine/packages/ContentPackage.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/HeadlessWorld.h"

using QelBuildUp::BuildUpManager;
namespace fs = std::filesystem;

namespace {

const fs::path kData = VREN_TEST_DATA_DIR;

struct Room {
    int episode;
    fs::path file;
};

}  // namespace

// Every room with all its objects built, in each variant, and never built: every picture is real art (no
// placeholder), and the frames are written beside the build for a look (build/.../rooms/).
TEST(EpisodeRooms, EveryObjectDrawsInEveryLook) {
    const fs::path out = fs::path(VREN_BINARY_DIR) / "rooms";
    fs::create_directories(out);
    std::vector<Room> rooms;
    for (int e = 1; e <= 3; ++e) {
        char name[16];
        std::snprintf(name, sizeof name, "ep-%03d-b", e);
        rooms.push_back({e, kData / "StreamingAssets" / "Desktop" / name});
    }
    // The served packages are opened straight from the data folder, so no download takes part.
    for (int e = 4; e <= 6; ++e) {
        char name[16];
        std::snprintf(name, sizeof name, "ep-%03d-b", e);
        rooms.push_back({e, kData / "RemoteContent" / "bundles" / name});
    }
    for (const Room& room : rooms) {
        SCOPED_TRACE(room.file.filename().string());
        // The state outlives a world, so it is cleared before the new one is made; otherwise a
        // room could start with the previous room's package.
        BuildUpManager::ResetPackageState();
        vren::test::HeadlessWorld hw;
        auto* cam = hw.world().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        PlayerDataManager::Instance()->PlayingEpisodeNo = room.episode;
        auto* manager = BuildUpManager::Instance();
        std::string error;
        auto package = engine::ContentPackage::OpenFile(room.file, {}, &error);
        ASSERT_TRUE(package) << error;
        ASSERT_TRUE(manager->LoadEpisodeDataFromAssetBundle(room.episode, package));
        // The episode prefab is expected only after these frames, not directly after the load
        // call.
        hw.Step(3);
        ASSERT_TRUE(manager->episodePrefab);
        auto& sprites = engine::RenderAssets::Of(hw.world()).Sprites();
        // Variant 0 is the look before building and 1 to 3 are the built ones, which gives four
        // frames per room.
        for (int variant = 0; variant <= 3; ++variant) {
            for (auto& d : manager->episodePrefab->listDatas) {
                if (d.index == 100) continue;
                manager->ChangeObject(d.index, variant, false);
                auto* r = d.target->GetComponent<engine::SpriteRenderer>();
                ASSERT_TRUE(r) << d.index;
                const engine::Sprite* s = sprites.Get(r->sprite);
                ASSERT_TRUE(s);
                // A sprite entry being found is not enough, because a placeholder is also an
                // entry.
                EXPECT_FALSE(s->placeholder) << r->sprite;
            }
            // One frame passes after the objects change and before the capture.
            hw.Step();
            engine::Texture frame = engine::SceneRenderer::Capture(hw.world());
            char name[32];
            // Episode 4 in variant 2 is written as "ep-004-v2.png".
            std::snprintf(name, sizeof name, "ep-%03d-v%d.png", room.episode, variant);
            EXPECT_TRUE(engine::WritePng(frame, out / name));
        }
        BuildUpManager::ResetPackageState();
    }
}

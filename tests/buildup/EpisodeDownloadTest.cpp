#include <gtest/gtest.h>

#include "buildup/BuildUpManager.h"
#include "core/PlayerDataManager.h"
#include "core/ServerDataTable.h"
#include "engine/Camera.h"
#include "engine/Paths.h"
#include "engine/TextResources.h"
#include "engine/http/CurlHttpClient.h"
#include "engine/packages/ContentPackage.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/LocalHttpServer.h"

using QelBuildUp::BuildUpManager;
using vren::test::LocalHttpServer;
namespace fs = std::filesystem;

namespace {

const fs::path kServed = fs::path(VREN_TEST_DATA_DIR) / "RemoteContent";

// The served content folder as scripts/serve-content serves it: /bundles/... and /images/....
void ServeContent(LocalHttpServer& server) {
    for (const char* folder : {"bundles", "images"})
        for (const auto& e : fs::directory_iterator(kServed / folder))
            server.SetText(std::string("/") + folder + "/" + e.path().filename().string(),
                           *engine::ReadWholeFile(e.path()));
}

// One start of the game with the real HTTP client: a camera, the player and the build-up manager, the
// option table pointing at the server.
struct Start {
    explicit Start(const std::string& base, const fs::path& keep = {}) {
        if (!keep.empty())
            fs::copy(keep, hw.persistent(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        BuildUpManager::ResetPackageState();
        http = std::make_shared<engine::CurlHttpClient>(&hw.world());
        hw.world().SetService<engine::IHttpClient>(http);
        auto* cam = hw.world().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        PlayerDataManager::Instance();
        manager = BuildUpManager::Instance();
        hw.Step();  // the player's start loads the tables; the options below come after
        auto* table = ServerDataTable::Instance();
        table->EpisodeBundleFilePath = base + "/bundles";
        table->EpisodeImageFilePath = base + "/images";
        ServerDataTable::MAX_EPISODE = 6;
        PlayerDataManager::Instance()->PlayingEpisodeNo = 4;
    }
    ~Start() {
        ServerDataTable::MAX_EPISODE = 3;
        BuildUpManager::ResetPackageState();
    }
    bool ShowEpisode4() {
        manager->LoadEpisodeDataFromAssetBundle(4, nullptr);
        return hw.StepUntilRealTime([&] { return manager->episodePrefab && BuildUpManager::EpisodeNo == 4; },
                                    20);
    }

    vren::test::HeadlessWorld hw;
    std::shared_ptr<engine::CurlHttpClient> http;
    BuildUpManager* manager = nullptr;
};

}  // namespace

TEST(EpisodeDownload, DownloadsVerifiesCachesAndShowsEpisode4ThenUsesTheCache) {
    LocalHttpServer server;
    ASSERT_TRUE(server.Started());
    ServeContent(server);
    fs::path kept;
    {
        Start s(server.BaseUrl());
        ASSERT_TRUE(s.ShowEpisode4());
        ASSERT_TRUE(BuildUpManager::cachedAssetbundle);
        EXPECT_EQ(BuildUpManager::cachedAssetbundle->Name(), "ep-004-b");
        EXPECT_EQ(server.CountRequests("/bundles/ep-004-b"), 1u);
        EXPECT_TRUE(fs::exists(s.hw.persistent() / "bundles" / "files" / "ep-004-b"));
        auto* bed = s.manager->episodePrefab->GetData(1);
        ASSERT_TRUE(bed && bed->target);
        EXPECT_EQ(bed->target->GetComponent<engine::SpriteRenderer>()->sprite, "ep-004-b/obj_1_base");
        // The portraits come from the image server and are kept.
        ASSERT_TRUE(s.hw.StepUntilRealTime(
            [&] {
                return s.manager->ImageClientChar && !s.manager->ImageClientChar->sprite.empty() &&
                       s.manager->ImageClientChar2 && !s.manager->ImageClientChar2->sprite.empty();
            },
            20));
        EXPECT_TRUE(fs::exists(s.hw.persistent() / "images" / "ep_004_client.png"));
        EXPECT_TRUE(fs::exists(s.hw.persistent() / "images" / "ep_004_client_2.png"));
        kept = vren::test::MakeTempDir("download-kept");
        fs::copy(s.hw.persistent(), kept, fs::copy_options::recursive);
    }
    // The second start finds the package and the images in its cache; its server address answers nothing.
    Start again("http://127.0.0.1:9", kept);
    ASSERT_TRUE(again.ShowEpisode4());
    EXPECT_EQ(BuildUpManager::cachedAssetbundle->Name(), "ep-004-b");
    ASSERT_TRUE(again.hw.StepUntilRealTime(
        [&] { return again.manager->ImageClientChar && !again.manager->ImageClientChar->sprite.empty(); },
        10));
    EXPECT_EQ(server.CountRequests("/bundles/ep-004-b"), 1u);
    EXPECT_EQ(server.CountRequests("/images/ep_004_client.png"), 1u);
}

TEST(EpisodeDownload, ImagesThatFailTheirHashOrDoNotDecodeAreNotKept) {
    LocalHttpServer server;
    ASSERT_TRUE(server.Started());
    ServeContent(server);
    // The index promises other bytes for the title image than the server sends.
    std::string index = *engine::ReadWholeFile(kServed / "images" / "index.json");
    auto j = engine::ParseJson(index);
    (*j)["packages"]["ep_004_title.png"]["sha256"] = std::string(64, 'a');
    server.SetText("/images/index.json", j->dump());
    Start s(server.BaseUrl());
    bool finished = false;
    std::shared_ptr<engine::Texture> got;
    s.manager->StartRoutine(
        [](BuildUpManager* m, bool* done, std::shared_ptr<engine::Texture>* out) -> engine::Routine {
            co_await engine::WaitRoutine(m->StartRoutine(m->cachingEpisodeImage(
                "ep_004_title.png", [out](std::shared_ptr<engine::Texture> t) { *out = t; })));
            *done = true;
        }(s.manager, &finished, &got));
    ASSERT_TRUE(s.hw.StepUntilRealTime([&] { return finished; }, 10));
    EXPECT_FALSE(got);
    EXPECT_FALSE(fs::exists(s.hw.persistent() / "images" / "ep_004_title.png"));

    // A cached portrait that no longer decodes is dropped and fetched again.
    fs::create_directories(s.hw.persistent() / "images");
    ASSERT_TRUE(engine::WriteFileAtomic(s.hw.persistent() / "images" / "ep_004_client.png", "not a picture"));
    auto* go = s.hw.world().CreateGameObject("portrait");
    auto* image = go->AddComponent<engine::Image>();
    s.manager->LoadEpisodeImage(image, 4, QelBuildUp::DownloadEpisodeImageType::CharImage);
    ASSERT_TRUE(s.hw.StepUntilRealTime([&] { return !image->sprite.empty(); }, 10));
    EXPECT_EQ(server.CountRequests("/images/ep_004_client.png"), 1u);
    EXPECT_EQ(*engine::ReadWholeFile(s.hw.persistent() / "images" / "ep_004_client.png"),
              *engine::ReadWholeFile(kServed / "images" / "ep_004_client.png"));
}

// The prefetch 3 s after the manager starts: the next episode's package only while the episode on screen
// is the saved current one, never a shipped one or one past the last allowed; images on the first start
// of a run only.
TEST(EpisodeDownload, PrefetchAfterStart) {
    LocalHttpServer server;
    ASSERT_TRUE(server.Started());
    ServeContent(server);
    struct Case {
        const char* what;
        int onScreen, current, maxEpisode;
        bool fetched;
    };
    std::size_t runs = 0;
    for (const Case& c : std::vector<Case>{{"next after the current one", 3, 3, 6, true},
                                           {"an earlier episode on screen", 3, 4, 6, false},
                                           {"the next one is shipped", 2, 2, 6, false},
                                           {"the next one is past the last allowed", 3, 3, 3, false}}) {
        Start s(server.BaseUrl());
        ServerDataTable::MAX_EPISODE = c.maxEpisode;
        PlayerDataManager::Instance()->CurrentEpisodeNo = c.current;
        BuildUpManager::EpisodeNo = c.onScreen;
        BuildUpManager::SetUpBundleManager();
        // The prefetch asks only an initialised bundle manager; the index comes over the network.
        ASSERT_TRUE(s.hw.StepUntilRealTime([] { return BuildUpManager::Abm->IsInitialised(); }, 10));
        std::size_t before = server.CountRequests("/bundles/ep-004-b");
        engine::World& w = s.hw.world();
        auto* second = w.CreateGameObject("second manager")->AddComponent<BuildUpManager>();
        s.hw.StepSeconds(3.2);
        s.hw.StepUntilRealTime([&] { return server.CountRequests("/bundles/ep-004-b") > before; },
                               c.fetched ? 10 : 1);
        EXPECT_EQ(server.CountRequests("/bundles/ep-004-b") > before, c.fetched) << c.what;
        if (c.fetched) {
            ASSERT_TRUE(s.hw.StepUntilRealTime(
                [&] { return fs::exists(s.hw.persistent() / "bundles" / "files" / "ep-004-b"); }, 10));
            EXPECT_TRUE(BuildUpManager::Abm->IsVersionCached("ep-004-b"));
            // Cached now: a later start fetches nothing more.
            std::size_t cached = server.CountRequests("/bundles/ep-004-b");
            w.CreateGameObject("third manager")->AddComponent<BuildUpManager>();
            s.hw.StepSeconds(3.2);
            s.hw.StepUntilRealTime([] { return false; }, 0.3);
            EXPECT_EQ(server.CountRequests("/bundles/ep-004-b"), cached);
        }
        (void)second;
        // The images of this run: all four of every served episode, one after another.
        ++runs;
        EXPECT_TRUE(s.hw.StepUntilRealTime(
            [&] { return server.CountRequests("/images/ep_006_client_2.png") >= runs; }, 20))
            << c.what;
    }
    // Once per run (each case is a fresh run with an empty cache): the later managers of a run fetch none.
    EXPECT_EQ(server.CountRequests("/images/ep_006_client_2.png"), runs);
    EXPECT_EQ(server.CountRequests("/images/ep_005_title.png"), runs);
}

// Shipped episodes come from the streaming-assets folder and never from the server.
TEST(EpisodeDownload, ShippedEpisodesLoadWithoutTheServer) {
    LocalHttpServer server;
    ASSERT_TRUE(server.Started());
    ServeContent(server);
    Start s(server.BaseUrl());
    PlayerDataManager::Instance()->PlayingEpisodeNo = 2;
    s.manager->LoadEpisodeDataFromAssetBundle(2, nullptr);
    ASSERT_TRUE(s.hw.StepUntilRealTime(
        [&] { return s.manager->episodePrefab && BuildUpManager::EpisodeNo == 2; }, 10));
    EXPECT_EQ(BuildUpManager::cachedAssetbundle->Name(), "ep-002-b");
    for (const auto& r : server.Requests())
        EXPECT_EQ(r.path.find("/bundles/ep-"), std::string::npos) << r.path;
}

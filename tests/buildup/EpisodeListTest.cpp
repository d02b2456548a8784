/*
 * Runs the episode list, the episode unlock page and the event episode popups inside a headless
 * build-up world and checks what the player would see and what state is left behind. A test builds
 * a world on a chosen playing episode, clears the popups from the lobby, opens the popup under
 * test, then steps simulated time before it reads labels, flags and the episode numbers. Download
 * tests add a local HTTP server and step in real time, because the real client does the transfers.
 * The episode limit is a static shared by the tests, so it is set after the world is up and put
 * back by a destructor.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "buildup/AnimateEpisodeEnding.h"
#include "buildup/BuildUpManager.h"
#include "buildup/PopupEpisodeList.h"
#include "buildup/PopupEpisodeOpen.h"
#include "buildup/PopupEventEpisode.h"
#include "core/LocalizingStringManager.h"
#include "core/ServerDataTable.h"
#include "core/Utils.h"
#include "engine/Clock.h"
#include "engine/Paths.h"
#include "engine/http/CurlHttpClient.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalSnapScroll.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/buildup/BuildUpTestWorld.h"
#include "tests/support/LocalHttpServer.h"

using QelBuildUp::AnimateEpisodeEnding;
using QelBuildUp::BuildUpManager;
using QelBuildUp::EpisodeListItem;
using QelBuildUp::PopupEpisodeList;
using QelBuildUp::PopupEpisodeOpen;
namespace fs = std::filesystem;

namespace {

// Expected texts are looked up by key, so the checks follow the string table and not a fixed
// wording.
std::string Lang(const std::string& key) {
    return LocalizingStringManager::Instance()->GetLangValue(key);
}

// The boot reads the option table, so the limit is set once the world is up.
struct MaxEpisode {
    // Only stores the number. The limit changes when Apply runs, which lets the object be built
    // before the world has read its tables.
    explicit MaxEpisode(int n) : n(n) {}
    void Apply() const { ServerDataTable::MAX_EPISODE = n; }
    // The limit is static and outlives the world, so it goes back to 3 for whichever test runs
    // next, also when an ASSERT leaves the test early.
    ~MaxEpisode() { ServerDataTable::MAX_EPISODE = 3; }
    int n;
};

// The first showing of an episode opens its introduction; these tests start from a quiet lobby.
void Quiet(vren::test::BuildUpTestWorld& world) {
    world.popups()->CloseAllPopup(false);
    // Popups are given a second of simulated time to finish closing, so that the popup opened next
    // is not mixed up with them.
    world.hw.StepSeconds(1);
}

// Reads the object's own flag, not that of its parents. An empty reference counts as inactive, so
// a check for false also passes when the card has no such object.
bool Active(const engine::Ref<engine::GameObject>& go) {
    return go && go->ActiveSelf();
}
// A card without an enter button counts as not showing one. The item itself must not be null.
bool EnterShown(EpisodeListItem* item) {
    return item->ButtonEnter && item->ButtonEnter->GetGameObject()->ActiveSelf();
}

// Keeps a picture of the current scene for a person to look at. The test checks only that the file
// could be written, not what it shows.
void Shot(engine::World& w, const std::string& name) {
    fs::create_directories(fs::path(VREN_BINARY_DIR) / "shots");
    EXPECT_TRUE(
        engine::WritePng(engine::SceneRenderer::Capture(w), fs::path(VREN_BINARY_DIR) / "shots" / name));
}

PopupEpisodeList* OpenList(vren::test::BuildUpTestWorld& world, bool nextPanel = false) {
    Quiet(world);
    auto* list = world.popups()->CreateAs<PopupEpisodeList>(PopupType::PopupEpisodeList);
    EXPECT_NE(list, nullptr);
    // EXPECT_NE records the failure but does not stop the function, and ASSERT cannot be used in
    // one that returns a value. Hence the explicit null, which callers must test before using the
    // list.
    if (!list) return nullptr;
    // Set before BaseOpen so that the list already has it when it picks its starting panel.
    list->nextPanel = nextPanel;
    list->BaseOpen();
    world.hw.StepSeconds(1);
    return list;
}

}  // namespace

TEST(EpisodeList, CardsFollowThePlayingEpisode) {
    struct Case {
        int maxEpisode;
        bool allCleared, nextPanel;
        int startPanel;
        // Per card: 'c' cleared with its enter button, 'C' cleared without one, 'p' progress, 'l' locked.
        const char* cards;
    };
    // Episode 3 is playing in each case. With five allowed, "ccpll" reads as 1 and 2 cleared, 3 in
    // progress, 4 and 5 locked. With three allowed and all cleared, card 3 turns from 'p' to 'C':
    // cleared, but with no enter button.
    for (const Case& c : std::vector<Case>{
             {5, false, false, 2, "ccpll"}, {5, false, true, 3, "ccpll"}, {3, true, false, 2, "ccC"}}) {
        vren::test::BuildUpTestWorld world(nullptr, 3);
        MaxEpisode max(c.maxEpisode);
        max.Apply();
        world.player()->AllClearedEpisode = c.allCleared;
        PopupEpisodeList* list = OpenList(world, c.nextPanel);
        ASSERT_TRUE(list);
        std::vector<int> keys;
        for (auto& [k, v] : list->dicItems) keys.push_back(k);
        // Event episodes and the episodes past the last allowed one get no card.
        std::vector<int> want{0};
        // Key 0 is the coming-soon card, and the episodes follow from 1. A limit of 5 gives 0 to
        // 5, and the comparison also requires the list to hand out its keys in ascending order.
        for (int n = 1; n <= c.maxEpisode; ++n) want.push_back(n);
        EXPECT_EQ(keys, want);
        for (int n = 1; n <= c.maxEpisode; ++n) {
            EpisodeListItem* item = list->dicItems[n].Get();
            ASSERT_TRUE(item);
            // Episodes count from 1 and the string from 0, so card 3 of "ccpll" reads index 2,
            // which is 'p'.
            char kind = c.cards[n - 1];
            SCOPED_TRACE(std::string("card ") + std::to_string(n) + " " + kind);
            EXPECT_EQ(item->txtEpisodeName->text, Lang("EPISODE_TITLE_" + std::to_string(n)));
            EXPECT_EQ(Active(item->objLock), kind == 'l');
            EXPECT_EQ(Active(item->objCleared), kind == 'c' || kind == 'C');
            EXPECT_EQ(Active(item->objProgress), kind == 'p');
            EXPECT_EQ(EnterShown(item), kind == 'c' || kind == 'p');
            if (kind == 'c' || kind == 'C') EXPECT_EQ(item->txtButton->text, Lang("POPUP_EPISODE_LIST_BTN"));
            if (kind == 'p') {
                EXPECT_EQ(item->txtButton->text, Lang("SELECT_EPISODE_BUTTON_ENTER"));
                EXPECT_EQ(item->txtProgress->text,
                          std::to_string(world.manager()->GetEpisodeProgress(0)) + "%");
            }
        }
        EpisodeListItem* soon = list->dicItems[0].Get();
        EXPECT_EQ(soon->txtEpisodeName->text, Lang("EPISODE_COMING_SOON"));
        EXPECT_TRUE(Active(soon->objLock));
        EXPECT_FALSE(EnterShown(soon));
        EXPECT_FALSE(Active(soon->objProgress));
        // Playing episode 3 starts on panel 2, and asking for the next panel moves that to 3. The
        // panel count is one above the limit because the coming-soon card has a panel too.
        EXPECT_EQ(list->scrollSnap->CurrentPanel(), c.startPanel);
        EXPECT_EQ(list->scrollSnap->PanelCount(), c.maxEpisode + 1);
        if (!c.allCleared && !c.nextPanel) Shot(world.w(), "episode-list.png");
        // A refresh keeps the same cards.
        list->OnRefresh();
        EXPECT_EQ(Active(list->dicItems[3]->objProgress), c.cards[2] == 'p');
        world.player()->AllClearedEpisode = false;
    }
}

TEST(EpisodeList, EnterOnThePlayingCardClosesTheListAndOnACleardCardLooksBack) {
    vren::test::BuildUpTestWorld world(nullptr, 3);
    PopupEpisodeList* list = OpenList(world);
    ASSERT_TRUE(list);
    // The raw pointer must not be used once the popup is destroyed. The reference turns false at
    // that moment, which is how the test sees that the list has closed.
    engine::Ref<PopupEpisodeList> ref(list);
    list->dicItems[3]->OnPressEnter();
    world.hw.StepSeconds(1.5);
    EXPECT_FALSE(ref);

    list = OpenList(world);
    ASSERT_TRUE(list);
    ref = list;
    list->dicItems[1]->OnPressEnter();
    ASSERT_TRUE(world.hw.StepUntil(
        [&] { return world.w().FindObjectOfType<AnimateEpisodeEnding>() != nullptr; }, 500));
    auto* replay = world.w().FindObjectOfType<AnimateEpisodeEnding>();
    // The look-back replays the episode it asked for, over the list, which stays open underneath.
    EXPECT_EQ(BuildUpManager::EpisodeNo, 1);
    EXPECT_TRUE(ref);
    world.hw.StepUntil([&] { return replay->Copy() != nullptr; }, 100);
    ASSERT_TRUE(replay->Copy());
    // The replay shows its own copy, made from the prefab the manager now has loaded, so matching
    // names show that the copy is of the right episode.
    EXPECT_EQ(replay->Copy()->GetGameObject()->Name(),
              world.manager()->episodePrefab->GetGameObject()->Name());
    world.hw.StepSeconds(3);
    ASSERT_TRUE(replay->cvClose);
    EXPECT_TRUE(replay->cvClose->GetGameObject()->ActiveInHierarchy());
    Shot(world.w(), "episode-lookback.png");
    // Taken before the skip, since the replay is expected to be gone a second later and the raw
    // pointer with it.
    engine::Ref<AnimateEpisodeEnding> replayRef(replay);
    replay->OnPressSkip();
    world.hw.StepSeconds(1);
    EXPECT_FALSE(replayRef);
    // The playing episode is back on screen.
    EXPECT_EQ(BuildUpManager::EpisodeNo, 3);
    EXPECT_EQ(world.player()->PlayingEpisodeNo, 3);
    EXPECT_TRUE(ref);
}

TEST(EpisodeList, ALookBackWhoseEpisodeDoesNotLoadShowsNoReplay) {
    vren::test::BuildUpTestWorld world(nullptr, 3);
    // Episode 2's row points at a package that is not shipped.
    auto& row = ServerDataTable::Instance()->m_dicTableEpisode.at(2);
    // The row is a reference into the shared table, so the original id is kept and written back at
    // the end.
    const int bundle = row.episode_bundle_id;
    row.episode_bundle_id = 99;
    PopupEpisodeList* list = OpenList(world);
    ASSERT_TRUE(list);
    list->dicItems[2]->OnPressEnter();
    world.hw.StepSeconds(3);
    EXPECT_EQ(world.w().FindObjectOfType<AnimateEpisodeEnding>(), nullptr);
    // The failed load must also leave episode 3 as the one on screen.
    EXPECT_EQ(BuildUpManager::EpisodeNo, 3);
    row.episode_bundle_id = bundle;
}

TEST(EpisodeList, CloseRunsOnceWhenAskedTwice) {
    // Closing is tried with the open and close animation and without it, since the popup may still
    // be there or not when the second call comes.
    for (bool tween : {true, false}) {
        vren::test::BuildUpTestWorld world(nullptr, 1);
        Quiet(world);
        // A popup under the list, which a second close must not take with it.
        Popup* below = world.popups()->Create(PopupType::PopupEpisodeUnlock);
        ASSERT_TRUE(below);
        below->BaseOpen();
        world.hw.StepSeconds(1);
        engine::Ref<Popup> belowRef(below);
        auto* list = world.popups()->CreateAs<PopupEpisodeList>(PopupType::PopupEpisodeList);
        ASSERT_TRUE(list);
        list->ShowOpenCloseTweenEffect = tween;
        list->BaseOpen();
        world.hw.StepSeconds(1);
        int closed = 0;
        list->SetCloseEvent([&closed] { ++closed; });
        engine::Ref<PopupEpisodeList> ref(list);
        list->OnEventClose();
        // No time is stepped between the two calls, so the second arrives before the first close
        // has had any frames to run. The close event must still fire once, and the popup
        // underneath must survive.
        list->OnEventClose();
        world.hw.StepSeconds(1.5);
        EXPECT_FALSE(ref);
        EXPECT_EQ(closed, 1) << tween;
        EXPECT_TRUE(belowRef) << tween;
    }
}

TEST(EpisodeOpen, UnlockLoadsTheNextShippedEpisode) {
    // Both steps stay within the default limit of 3: from 1 to 2 and from 2 to 3. The page
    // therefore offers a plain unlock with no download.
    for (int playing : {1, 2}) {
        vren::test::BuildUpTestWorld world(nullptr, playing);
        int next = 0;
        // The comparison adds 1 for EpisodeNext and 0 for any other event, so the counter shows
        // that the event came exactly once.
        world.manager()->OnDispatcherBuideUp.Add(
            [&](QelBuildUp::eBuildEventType t) { next += t == QelBuildUp::eBuildEventType::EpisodeNext; });
        Quiet(world);
        auto* page = world.popups()->CreateAs<PopupEpisodeOpen>(PopupType::PopupEpisodeUnlock);
        page->BaseOpen();
        world.hw.StepSeconds(1);
        EXPECT_EQ(page->state, PopupEpisodeOpen::eEpisodeButtonState::UNLOCK);
        EXPECT_EQ(page->txtEpisodeName->text, Lang("EPISODE_TITLE_" + std::to_string(playing + 1)));
        page->OnPressUnlock();
        world.hw.StepSeconds(1);
        // One press has to move three numbers together: the episode being played, the one on
        // screen and the saved current one.
        EXPECT_EQ(world.player()->PlayingEpisodeNo, playing + 1);
        EXPECT_EQ(BuildUpManager::EpisodeNo, playing + 1);
        EXPECT_EQ(world.player()->CurrentEpisodeNo, playing + 1);
        EXPECT_EQ(next, 1);
        ASSERT_TRUE(world.manager()->episodePrefab);
    }
}

TEST(EpisodeOpen, WithEveryEpisodeClearedItSaysMoreIsComing) {
    vren::test::BuildUpTestWorld world(nullptr, 3);
    world.player()->AllClearedEpisode = true;
    Quiet(world);
    auto* page = world.popups()->CreateAs<PopupEpisodeOpen>(PopupType::PopupEpisodeUnlock);
    page->BaseOpen();
    world.hw.StepSeconds(1);
    // Episode 3 is the last one allowed and everything is cleared, so there is no next episode to
    // offer and the button only closes the page.
    EXPECT_EQ(page->state, PopupEpisodeOpen::eEpisodeButtonState::REQUIRE_UPDATE);
    EXPECT_EQ(page->txtEpisodeName->text, Lang("EPISODE_UPDATE_TEXT"));
    EXPECT_EQ(page->txtButton->text, Lang("BUTTON_CLOSE"));
    EXPECT_EQ(page->imgbg->sprite, page->imgCommingSoon);
    Shot(world.w(), "episode-all-cleared.png");
    world.player()->AllClearedEpisode = false;
}

namespace {

const fs::path kServed = fs::path(VREN_TEST_DATA_DIR) / "RemoteContent";

// Each file becomes a route of folder and file name, such as /bundles/ep-004-b. A test that wants
// a slow or failing answer sets that path again afterwards, so this has to run first.
void ServeContent(vren::test::LocalHttpServer& server) {
    for (const char* folder : {"bundles", "images"})
        for (const auto& e : fs::directory_iterator(kServed / folder)) {
            vren::test::LocalHttpServer::Route r;
            r.body = *engine::ReadWholeFile(e.path());
            server.SetRoute(std::string("/") + folder + "/" + e.path().filename().string(), r);
        }
}

// Episode 3 finished with four episodes allowed; the bundle manager points at the server.
struct DownloadWorld {
    explicit DownloadWorld(const std::string& base) : max(4) {
        // The world member is fully built before this body runs, so the limit of 4 is not
        // overwritten by the tables read at boot.
        max.Apply();
        Quiet(world);
        http = std::make_shared<engine::CurlHttpClient>(&world.w());
        world.w().SetService<engine::IHttpClient>(http);
        auto* table = ServerDataTable::Instance();
        table->EpisodeBundleFilePath = base + "/bundles";
        table->EpisodeImageFilePath = base + "/images";
        // Comes after the client and the two addresses are in place, as the manager is to fetch
        // its index from the server. The wait that follows uses real time because that index
        // arrives over the network.
        BuildUpManager::SetUpBundleManager();
        world.hw.StepUntilRealTime([] { return BuildUpManager::Abm && BuildUpManager::Abm->IsInitialised(); },
                                   10);
        world.manager()->OnDispatcherBuideUp.Add(
            [this](QelBuildUp::eBuildEventType t) { next += t == QelBuildUp::eBuildEventType::EpisodeNext; });
    }
    PopupEpisodeOpen* Open() {
        auto* page = world.popups()->CreateAs<PopupEpisodeOpen>(PopupType::PopupEpisodeUnlock);
        page->BaseOpen();
        world.hw.StepSeconds(1);
        return page;
    }
    // Declared before the world, so it is destroyed after it, and the limit goes back to 3 only
    // once the world is gone.
    MaxEpisode max;
    vren::test::BuildUpTestWorld world{nullptr, 3};
    std::shared_ptr<engine::CurlHttpClient> http;
    int next = 0;
};

}  // namespace

TEST(EpisodeOpen, DownloadCountsUpThenTheSecondPressOpensTheEpisode) {
    vren::test::LocalHttpServer server;
    ASSERT_TRUE(server.Started());
    ServeContent(server);
    // The package comes slowly enough for the count to show.
    vren::test::LocalHttpServer::Route slow;
    slow.body = *engine::ReadWholeFile(kServed / "bundles" / "ep-004-b");
    slow.delaySeconds = 0.3;
    server.SetRoute("/bundles/ep-004-b", slow);
    DownloadWorld d(server.BaseUrl());
    PopupEpisodeOpen* page = d.Open();
    ASSERT_EQ(page->state, PopupEpisodeOpen::eEpisodeButtonState::DOWNLOAD);
    EXPECT_EQ(page->nextEpisodeId, 4);
    EXPECT_EQ(page->txtButton->text, Lang("BUTTON_DOWNLOAD"));
    EXPECT_EQ(page->txtEpisodeName->text, Lang("EPISODE_TITLE_4"));

    page->OnPressUnlock();
    page->OnPressUnlock();  // a second press during the download asks for nothing more
    std::vector<std::string> labels;
    ASSERT_TRUE(d.world.hw.StepUntilRealTime(
        [&] {
            // A label is recorded only when it differs from the last one, so a text that stays for
            // many frames appears once. The list must start with "0%" and end with the enter
            // label, hence at least two entries.
            if (labels.empty() || labels.back() != page->txtButton->text)
                labels.push_back(page->txtButton->text);
            return page->txtButton->text == Lang("SELECT_EPISODE_BUTTON_ENTER");
        },
        10));
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels.front(), "0%") << ::testing::PrintToString(labels);
    // Two presses, one request: the press made during the download did not start another.
    EXPECT_EQ(server.CountRequests("/bundles/ep-004-b"), 1u);
    Shot(d.world.w(), "episode-open-downloaded.png");
    // Downloaded, not opened: the popup stays, the playing episode too.
    EXPECT_EQ(page->state, PopupEpisodeOpen::eEpisodeButtonState::DOWNLOAD);
    EXPECT_EQ(d.world.player()->PlayingEpisodeNo, 3);
    EXPECT_EQ(d.next, 0);
    EXPECT_EQ(d.world.TopType(), PopupType::PopupEpisodeUnlock);

    engine::Ref<PopupEpisodeOpen> ref(page);
    page->OnPressUnlock();
    ASSERT_TRUE(d.world.hw.StepUntilRealTime([&] { return d.next == 1; }, 10));
    d.world.hw.StepSeconds(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(d.world.player()->PlayingEpisodeNo, 4);
    EXPECT_EQ(BuildUpManager::EpisodeNo, 4);
    EXPECT_EQ(d.world.player()->CurrentEpisodeNo, 4);
    // Still one request after opening, so the episode was loaded from the package already
    // downloaded.
    EXPECT_EQ(server.CountRequests("/bundles/ep-004-b"), 1u);
}

TEST(EpisodeOpen, AFailedDownloadSaysSoAndMayBeTriedAgain) {
    vren::test::LocalHttpServer server;
    ASSERT_TRUE(server.Started());
    ServeContent(server);
    // Replaces the package route just served, while the index still lists the package. The page
    // thus offers the download, and the failure comes only when the button is pressed.
    server.SetText("/bundles/ep-004-b", "gone", 404);
    DownloadWorld d(server.BaseUrl());
    PopupEpisodeOpen* page = d.Open();
    ASSERT_EQ(page->state, PopupEpisodeOpen::eEpisodeButtonState::DOWNLOAD);
    page->OnPressUnlock();
    ASSERT_TRUE(d.world.hw.StepUntilRealTime(
        [&] { return d.world.TopType() == PopupType::PopupConnectionLost; }, 10));
    // The label returns from the percentage to the download text, so the player can press again,
    // and nothing about the playing episode has changed.
    EXPECT_EQ(page->txtButton->text, Lang("BUTTON_DOWNLOAD"));
    EXPECT_EQ(d.world.player()->PlayingEpisodeNo, 3);
    EXPECT_EQ(d.next, 0);
}

TEST(EventEpisodePopups, TheEnteringInfoCountsTheEventsTimeDown) {
    vren::test::BuildUpTestWorld world(nullptr, 1);
    Quiet(world);
    for (PopupType type : {PopupType::PopupEventEpisodeCoinPack, PopupType::PopupEventEpisodeInfoExpired}) {
        Popup* p = world.popups()->Create(type);
        ASSERT_TRUE(p) << static_cast<int>(type);
        p->BaseOpen();
        world.hw.StepSeconds(1);
        EXPECT_EQ(world.TopType(), type);
        world.popups()->CloseAllPopup(false);
        world.hw.StepSeconds(1);
    }
    engine::DateTime now = world.w().Clock().LocalNow();
    // 2 h 5 min 30 s is 7530 seconds. After the second stepped below, about 7529 remain.
    world.player()->CurrentEventEpisodeEndDateTime = now.AddSeconds(2 * 3600 + 5 * 60 + 30);
    auto* info = world.popups()->CreateAs<QelBuildUp::PopupEventEpisodeInfoEnter>(
        PopupType::PopupEventEpisodeInfoEnter);
    ASSERT_TRUE(info);
    info->Open(10001);
    EXPECT_EQ(info->episodeNo, 10001);
    world.hw.StepSeconds(1);
    // Worked out from the world's clock after the step, so it counts the time that has passed just
    // as the label should. The cast drops the fraction of a second.
    double left = world.player()->CurrentEventEpisodeEndDateTime.SecondsSince(world.w().Clock().LocalNow());
    EXPECT_EQ(info->TextRemainTime->text, Utils::ConvertToTimeFormatString2(static_cast<int>(left)));
    // Without this, the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(info->TextRemainTime->text.empty());
}

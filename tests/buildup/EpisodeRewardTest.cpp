/*
 * Follows the reward popup of a finished episode from its opening through the tap on the chest to
 * the grant, the end mark and the close, and tests the finale popup as well. The fixture builds
 * every object but 100, gives the wallet known amounts and lets tests move time by hand, comparing
 * the wallet before and after. The grant falls between 2 and 3.65 seconds after an accepted tap,
 * and the close has come by 6.25. The waits are set around those moments, so new timing in the
 * popup means new waits here.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "buildup/BuildUpManager.h"
#include "buildup/PopupBuildUpTask.h"
#include "buildup/PopupEpisodeComplete.h"
#include "buildup/PopupEpisodeCompleteReward.h"
#include "core/PlayerDataManager.h"
#include "engine/Preferences.h"
#include "engine/Sound.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzle/VrenData.h"
#include "tests/buildup/BuildUpTestWorld.h"
#include "tests/lobby/LobbyTestWorld.h"
#include "ui/SoundSFX.h"

using QelBuildUp::BuildUpManager;
using QelBuildUp::eBuildEventType;
using QelBuildUp::PopupEpisodeComplete;
using QelBuildUp::PopupEpisodeCompleteReward;

namespace {

using Reward = PopupEpisodeCompleteReward;

// Builds every object of the episode on screen, so its progress is 100.
void CompleteEpisode(BuildUpManager* m) {
    // Object 100 is left out: progress counts every entry but one and so reaches 100 without it. A
    // failed ASSERT in a helper leaves only the helper, and the calling test runs on.
    for (auto& d : m->episodePrefab->listDatas)
        if (d.index != 100) m->UpdateUserEpisodeData(d.index, 1);
    ASSERT_EQ(m->GetEpisodeProgress(0), 100);
}

struct Wallet {
    int coin, heart, levelItem;
    bool operator==(const Wallet&) const = default;
};

Wallet WalletOf(vren::test::BuildUpTestWorld& world) {
    return {world.player()->Coin(), world.player()->HeartCount(), VrenData::Instance()->GetLevelItem()};
}

// Room in the heart count for the two the reward gives; the episode's opening dialog out of the way.
void StartWallet(vren::test::BuildUpTestWorld& world) {
    world.popups()->CloseAllPopup(false);
    world.player()->SetCoin(100);
    world.player()->HeartCount(1);
    world.player()->SaveHeartData();
    // IncreaseLevelItem adds, so the difference to 2 is passed: a count of 5 gets -3 and a count
    // of 0 gets 2, and both end at 2.
    VrenData::Instance()->IncreaseLevelItem(2 - VrenData::Instance()->GetLevelItem());
    // Written out now, because the restart test reads this wallet back through a new store.
    world.w().Prefs().Save();
}

class EpisodeRewardTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = std::make_unique<vren::test::BuildUpTestWorld>();
        world->manager()->OnDispatcherBuideUp.Add([this](eBuildEventType t) { events.push_back(t); });
        CompleteEpisode(world->manager());
        StartWallet(*world);
        before = WalletOf(*world);
    }
    // The close counter is set before BaseOpen, so a close during the opening would be counted
    // too. ASSERT cannot be used in a function that returns a value, hence the EXPECT with an
    // early return. After the two steps the chest is still opening and a tap is ignored.
    Reward* Open() {
        auto* p = world->popups()->CreateAs<Reward>(PopupType::PopupEpisodeCompleteReward);
        EXPECT_NE(p, nullptr);
        if (!p) return nullptr;
        p->SetCloseEvent([this] { ++closed; });
        p->BaseOpen();
        world->hw.Step(2);
        return p;
    }
    void Tap(Reward* p) { world->TapPopupObject(p->objDimd.Get()); }
    int Count(eBuildEventType t) const {
        int n = 0;
        for (auto e : events) n += e == t;
        return n;
    }
    bool Flag(const std::string& key) { return world->w().Prefs().GetFlag(key); }

    std::unique_ptr<vren::test::BuildUpTestWorld> world;
    std::vector<eBuildEventType> events;
    Wallet before{};
    int closed = 0;
};

TEST(EpisodeRewardLayout, ItemPlacesForOneToEightItems) {
    using V = engine::Vector2;
    // An odd count puts one item at the top centre and the others in mirrored pairs, so 3 is the
    // single place of 1 followed by the pair of 2. Eight breaks the pattern: it is the layout of 7
    // with (0, -71) inserted before the lowest pair.
    const std::map<int, std::vector<V>> expected = {
        {1, {{0, 114}}},
        {2, {{-130, 80}, {130, 80}}},
        {3, {{0, 114}, {-130, 80}, {130, 80}}},
        {4, {{-130, 80}, {130, 80}, {-260, 20}, {260, 20}}},
        {5, {{0, 114}, {-130, 80}, {130, 80}, {-260, 20}, {260, 20}}},
        {6, {{-130, 80}, {130, 80}, {-260, 20}, {260, 20}, {-130, -105}, {130, -105}}},
        {7, {{0, 114}, {-130, 80}, {130, 80}, {-260, 20}, {260, 20}, {-130, -105}, {130, -105}}},
        {8, {{0, 114}, {-130, 80}, {130, 80}, {-260, 20}, {260, 20}, {0, -71}, {-130, -105}, {130, -105}}},
    };
    Reward r;
    ASSERT_EQ(r.PlacePosition.size(), expected.size());
    for (const auto& [n, places] : expected) {
        ASSERT_EQ(r.PlacePosition[n].size(), places.size()) << n;
        for (std::size_t k = 0; k < places.size(); ++k) {
            EXPECT_FLOAT_EQ(r.PlacePosition[n][k].x, places[k].x) << n << "/" << k;
            EXPECT_FLOAT_EQ(r.PlacePosition[n][k].y, places[k].y) << n << "/" << k;
        }
    }
    EXPECT_FLOAT_EQ(r.DefaultPosition.x, -5);
    EXPECT_FLOAT_EQ(r.DefaultPosition.y, -300);
}

// The whole road: three slots filled, a tap that is too early, the reveal, one grant, the marks, the
// announcement and the close.
TEST_F(EpisodeRewardTest, TheChestOpensOnceAndPaysTheThreeItemsOnce) {
    Reward* p = Open();
    // The popup may be destroyed once it has closed, so p is not used after that; the Ref is asked
    // whether it still exists before IsClosed is read.
    engine::Ref<Reward> ref(p);
    ASSERT_EQ(p->activeCnt, 3);
    struct Slot {
        ServerItemIndex id;
        int cnt;
        const char* text;
    };
    const Slot slots[] = {{ServerItemIndex::Coin, 10, "x10"},
                          {ServerItemIndex::Heart, 2, "x2"},
                          {ServerItemIndex::LevelUpItem, 1, "x1"}};
    for (std::size_t k = 0; k < p->listItem.size(); ++k) {
        const auto& item = p->listItem[k];
        if (k < 3) {
            EXPECT_EQ(item.id, slots[k].id) << k;
            EXPECT_EQ(item.cnt, slots[k].cnt) << k;
            EXPECT_EQ(item.txtCnt->text, slots[k].text) << k;
            EXPECT_FALSE(item.img->sprite.empty()) << k;
        } else {
            EXPECT_EQ(item.id, ServerItemIndex::None) << k;
        }
        // Waiting hidden at the chest.
        EXPECT_FLOAT_EQ(item.objTarget->GetTransform()->LocalPosition().y, -300) << k;
        EXPECT_FLOAT_EQ(item.objTarget->GetComponent<engine::CanvasGroup>()->alpha, 0) << k;
    }

    // The chest is still opening: the tap does nothing.
    EXPECT_FALSE(p->txtTapToOpen->GetGameObject()->ActiveSelf());
    Tap(p);
    EXPECT_FALSE(p->isPreeAbled);
    world->hw.StepSeconds(1);
    EXPECT_TRUE(p->isPreeAbled);
    EXPECT_TRUE(p->txtTapToOpen->GetGameObject()->ActiveSelf());
    EXPECT_EQ(p->animReward->CurrentState(), Reward::kIdleState);

    Tap(p);
    Tap(p);  // the second tap of a double tap
    EXPECT_EQ(p->animReward->CurrentState(), Reward::kRewardState);
    // Just over a second after the tap the items stand on the places of the three-item layout,
    // with nothing paid yet. The tap that follows lands during the reveal and must not start a
    // second run.
    world->hw.StepSeconds(1.05);
    const engine::Vector2 places[] = {{0, 114}, {-130, 80}, {130, 80}};
    for (std::size_t k = 0; k < 3; ++k) {
        engine::Vector3 at = p->listItem[k].objTarget->GetTransform()->LocalPosition();
        EXPECT_NEAR(at.x, places[k].x, 0.01) << k;
        EXPECT_NEAR(at.y, places[k].y, 0.01) << k;
    }
    for (std::size_t k = 3; k < p->listItem.size(); ++k)
        EXPECT_FLOAT_EQ(p->listItem[k].objTarget->GetComponent<engine::CanvasGroup>()->alpha, 0) << k;
    EXPECT_EQ(WalletOf(*world), before);
    Tap(p);

    // Now 3.65 seconds after the tap: paid and marked as ended, but not yet announced or closed.
    // RewardedKey is a separate mark, still unset at this point.
    world->hw.StepSeconds(2.6);
    EXPECT_EQ(WalletOf(*world), (Wallet{before.coin + 10, before.heart + 2, before.levelItem + 1}));
    EXPECT_TRUE(Flag(BuildUpManager::EndKey(1)));
    EXPECT_FALSE(Flag(BuildUpManager::RewardedKey(1)));
    EXPECT_EQ(Count(eBuildEventType::EpisodeNextAlert), 0);
    EXPECT_EQ(closed, 0);

    // At 6.25 seconds the announcement and the close have come, once each. The three seconds after
    // that would reveal a late second grant or event.
    world->hw.StepSeconds(2.6);
    EXPECT_EQ(Count(eBuildEventType::EpisodeNextAlert), 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ref && !ref->IsClosed());
    world->hw.StepSeconds(3);
    EXPECT_EQ(WalletOf(*world), (Wallet{before.coin + 10, before.heart + 2, before.levelItem + 1}));
    EXPECT_EQ(Count(eBuildEventType::EpisodeNextAlert), 1);
}

TEST_F(EpisodeRewardTest, NeitherTheBackKeyNorTheBlockerClosesIt) {
    Reward* p = Open();
    engine::Ref<Reward> ref(p);
    // The presses fall into three phases: the chest opening, the wait for the tap, and the reveal
    // after it. The tap comes at the end of the second round, and the third ends 2 seconds later,
    // before the popup closes itself. Comparing the double with 1.0 is exact here, because both
    // come from the same literal.
    for (double wait : {0.1, 1.0, 1.5}) {
        world->hw.StepSeconds(wait);
        world->popups()->OnBackKey();
        world->popups()->OnPressBlocker();
        world->hw.StepSeconds(0.5);
        ASSERT_TRUE(ref && !ref->IsClosed()) << wait;
        if (wait == 1.0) Tap(p);
    }
    world->hw.StepSeconds(6);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(WalletOf(*world).coin, before.coin + 10);
}

// The scene is left (every popup closed without its callbacks) after the tap but before the grant: the
// episode stays open, and the next opening pays the reward once.
TEST_F(EpisodeRewardTest, AnInterruptionBeforeTheGrantLeavesItWholeForTheNextOpening) {
    Reward* p = Open();
    world->hw.StepSeconds(1);
    Tap(p);
    world->hw.StepSeconds(2);
    world->popups()->CloseAllPopup(false);
    // These five seconds run past the moment of the grant, so a timer that outlived the popup
    // would show in the wallet.
    world->hw.StepSeconds(5);
    EXPECT_EQ(WalletOf(*world), before);
    EXPECT_FALSE(Flag(BuildUpManager::EndKey(1)));

    p = Open();
    world->hw.StepSeconds(1);
    Tap(p);
    world->hw.StepSeconds(7);
    EXPECT_EQ(WalletOf(*world), (Wallet{before.coin + 10, before.heart + 2, before.levelItem + 1}));
    EXPECT_TRUE(Flag(BuildUpManager::EndKey(1)));
    EXPECT_EQ(Count(eBuildEventType::EpisodeNextAlert), 1);
}

TEST_F(EpisodeRewardTest, WithoutAnEpisodeRowItClosesAtOnceAndPaysNothing) {
    world->player()->PlayingEpisodeNo = 77;
    auto* p = world->popups()->CreateAs<Reward>(PopupType::PopupEpisodeCompleteReward);
    ASSERT_NE(p, nullptr);
    // Taken before BaseOpen, because the popup closes during the opening steps and p may be gone
    // after them. The eight seconds further down outlast a whole normal run, so a late payment
    // would be seen.
    engine::Ref<Reward> ref(p);
    p->SetCloseEvent([this] { ++closed; });
    p->BaseOpen();
    world->hw.Step(2);
    EXPECT_FALSE(ref && !ref->IsClosed());
    EXPECT_EQ(closed, 1);
    world->hw.StepSeconds(8);
    EXPECT_EQ(WalletOf(*world), before);
    EXPECT_FALSE(world->w().Prefs().HasKey(BuildUpManager::EndKey(77)));
    EXPECT_FALSE(world->w().Prefs().HasKey(BuildUpManager::RewardedKey(77)));
}

// Fewer slots than reward entries show and pay only the slots; a slot past the entries that the template
// left with an item is emptied, not paid.
TEST_F(EpisodeRewardTest, SlotsBoundTheRewardAndUnusedSlotsAreEmpty) {
    struct Case {
        std::size_t slots;
        int shown;
        Wallet gain;
    };
    // With two slots the level item, third in the reward, is neither shown nor paid. With eight,
    // three are filled and the other five are emptied.
    for (Case c : {Case{2, 2, {10, 2, 0}}, Case{8, 3, {10, 2, 1}}}) {
        SCOPED_TRACE(c.slots);
        // The old world is destroyed before SetUp makes the next one. Assigning over it would
        // create the new world while the old still lives, and both use the same singletons.
        world.reset();
        events.clear();
        SetUp();
        auto* p = world->popups()->CreateAs<Reward>(PopupType::PopupEpisodeCompleteReward);
        ASSERT_NE(p, nullptr);
        p->listItem.resize(c.slots);
        // Each slot is loaded with 500 coins before the popup opens, so a slot paid without having
        // been refilled or emptied shows as a far too large gain.
        for (std::size_t k = 0; k < c.slots; ++k) {
            p->listItem[k].id = ServerItemIndex::Coin;
            p->listItem[k].cnt = 500;
        }
        p->BaseOpen();
        world->hw.StepSeconds(1.2);
        EXPECT_EQ(p->activeCnt, c.shown);
        for (std::size_t k = c.shown; k < c.slots; ++k) EXPECT_EQ(p->listItem[k].id, ServerItemIndex::None);
        Tap(p);
        world->hw.StepSeconds(7);
        EXPECT_EQ(WalletOf(*world), (Wallet{before.coin + c.gain.coin, before.heart + c.gain.heart,
                                            before.levelItem + c.gain.levelItem}));
    }
}

// A template without a chest animator still lets the player take the reward.
TEST_F(EpisodeRewardTest, WithoutAChestAnimatorTheTapIsAcceptedAtOnce) {
    auto* p = world->popups()->CreateAs<Reward>(PopupType::PopupEpisodeCompleteReward);
    ASSERT_NE(p, nullptr);
    // Removed before the popup opens; the tap then counts after three steps, where the other tests
    // wait a second for the chest.
    p->animReward = {};
    p->BaseOpen();
    world->hw.Step(3);
    EXPECT_TRUE(p->isPreeAbled);
    Tap(p);
    world->hw.StepSeconds(7);
    EXPECT_EQ(WalletOf(*world).coin, before.coin + 10);
}

TEST_F(EpisodeRewardTest, AcceptingTheLastTaskOpensTheReward) {
    BuildUpManager* m = world->manager();
    // SetUp has built everything already, so naming the last object as the task in progress leaves
    // only its acceptance open. Opening the task page is enough to accept it, without a tap, and
    // the reward follows. StepUntil has a limit, so a reward that never comes fails the next check
    // and does not hang the test.
    int last = -1;
    for (auto& d : m->episodePrefab->listDatas)
        if (d.index != 100) last = d.index;
    world->w().Prefs().SetInt(BuildUpManager::TaskProgressKey(1), last);
    auto* page = world->popups()->CreateAs<QelBuildUp::PopupBuildUpTask>(PopupType::PopupTask);
    ASSERT_NE(page, nullptr);
    page->BaseOpen();
    world->hw.StepUntil([&] { return world->TopType() == PopupType::PopupEpisodeCompleteReward; }, 400);
    ASSERT_EQ(world->TopType(), PopupType::PopupEpisodeCompleteReward);
    auto* p = dynamic_cast<Reward*>(world->popups()->CurrentPopup.Get());
    ASSERT_NE(p, nullptr);
    world->hw.StepSeconds(1.2);
    Tap(p);
    world->hw.StepSeconds(7);
    EXPECT_TRUE(Flag(BuildUpManager::EndKey(1)));
    EXPECT_EQ(world->TopType(), PopupType::PopupNone);
}

// The finale: silent lobby music while it plays, the title picture, its own close after 4.5 s, and the
// music back to the player's setting.
TEST(EpisodeFinale, PlaysOverSilentMusicAndClosesByItself) {
    for (bool music : {true, false}) {
        SCOPED_TRACE(music);
        vren::test::BuildUpTestWorld world;
        world.popups()->CloseAllPopup(false);
        world.player()->IsOnSoundBGM = music;
        auto& sound = world.hw.sound();
        sound.SetMusicVolume(music ? 1 : 0);
        auto* p = world.popups()->CreateAs<PopupEpisodeComplete>(PopupType::PopupEpisodeComplete);
        ASSERT_NE(p, nullptr);
        engine::Ref<PopupEpisodeComplete> ref(p);
        int closed = 0;
        p->SetCloseEvent([&] { ++closed; });
        p->BaseOpen();
        world.hw.Step(3);
        EXPECT_FLOAT_EQ(sound.MusicVolume(), 0);
        EXPECT_EQ(p->imgBg->sprite, "BuildUp/Episode/1/Title");
        // 4.2 seconds fall short of the popup's own close and 0.6 more go past it. The volume must
        // return to the player's setting: a plain reset to 1 would fail the round with music off.
        world.hw.StepSeconds(4.2);
        EXPECT_EQ(closed, 0);
        EXPECT_FLOAT_EQ(sound.MusicVolume(), 0);
        world.hw.StepSeconds(0.6);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(ref && !ref->IsClosed());
        EXPECT_FLOAT_EQ(sound.MusicVolume(), music ? 1 : 0);
        bool finale = false;
        // The finale clip is expected in both rounds, so it must not depend on the music setting.
        for (const auto& clip : sound.played)
            finale = finale || clip == SoundSFX::ClipName(SFXIndex::Gliv_bgm_ingame_finale_end);
        EXPECT_TRUE(finale);
    }
}

// A store that stops the process in place of its n-th write, as a crash would.
class StopAtWrite final : public engine::IPreferenceStore {
public:
    StopAtWrite(std::shared_ptr<engine::IPreferenceStore> inner, int n) : inner_(std::move(inner)), n_(n) {}
    int GetInt(const std::string& k, int d) const override { return inner_->GetInt(k, d); }
    void SetInt(const std::string& k, int v) override { inner_->SetInt(k, v); }
    float GetFloat(const std::string& k, float d) const override { return inner_->GetFloat(k, d); }
    void SetFloat(const std::string& k, float v) override { inner_->SetFloat(k, v); }
    std::string GetString(const std::string& k, const std::string& d) const override {
        return inner_->GetString(k, d);
    }
    void SetString(const std::string& k, const std::string& v) override { inner_->SetString(k, v); }
    bool HasKey(const std::string& k) const override { return inner_->HasKey(k); }
    void DeleteKey(const std::string& k) override { inner_->DeleteKey(k); }
    void DeleteAll() override { inner_->DeleteAll(); }
    bool armed = false;

protected:
    // Counts only the writes made once armed is set; earlier ones pass through. On the n-th it
    // leaves before inner_->Save() is called, so with n = 2 the first write is saved and the
    // second is not. _exit runs no destructors or exit handlers, so nothing gets a chance to save
    // on the way out.
    bool Write() override {
        if (armed && --n_ == 0) ::_exit(0);
        return inner_->Save();
    }

private:
    std::shared_ptr<engine::IPreferenceStore> inner_;
    int n_;
};

// A stop at any write made while the reward is paid, then a restart: the lobby's rule (finished and not
// ended) reopens the reward, and in the end it has been paid exactly once.
TEST(EpisodeRewardStop, AStopInsideTheGrantPaysTheRewardOnce) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("vren-episode-reward-" + std::to_string(::getpid()));
    for (int stopAt : {1, 2, 3}) {
        SCOPED_TRACE(stopAt);
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::path file = dir / "prefs.sqlite";
        Wallet before{};
        {
            // The block ends this world before the fork, as an open SQLite connection must not be
            // carried into a child process. What StartWallet saved is what the child starts from.
            vren::test::BuildUpTestWorld world(engine::SqlitePreferenceStore::Open(file));
            CompleteEpisode(world.manager());
            StartWallet(world);
            before = WalletOf(world);
        }
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child has to end with _exit on each path: if it returned from here, it would run the
        // rest of the test program a second time.
        if (pid == 0) {
            auto store = std::make_shared<StopAtWrite>(engine::SqlitePreferenceStore::Open(file), stopAt);
            vren::test::BuildUpTestWorld world(store);
            auto* p = world.popups()->CreateAs<Reward>(PopupType::PopupEpisodeCompleteReward);
            p->BaseOpen();
            world.hw.StepSeconds(1.2);
            world.TapPopupObject(p->objDimd.Get());
            world.hw.StepSeconds(3.2);
            // Armed 3.2 seconds after the tap, so the count covers the writes of the 0.3 seconds
            // that follow. If there are fewer than stopAt, the child leaves at the end of them
            // with all its writes done.
            store->armed = true;
            world.hw.StepSeconds(0.3);
            ::_exit(0);
        }
        // The parent waits for the child to end, so the file is not opened again while the child
        // still uses it.
        int status = 0;
        ::waitpid(pid, &status, 0);
        vren::test::BuildUpTestWorld world(engine::SqlitePreferenceStore::Open(file));
        int paidTimes = WalletOf(world) == before ? 0 : 1;
        // The end mark and the payment must be stored together. Without the mark the wallet has to
        // be untouched, and the popup is opened again to pay. With the mark nothing is reopened,
        // so a wallet left unpaid fails the last comparison. Storing one without the other would
        // pay twice or not at all.
        if (!world.w().Prefs().GetFlag(BuildUpManager::EndKey(1))) {
            EXPECT_EQ(paidTimes, 0) << "paid with the episode still open";
            ASSERT_EQ(world.manager()->GetEpisodeProgress(0), 100);
            auto* p = world.popups()->CreateAs<Reward>(PopupType::PopupEpisodeCompleteReward);
            p->BaseOpen();
            world.hw.StepSeconds(1.2);
            world.TapPopupObject(p->objDimd.Get());
            world.hw.StepSeconds(7);
        }
        EXPECT_TRUE(world.w().Prefs().GetFlag(BuildUpManager::EndKey(1)));
        EXPECT_EQ(WalletOf(world), (Wallet{before.coin + 10, before.heart + 2, before.levelItem + 1}));
    }
    fs::remove_all(dir);
}

// The lobby: a finished episode without its end mark opens the reward on arrival; the reward's close
// shows the new-episode mark, and the next arrival opens nothing.
TEST(EpisodeRewardLobby, AFinishedEpisodeOpensTheRewardUntilItIsTaken) {
    vren::test::LobbyTestWorld t;
    t.EnterLobby();
    CompleteEpisode(BuildUpManager::Instance());
    // The check for a finished episode runs on arrival, so the progress is saved and the lobby
    // left and entered again.
    t.w().Prefs().Save();
    t.Switch(SceneType::Game);
    t.EnterLobby();
    t.hw.StepSeconds(0.5);
    ASSERT_EQ(t.TopType(), PopupType::PopupEpisodeCompleteReward);
    EXPECT_FALSE(t.lobby()->objNewEpisodeAlert->ActiveSelf());
    auto* p = dynamic_cast<Reward*>(t.popups()->CurrentPopup.Get());
    ASSERT_NE(p, nullptr);
    t.hw.StepSeconds(1);
    t.Tap(p->objDimd.Get());
    t.hw.StepSeconds(6);
    EXPECT_EQ(t.TopType(), PopupType::PopupNone);
    EXPECT_TRUE(t.lobby()->objNewEpisodeAlert->ActiveSelf());
    t.Switch(SceneType::Game);
    t.EnterLobby();
    // The reward came up within half a second on the arrival before, so its absence after a full
    // second means that the end mark was respected.
    t.hw.StepSeconds(1);
    EXPECT_NE(t.TopType(), PopupType::PopupEpisodeCompleteReward);
    EXPECT_TRUE(t.lobby()->objNewEpisodeAlert->ActiveSelf());
}

}  // namespace

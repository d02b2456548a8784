/*
 * Checks which objects of an episode may be built next, how far the episode has come, and what the
 * manager stores and announces about it. The model tests attach a hand-made object list, set a
 * variant per object (0 for unbuilt) and compare the offer or percentage that comes back. The
 * manager tests run in a popup world instead: Show puts the same kind of list on screen, loads the
 * saved variants and rebuilds the offer, after which updates and events go through the manager.
 * BuildUpManager and ServerDataTable keep static state, so the fixture resets or restores it
 * around each test.
 */
#include <gtest/gtest.h>

#include "buildup/BuildUpManager.h"
#include "buildup/EpisodeBuildModel.h"
#include "buildup/EpisodePrefab.h"
#include "core/PlayerDataManager.h"
#include "core/ServerDataTable.h"
#include "engine/Preferences.h"
#include "tests/ui/PopupTestWorld.h"

using QelBuildUp::BuildUpManager;
using QelBuildUp::eBuildEventType;
using QelBuildUp::EpisodeBuildModel;
using QelBuildUp::EpisodePrefab;
using QelBuildUp::EpisodePrefabData;

namespace {

struct Obj {
    int index;
    int buildorder;
    std::vector<int> prereqs = {};
    std::vector<int> companions = {};
    int price = 10;
};

// The index goes both into the entry and into its table row, and the two have to agree.
std::vector<EpisodePrefabData> Objects(const std::vector<Obj>& list, int episode = 1) {
    std::vector<EpisodePrefabData> out;
    for (const Obj& o : list) {
        EpisodePrefabData d;
        d.index = o.index;
        d.table.episode = episode;
        d.table.index = o.index;
        d.table.buildorder = o.buildorder;
        d.table.listPrecedBuildIndex = o.prereqs;
        d.table.listBundleProbIndex = o.companions;
        d.table.price = o.price;
        out.push_back(d);
    }
    return out;
}

// Keeps the order of the offer, so comparing with a plain list checks the ranking as well as the
// choice.
std::vector<int> Indexes(const std::vector<EpisodePrefabData*>& offer) {
    std::vector<int> out;
    for (auto* d : offer) out.push_back(d->index);
    return out;
}

}  // namespace

TEST(EpisodeTextForm, PadsNormalAndEventEpisodes) {
    struct Case {
        int episode;
        const char* text;
    };
    // Numbers are padded to three digits and longer ones stay whole: 12 gives 012, 1234 stays
    // 1234. The preference keys below begin with this text, so another format would no longer find
    // saved progress.
    for (const Case& c : std::vector<Case>{{1, "001"},
                                           {9, "009"},
                                           {12, "012"},
                                           {1234, "1234"},
                                           {10000, "10000"},
                                           {10001, "10001"},
                                           {10012, "10012"}})
        EXPECT_EQ(BuildUpManager::GetEpisodeFormatStringName(c.episode), c.text) << c.episode;
    EXPECT_EQ(BuildUpManager::ObjectKey(23, 4), "023-4");
    EXPECT_EQ(BuildUpManager::TaskProgressKey(1), "001-TaskProgress");
    EXPECT_EQ(BuildUpManager::StartedKey(2), "002-Started");
    EXPECT_EQ(BuildUpManager::EndKey(3), "003-End");
    EXPECT_EQ(BuildUpManager::RewardedKey(10001), "10001-Rewarded");
    // Event episodes start above 10000, which itself is still a normal one. The event order is the
    // offset from there.
    EXPECT_FALSE(BuildUpManager::IsEventEpisode(10000));
    EXPECT_TRUE(BuildUpManager::IsEventEpisode(10001));
    EXPECT_EQ(BuildUpManager::GetEventEpisodeNo(3), 10003);
    EXPECT_EQ(BuildUpManager::ChangeToEventEpisodeOrder(10003), 3);
}

TEST(EpisodeOffer, FollowsBuildOrderPrerequisitesAndTheTaskInProgress) {
    // Objects 0 and 100 are reserved; 6 needs 2; 7 needs 6; equal build orders keep their list order.
    auto objects = Objects({{100, 0}, {0, 0}, {5, 3}, {2, 1}, {4, 3}, {3, 2}, {6, 4, {2}}, {7, 5, {6}}});
    EpisodeBuildModel m;
    // The model is handed the vector's address, so the vector is complete before this call and is
    // not resized afterwards.
    m.Attach(&objects);
    for (auto& d : objects) m.SetVariant(d.index, 0);

    struct Case {
        const char* what;
        std::map<int, int> built;
        int pending;
        std::vector<int> offer;
    };
    // Sorted, the list reads 2, 3, 5, 4, 6, 7, and no more than three are offered. With 2 built, 6
    // is free too but ranks fourth behind 3, 5 and 4, so it stays out. An object in progress
    // counts as unfinished even with a variant set, which keeps it in the offer and holds back
    // whoever needs it.
    const std::vector<Case> cases = {
        {"first three in build order, ties in list order", {}, -1, {2, 3, 5}},
        {"a built object leaves the offer", {{2, 1}}, -1, {3, 5, 4}},
        {"a built prerequisite frees its follower", {{2, 1}, {3, 1}, {5, 2}, {4, 3}}, -1, {6}},
        {"the task in progress stays offered and blocks its followers",
         {{2, 1}, {3, 1}, {5, 2}, {4, 3}, {6, 1}},
         6,
         {6}},
        {"its completion accepted, the follower comes", {{2, 1}, {3, 1}, {5, 2}, {4, 3}, {6, 1}}, -1, {7}},
        {"reserved objects are never offered, whatever their variant", {{0, 1}, {100, 2}}, -1, {2, 3, 5}},
        {"a built task in progress blocks its followers though built",
         {{2, 1}, {3, 1}, {5, 1}, {4, 1}},
         2,
         {2}},
    };
    for (const Case& c : cases) {
        // One model serves all the cases, so the variants of the case before are cleared first.
        for (auto& d : objects) m.SetVariant(d.index, 0);
        for (auto [i, v] : c.built) m.SetVariant(i, v);
        EXPECT_EQ(Indexes(m.RebuildOffer(c.pending)), c.offer) << c.what;
    }
}

TEST(EpisodeOffer, SecondPassWhenEveryCandidateIsBlocked) {
    // 2 and 3 wait for each other, 4 waits for 100: the first pass offers nothing, the second the first
    // unbuilt object alone.
    auto objects = Objects({{100, 0}, {4, 0, {100}}, {3, 2, {2}}, {2, 1, {3}}});
    EpisodeBuildModel m;
    m.Attach(&objects);
    for (auto& d : objects) m.SetVariant(d.index, 0);
    EXPECT_EQ(Indexes(m.RebuildOffer(100)), std::vector<int>{4});
    EXPECT_EQ(Indexes(m.RebuildOffer(4)), std::vector<int>{2})
        << "the second pass skips the task in progress";
    // Built and no longer in progress, 4 drops out, yet 2 and 3 still block each other and the
    // fallback is needed again.
    m.SetVariant(4, 1);
    EXPECT_EQ(Indexes(m.RebuildOffer(-1)), std::vector<int>{2});
    m.SetVariant(2, 1);
    // Finished episode: nothing is offered.
    m.SetVariant(3, 1);
    EXPECT_TRUE(m.RebuildOffer(-1).empty());
    EXPECT_TRUE(m.Offered(3) == nullptr);
}

TEST(EpisodeProgress, CountsBuiltOverAllButOneTruncated) {
    struct Case {
        int entries, built, correction, percent;
    };
    // The percentage is (built + correction) * 100 over entries - 1, rounded down: 7 built of 21
    // entries gives 700 / 20 = 35, and 2 of 4 gives 200 / 3 = 66. The divisor comes from the size
    // of the list, although none of these lists holds an object 100.
    for (const Case& c : std::vector<Case>{{21, 20, 0, 100},
                                           {21, 7, 0, 35},
                                           {21, 1, -1, 0},
                                           {11, 10, 0, 100},
                                           {11, 3, 0, 30},
                                           {11, 2, 0, 20},
                                           {4, 1, 0, 33},
                                           {4, 2, 0, 66},
                                           {2, 1, 0, 100},
                                           {1, 1, 0, 0},  // one object: no division by zero
                                           {0, 0, 0, 0}}) {
        std::vector<Obj> list;
        for (int i = 0; i < c.entries; ++i) list.push_back({i + 1, i});
        auto objects = Objects(list);
        EpisodeBuildModel m;
        m.Attach(&objects);
        for (int i = 0; i < c.entries; ++i) m.SetVariant(i + 1, i < c.built ? 1 : 0);
        EXPECT_EQ(m.Progress(c.correction), c.percent) << c.built << "/" << c.entries << " " << c.correction;
    }
}

TEST(EpisodeProgress, BuiltObjectsAsTextInListOrder) {
    // The list order differs both from the order of the indexes and from that of the SetVariant
    // calls, so 5|1|2 shows that neither was used. The variants themselves do not appear in the
    // text, and object 3, set to 0, is left out.
    auto objects = Objects({{5, 1}, {1, 2}, {2, 3}, {3, 4}});
    EpisodeBuildModel m;
    m.Attach(&objects);
    EXPECT_EQ(m.BuiltToString(), "");
    m.SetVariant(1, 2);
    m.SetVariant(2, 1);
    m.SetVariant(5, 3);
    m.SetVariant(3, 0);
    EXPECT_EQ(m.BuiltToString(), "5|1|2");
}

TEST(EpisodePrefabRules, PriceFormulaAndSizeClasses) {
    // In these rows the second argument is multiplied by a step of 5, 5, 10 and 20 for the
    // episodes 1, 2, 3 and 20, and the odd values 1, 3 and 5 also lose three steps. For episode 3
    // that is 800 + 5 * 10 - 3 * 10 = 820. A second argument of 0 gives 0, without the base.
    EXPECT_EQ(EpisodePrefab::GetProbPrice(1, 0), 0);
    EXPECT_EQ(EpisodePrefab::GetProbPrice(1, 2), 510);    // 500 + 10
    EXPECT_EQ(EpisodePrefab::GetProbPrice(1, 1), 490);    // 500 + 5 - 15 = 490
    EXPECT_EQ(EpisodePrefab::GetProbPrice(2, 3), 700);    // 700 + 15 - 15
    EXPECT_EQ(EpisodePrefab::GetProbPrice(3, 5), 820);    // 800 + 50 - 30
    EXPECT_EQ(EpisodePrefab::GetProbPrice(1, 5), 510);    // 500 + 25 - 15
    EXPECT_EQ(EpisodePrefab::GetProbPrice(20, 1), 1240);  // 1280 + 20 - 60
    // An event episode takes the price passed as third argument in place of the formula.
    EXPECT_EQ(EpisodePrefab::GetProbPrice(10005, 1, 77), 77);
    EXPECT_EQ(EpisodePrefab::GetHalfWidthByDataType(QelBuildUp::EpisodeDataType::FHD), 960);
    EXPECT_EQ(EpisodePrefab::GetHeightByDataType(QelBuildUp::EpisodeDataType::HD), 256);
    EXPECT_EQ(EpisodePrefab::GetHalfWidthByDataType(static_cast<QelBuildUp::EpisodeDataType>(7)), 0);
}

namespace {

// The manager with an episode on screen whose objects have no scene objects.
class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset first, then Instance(): the pointer is kept for the whole test, so it has to come
        // from the fresh state.
        BuildUpManager::ResetPackageState();
        manager = BuildUpManager::Instance();
        player = PlayerDataManager::Instance();
        pw.hw.Step();
    }
    void TearDown() override {
        ServerDataTable::MAX_EPISODE = savedMax;
        BuildUpManager::ResetPackageState();
    }
    // The order matters: the list is filled before AttachEpisode, and the saved variants are
    // copied into the model before UpdateButtonObject, which computes the offer from them.
    // Preferences that a test wants seen must therefore be set before Show. Each further call in
    // one test makes a new prefab and moves the pointer to it.
    void Show(int episode, const std::vector<Obj>& list) {
        BuildUpManager::EpisodeNo = episode;
        auto* go = pw.w.CreateGameObject("episode");
        prefab = go->AddComponent<EpisodePrefab>();
        prefab->listDatas = Objects(list, episode);
        manager->AttachEpisode(prefab);
        for (auto& d : prefab->listDatas)
            manager->Model().SetVariant(d.index, manager->GetSavedBuildIndex(episode, d.index));
        manager->UpdateButtonObject();
    }
    engine::IPreferenceStore& prefs() { return pw.w.Prefs(); }

    vren::test::PopupWorld pw;
    BuildUpManager* manager = nullptr;
    PlayerDataManager* player = nullptr;
    EpisodePrefab* prefab = nullptr;
    int savedMax = ServerDataTable::MAX_EPISODE;
};

}  // namespace

TEST_F(ManagerTest, CompanionsTakeTheFirstStoredVariantOnce) {
    Show(1, {{100, 0}, {1, 1, {}, {2, 3}}, {2, 2}, {3, 3}, {4, 4}});
    manager->UpdateUserEpisodeData(1, 2);
    EXPECT_EQ(prefs().GetInt("001-1"), 2);
    EXPECT_EQ(prefs().GetInt("001-2"), 2);
    EXPECT_EQ(prefs().GetInt("001-3"), 2);
    EXPECT_EQ(manager->Model().Variant(3), 2);
    manager->UpdateUserEpisodeData(1, 3);  // a later choice changes only the main object
    EXPECT_EQ(prefs().GetInt("001-1"), 3);
    EXPECT_EQ(prefs().GetInt("001-2"), 2);
    EXPECT_EQ(manager->Model().Variant(2), 2);
    manager->UpdateUserEpisodeData(9, 1);  // not an object of the episode
    EXPECT_FALSE(prefs().HasKey("001-9"));
    EXPECT_EQ(manager->GetEpisodePropToString(), "1|2|3");
}

TEST_F(ManagerTest, FinishingTheLastAllowedEpisodeMarksAllCleared) {
    struct Case {
        int episode, maxEpisode;
        bool ended, cleared;
    };
    // The flag needs an episode number of at least the maximum, no end mark yet, and a normal
    // episode: 6 with a maximum of 5 counts, 10001 with a maximum of 3 does not. Episode 3 appears
    // twice and its objects are saved by the first row, so the later row starts already built, and
    // there the end mark alone keeps the flag off.
    for (const Case& c : std::vector<Case>{{3, 3, false, true},
                                           {2, 3, false, false},
                                           {3, 3, true, false},
                                           {6, 5, false, true},
                                           {10001, 3, false, false}}) {
        ServerDataTable::MAX_EPISODE = c.maxEpisode;
        player->AllClearedEpisode = false;
        prefs().SetFlag(BuildUpManager::EndKey(c.episode), c.ended);
        Show(c.episode, {{100, 0}, {1, 1}, {2, 2}});
        manager->UpdateUserEpisodeData(1, 1);
        EXPECT_FALSE(player->AllClearedEpisode) << "half built " << c.episode;
        manager->UpdateUserEpisodeData(2, 1);
        EXPECT_EQ(manager->GetEpisodeProgress(), 100);
        EXPECT_EQ(player->AllClearedEpisode, c.cleared) << c.episode << " max " << c.maxEpisode;
    }
}

TEST_F(ManagerTest, OfferReadsTheTaskInProgressOfThePlayingEpisode) {
    player->PlayingEpisodeNo = 2;
    prefs().SetInt("002-TaskProgress", 1);
    prefs().SetInt("002-1", 1);
    Show(2, {{100, 0}, {1, 1}, {2, 2, {1}}, {3, 3}});
    // Object 1 is built but still in progress, so it is offered and holds back 2. Once the key is
    // -1, the REFRESHDATA event rebuilds the offer: 1 leaves it and 2 comes in.
    EXPECT_EQ(Indexes(manager->ListActiveData()), (std::vector<int>{1, 3}));
    EXPECT_TRUE(manager->GetEpisodeItemOrNull(3));
    EXPECT_FALSE(manager->GetEpisodeItemOrNull(2));
    prefs().SetInt("002-TaskProgress", -1);
    manager->Dispatcher(eBuildEventType::REFRESHDATA);  // no listener: the manager still reacts
    EXPECT_EQ(Indexes(manager->ListActiveData()), (std::vector<int>{2, 3}));

    // The offered objects have Obj's default price of 10, so the two amounts sit on either side of
    // the limit.
    player->SoftCoin(9);
    EXPECT_FALSE(manager->IsTaskDoRunAbled());
    player->SoftCoin(10);
    EXPECT_TRUE(manager->IsTaskDoRunAbled());

    // The argument is a position in the list of four, not an object index: 0 is valid though no
    // object here has that index, and 4 is one past the end.
    EXPECT_TRUE(manager->GetEpisodePrefabData(0));
    EXPECT_FALSE(manager->GetEpisodePrefabData(4));
    EXPECT_FALSE(manager->GetEpisodePrefabData(-1));
}

TEST_F(ManagerTest, ListenersHearEachEventBeforeTheManagerReacts) {
    player->PlayingEpisodeNo = 1;
    Show(1, {{100, 0}, {1, 1}, {2, 2}});
    std::vector<std::string> heard;
    manager->OnDispatcherBuideUp.Add([&](eBuildEventType t) {
        heard.push_back("a" + std::to_string(static_cast<int>(t)) + ":" +
                        std::to_string(manager->ListActiveData().size()));
    });
    manager->OnDispatcherBuideUp.Add(
        [&](eBuildEventType t) { heard.push_back("b" + std::to_string(static_cast<int>(t))); });
    // SetVariant on the model does not touch the offer, which is why the first listener can still
    // see the old size.
    manager->Model().SetVariant(1, 1);
    manager->Dispatcher(eBuildEventType::BuildComplete);
    // The first listener still saw the old offer of two: the rebuild came after both listeners.
    EXPECT_EQ(heard, (std::vector<std::string>{"a4:2", "b4"}));
    EXPECT_EQ(manager->ListActiveData().size(), 1u);
}

TEST_F(ManagerTest, NextEpisodeNeverSkipsOrPassesTheLastOne) {
    struct Case {
        int current, playing, maxEpisode, want;
    };
    // The result is current + 1 while current is below the maximum, and current otherwise: 5 of 6
    // gives 6, 6 stays 6, and 7, already past the maximum, is not pulled back. The playing episode
    // has no say, as 1/1 and 1/2 both give 2.
    for (const Case& c : std::vector<Case>{{1, 1, 6, 2},
                                           {1, 2, 6, 2},
                                           {4, 3, 6, 5},
                                           {3, 4, 6, 4},
                                           {6, 6, 6, 6},
                                           {5, 5, 6, 6},
                                           {7, 7, 6, 7}}) {
        ServerDataTable::MAX_EPISODE = c.maxEpisode;
        player->CurrentEpisodeNo = c.current;
        player->PlayingEpisodeNo = c.playing;
        manager->Dispatcher(eBuildEventType::EpisodeNext);
        EXPECT_EQ(player->CurrentEpisodeNo, c.want) << c.current << "/" << c.playing;
        EXPECT_EQ(prefs().GetInt(PlayerDataManager::KEY_CURRENT_EPISODE), c.want);
    }
}

TEST_F(ManagerTest, RatingPromptAfterTheIntroduction) {
    pw.Register(PopupType::PopupRating);
    struct Case {
        int playing, rated;
        int opens;  // -1 none, 0 type B, 1 type A
    };
    // Type A opens at episode 2 whether rated or not, type B at 3 and 4 only for a player who has
    // not rated, and 1 and 5 open nothing.
    for (const Case& c : std::vector<Case>{
             {1, 0, -1}, {2, 0, 1}, {2, 1, 1}, {3, 0, 0}, {3, 1, -1}, {4, 0, 0}, {4, 1, -1}, {5, 0, -1}}) {
        player->PlayingEpisodeNo = c.playing;
        player->isRating = c.rated;
        // Raised before each call, because CheckNextScope has to lower it even when no prompt
        // opens.
        manager->IsFirstDialogIng = true;
        manager->CheckNextScope();
        EXPECT_FALSE(manager->IsFirstDialogIng);
        Popup* top = pw.pm().CurrentPopup.Get();
        if (c.opens < 0) {
            EXPECT_FALSE(top) << c.playing << " rated " << c.rated;
            continue;
        }
        ASSERT_TRUE(top) << c.playing << " rated " << c.rated;
        auto data = std::dynamic_pointer_cast<PopupDataRating>(top->popupData);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->IsTypeA, c.opens == 1) << c.playing;
        // The popup has to be gone before the next row, since the rows without a prompt expect
        // nothing on top.
        pw.pm().CloseAllPopup(false);
        pw.hw.Step(2);
    }
}

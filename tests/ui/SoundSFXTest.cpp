/*
 * Checks the sound effect table and the calls that play from it, using a headless world whose
 * sound player records requests instead of making noise. The table tests compare
 * SoundSFX::DicString with a hand-written list of indexes, shared clips and name rules. The
 * fixture tests send an index through SoundSFX and read the recorder: calls holds what was asked
 * of the player, played holds what has started, so a delayed sound shows up in calls first. Time
 * moves only when a test steps the world, which is how delays, caps and scroll ticks are measured.
 * The last tests compare the sound folder's README with the table and the cap groups.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TextResources.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/PlayScrollSound.h"
#include "ui/SoundSFX.h"

namespace {

// An empty component. PlayCapDelay needs a behaviour to run its wait on, and this one adds nothing
// of its own to the recorded calls.
class Host : public engine::Component {};

class SoundSFXTest : public ::testing::Test {
protected:
    // Must stay declared before sound: members are built in declaration order, and sound is bound
    // to the player this world holds.
    vren::test::HeadlessWorld hw;
    engine::RecordingSoundPlayer& sound = hw.sound();

    // Puts a new Host on a new game object, so a test can destroy or deactivate one host without
    // touching another.
    Host* MakeHost() { return hw.world().CreateGameObject("host")->AddComponent<Host>(); }
};

// The indexes that have a clip, as ranges.
std::set<int> IndexesWithClip() {
    // Both ends of a pair are included, so {76, 76} is a single index and {193, 228} is 36 of
    // them. The ranges add up to 134, the table size tested below; a clip added to the table needs
    // a change in both places.
    const std::vector<std::pair<int, int>> ranges = {
        {0, 10},    {12, 20},   {23, 25},   {27, 28},   {30, 32},   {36, 37},
        {39, 70},   {76, 76},   {87, 90},   {98, 109},  {111, 111}, {113, 113},
        {118, 119}, {124, 125}, {128, 132}, {136, 136}, {140, 146}, {193, 228},
    };
    std::set<int> s;
    for (auto [a, b] : ranges)
        for (int i = a; i <= b; ++i) s.insert(i);
    return s;
}

// The names must cover 0 to kSFXIndexCount - 1 without a gap, and the values just outside, -1 and
// the count itself, must give an empty name rather than read past the names. The numbers pinned
// afterwards catch an enumerator inserted in the middle, which would shift each later value.
TEST(SFXIndexTest, EveryValueIsNamedInOrder) {
    for (int i = 0; i < kSFXIndexCount; ++i)
        EXPECT_FALSE(SFXIndexName(static_cast<SFXIndex>(i)).empty()) << i;
    EXPECT_TRUE(SFXIndexName(static_cast<SFXIndex>(kSFXIndexCount)).empty());
    EXPECT_TRUE(SFXIndexName(static_cast<SFXIndex>(-1)).empty());
    // Values other layers compute or store.
    EXPECT_EQ(static_cast<int>(SFXIndex::Combo_10), 9);
    EXPECT_EQ(static_cast<int>(SFXIndex::IncreaseBooster), 125);
    EXPECT_EQ(static_cast<int>(SFXIndex::PopupOpenEffectHigh), 128);
    EXPECT_EQ(static_cast<int>(SFXIndex::DialogManSFX1), 199);
    EXPECT_EQ(static_cast<int>(SFXIndex::DialogWomanSFX7), 212);
    EXPECT_EQ(static_cast<int>(SFXIndex::Zunt_sfx_ingame_obj_bag), 228);
    EXPECT_EQ(SFXIndexName(SFXIndex::EpisodeObjectNotEnoughtCoin), "EpisodeObjectNotEnoughtCoin");
    EXPECT_EQ(SFXIndexName(SFXIndex::Gliv_bgm_ingame_finale_end), "Gliv_bgm_ingame_finale_end");
}

// Compares the table's keys as a set with IndexesWithClip, so a missing entry fails as well as an
// extra one.
TEST(SoundSFXTableTest, HoldsExactlyTheIndexesWithAClip) {
    const auto& table = SoundSFX::DicString();
    std::set<int> keys;
    for (const auto& [index, clip] : table) {
        keys.insert(index);
        EXPECT_FALSE(clip.empty()) << index;
    }
    EXPECT_EQ(table.size(), 134u);
    EXPECT_EQ(keys, IndexesWithClip());
    // These are the edges of the gaps between the ranges, such as 71 and 75 for the gap 71 to 75.
    // They are spelled out apart from the ranges, so a wrong bound in IndexesWithClip that matches
    // a wrong table entry is still caught.
    for (int silent : {11,  21,  22,  26,  29,  33,  34,  35,  38,  71,  75,  77,  86,  91,  97,
                       110, 112, 114, 117, 120, 123, 126, 127, 133, 134, 135, 137, 139, 147, 192})
        EXPECT_EQ(table.count(silent), 0u) << silent;
}

// Turns the table round, from clip to indexes. Eight indexes share one clip and the others have
// their own, so 134 entries leave 134 - 7 = 127 distinct clips.
TEST(SoundSFXTableTest, OnlyTheGoalTargetJinglesShareAClip) {
    std::map<std::string, std::vector<int>> byClip;
    for (const auto& [index, clip] : SoundSFX::DicString()) byClip[clip].push_back(index);
    EXPECT_EQ(byClip.size(), 127u);
    for (const auto& [clip, indexes] : byClip) {
        if (clip == "Tulm_ingame_bgm_mode_FE")
            EXPECT_EQ(indexes, (std::vector<int>{102, 103, 104, 105, 106, 107, 108, 109}));
        else
            EXPECT_EQ(indexes.size(), 1u) << clip;
    }
}

TEST(SoundSFXTableTest, ClipNamesUseTheKnownPrefixesAndAreSafeFileNames) {
    // The match is case-sensitive, which is why both Qel_ and qel_ are listed. A clip name must
    // keep the exact case of the table.
    const std::vector<std::string> prefixes = {"Tulm_", "zunt_", "Qel_", "qel_", "gliv_"};
    for (const auto& [index, clip] : SoundSFX::DicString()) {
        bool ok = clip == "sfx_curtain_open" || clip == "sfx_curtain_close";
        // rfind with position 0 can match only at the start of the string, so this is a
        // starts-with test; a prefix found further inside the name does not count.
        for (const auto& p : prefixes) ok = ok || clip.rfind(p, 0) == 0;
        EXPECT_TRUE(ok) << index << " " << clip;
        // Allows letters, digits and underscores only. A dot, space or slash would break the use
        // of the clip name as a file name.
        EXPECT_EQ(clip.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"),
                  std::string::npos)
            << clip;
    }
}

// Pins index and clip pairs one by one. The table tests above check which indexes exist and how
// names look, but they would not notice two clips swapped between indexes.
TEST_F(SoundSFXTest, PlaysTheClipsOtherScreensRelyOn) {
    const std::vector<std::pair<SFXIndex, std::string>> cases = {
        {SFXIndex::SlidePopupShow, "Tulm_ingame_sfx_slide_in"},
        {SFXIndex::SlidePopupHide, "Tulm_ingame_sfx_slide_out"},
        {SFXIndex::ZoomPopupShow, "Tulm_ingame_sfx_zoom_in"},
        {SFXIndex::CollectFly, "Tulm_ingame_obj_mission_fly"},
        {SFXIndex::BlueprintPaper, "qel_lobby_sfx_paper"},
        {SFXIndex::ButtonClick, "Tulm_lobby_sfx_click"},
        {SFXIndex::PopupHideAfterClick, "Tulm_lobby_sfx_popup_close"},
        {SFXIndex::GetCoinStart, "Tulm_ingame_buy_coin_start"},
        {SFXIndex::GetCoinEnd, "Tulm_ingame_buy_coin_end"},
        {SFXIndex::BuyBooster, "Tulm_ingame_buy_item"},
        {SFXIndex::PopupOpenEffectHigh, "Tulm_lobby_sfx_popup_high"},
        {SFXIndex::PopupOpenEffectMid, "Tulm_lobby_sfx_popup_mid"},
        {SFXIndex::PopupOpenEffectLow, "Tulm_lobby_sfx_popup_low"},
        {SFXIndex::DailyBonusGet, "Tulm_Lobby_sfx_dailybonus_get"},
        {SFXIndex::Zunt_Lobby_Purchase, "zunt_lobby_purchase"},
        {SFXIndex::DailyMission_Reward_Popup, "zunt_sfx_lobby_reward_appear_box"},
        {SFXIndex::EpisodeObjectSelect, "Qel_lobby_deco_choose"},
        {SFXIndex::EpisodeObjectInstall, "Qel_lobby_deco_install"},
        {SFXIndex::EpisodeObjectNotEnoughtCoin, "Qel_lobby_deco_not_enough_coin"},
        {SFXIndex::EpisodeOpenDialog, "Qel_lobby_dialog"},
        {SFXIndex::DialogManSFX1, "Qel_lobby_dialog_man_1_ah"},
        {SFXIndex::DialogManSFX7, "Qel_lobby_dialog_man_7_ready"},
        {SFXIndex::DialogWomanSFX1, "Qel_lobby_dialog_woman_1_ah"},
        {SFXIndex::DialogWomanSFX7, "Qel_lobby_dialog_woman_7_ready"},
        {SFXIndex::EpisodeEndingBGM, "qel_ingame_bgm_ep_complete"},
        {SFXIndex::EpisodeEndingInstall, "Qel_lobby_ep_install"},
        {SFXIndex::SceneChangeEffectCurtainOpen, "sfx_curtain_open"},
        {SFXIndex::SceneChangeEffectCurtainClose, "sfx_curtain_close"},
        {SFXIndex::Zunt_sfx_lobby_build, "zunt_sfx_lobby_build"},
        {SFXIndex::Zunt_sfx_lobby_task_done, "zunt_sfx_lobby_task_done"},
        {SFXIndex::Zunt_sfx_lobby_episode_reward, "zunt_sfx_lobby_episode_reward"},
        {SFXIndex::Zunt_sfx_lobby_episode_reward_2, "zunt_sfx_lobby_episode_reward_2"},
        {SFXIndex::Gliv_bgm_ingame_finale_end, "gliv_bgm_ingame_finale_end"},
        {SFXIndex::Zunt_sfx_lobby_new_episode, "zunt_sfx_lobby_new_episode"},
        {SFXIndex::Zunt_sfx_lobby_new_episode_2, "zunt_sfx_lobby_new_episode_2"},
        {SFXIndex::Combo_1, "Tulm_ingame_sfx_combo_01"},
        {SFXIndex::Combo_10, "Tulm_ingame_sfx_combo_10"},
    };
    for (const auto& [index, clip] : cases) {
        // Cleared on each round so that the comparison sees this clip alone; it also fails if one
        // index starts two sounds.
        sound.played.clear();
        EXPECT_TRUE(SoundSFX::Play(index)) << SFXIndexName(index);
        EXPECT_EQ(sound.played, std::vector<std::string>{clip}) << SFXIndexName(index);
    }
}

// The 14 voices are laid out as seven for the man followed by seven for the woman, both in the
// same word order. For k = 9 the index is 208, 9 % 7 is 2, and the clip is
// Qel_lobby_dialog_woman_3_yep. Reordering the enum or the word list alone would make characters
// say the wrong word.
TEST_F(SoundSFXTest, DialogVoicesFollowTheVoiceNameOrder) {
    // A dialog row's voice name at position k of this list plays index 199 + k.
    const std::vector<std::string> voices = {"ah", "really", "yep", "ok", "wow", "oups", "ready"};
    for (int k = 0; k < 14; ++k) {
        const std::string who = k < 7 ? "man" : "woman";
        const std::string expected =
            "Qel_lobby_dialog_" + who + "_" + std::to_string(k % 7 + 1) + "_" + voices[k % 7];
        EXPECT_EQ(SoundSFX::ClipName(static_cast<SFXIndex>(199 + k)), expected);
    }
}

TEST_F(SoundSFXTest, IndexesWithoutAClipPlayNothing) {
    auto host = MakeHost();
    const std::set<int> withClip = IndexesWithClip();
    // Runs one step past both ends, so -1 and kSFXIndexCount take the same silent path as a gap
    // inside the enum.
    for (int i = -1; i <= kSFXIndexCount; ++i) {
        if (withClip.count(i)) continue;
        const auto index = static_cast<SFXIndex>(i);
        EXPECT_FALSE(SoundSFX::Play(index, true, 0.5f)) << i;
        EXPECT_FALSE(SoundSFX::PlayPitch(index, false, 0, 1.5f)) << i;
        EXPECT_FALSE(SoundSFX::PlayCap(index)) << i;
        EXPECT_FALSE(SoundSFX::PlayCap(index, "any")) << i;
        // Returns nothing to check, so a wrong play could only appear later in sound.calls.
        SoundSFX::PlayCapDelay(*host, 0.1f, index, {});
        EXPECT_TRUE(SoundSFX::ClipName(index).empty()) << i;
    }
    // Longer than the 0.1 s delay above, so a delayed play that was scheduled by mistake would
    // have reached the player by now.
    hw.StepSeconds(0.5);
    // Not even asked of the player: the hearts' life sound and the scroll tick are silent by design.
    EXPECT_TRUE(sound.calls.empty());
    EXPECT_FALSE(SoundSFX::Play(SFXIndex::GetLife));
    EXPECT_FALSE(SoundSFX::Play(SFXIndex::Scroll));
    EXPECT_TRUE(sound.played.empty());
}

// Eight plays in a row give eight entries of the same clip: sharing a clip does not merge or
// refuse uncapped plays.
TEST_F(SoundSFXTest, GoalTargetJinglesAllPlayTheSameClip) {
    for (int i = 102; i <= 109; ++i) EXPECT_TRUE(SoundSFX::Play(static_cast<SFXIndex>(i)));
    EXPECT_EQ(sound.played, std::vector<std::string>(8, "Tulm_ingame_bgm_mode_FE"));
}

TEST_F(SoundSFXTest, PassesLoopDelayPitchAndEndCallbackToThePlayer) {
    int ended = 0;
    auto h = SoundSFX::Play(SFXIndex::GetCoinEnd, false, 0.3f, [&] { ++ended; });
    ASSERT_TRUE(h);
    // The request reaches the player at once, with the delay handed over as a parameter; it is the
    // player that waits, unlike PlayCapDelay, which holds the call back itself.
    EXPECT_EQ(sound.calls.back(), "PlayEffect Tulm_ingame_buy_coin_end loop=0 delay=0.3");
    EXPECT_TRUE(sound.played.empty());  // waiting out its delay
    hw.StepSeconds(0.3);
    EXPECT_EQ(sound.played, std::vector<std::string>{"Tulm_ingame_buy_coin_end"});
    // Long enough for the clip to run out after its delay. The callback must have run exactly once
    // by then.
    hw.StepSeconds(1.0);
    EXPECT_EQ(ended, 1);

    auto loop = SoundSFX::Play(SFXIndex::EpisodeEndingBGM, true);
    EXPECT_EQ(sound.calls.back(), "PlayEffect qel_ingame_bgm_ep_complete loop=1 delay=0");
    // A one-shot clip would have ended within this time, as the one above did, so a handle that is
    // still playing shows that the loop flag arrived.
    hw.StepSeconds(3);
    EXPECT_TRUE(sound.IsPlaying(loop));

    EXPECT_TRUE(SoundSFX::PlayPitch(SFXIndex::ButtonClick, false, 0, 1.2f));
    EXPECT_EQ(sound.played.back(), "Tulm_lobby_sfx_click");

    // By clip name, without the table (the bonus wheel's clips are not in it).
    EXPECT_TRUE(SoundSFX::Play("Tulm_Lobby_wheel_loop", true));
    EXPECT_EQ(sound.calls.back(), "PlayEffect Tulm_Lobby_wheel_loop loop=1 delay=0");
}

// Goes through three reasons for a refusal in turn: effects switched off, a clip the player does
// not know, and no player registered. In each case the caller gets a false result rather than a
// failure, so screens can call SoundSFX without checking first.
TEST_F(SoundSFXTest, NothingPlaysWithoutAPlayerOrWithEffectsOffOrForAnUnknownClip) {
    sound.SetEffectsOff(true);
    EXPECT_FALSE(SoundSFX::Play(SFXIndex::ButtonClick));
    EXPECT_FALSE(SoundSFX::PlayCap(SFXIndex::PopupOpenEffectLow));
    sound.SetEffectsOff(false);

    // From here on the recorder accepts this clip only. The table still has an entry for
    // ZoomPopupShow, so the refusal comes from the player and not from the lookup.
    sound.knownClips = {"Tulm_lobby_sfx_click"};
    EXPECT_FALSE(SoundSFX::Play(SFXIndex::ZoomPopupShow));
    EXPECT_TRUE(SoundSFX::Play(SFXIndex::ButtonClick));
    EXPECT_EQ(sound.played, std::vector<std::string>{"Tulm_lobby_sfx_click"});

    // With the service cleared, each entry point has to cope with finding no player, including the
    // delayed one, which meets this case only when its wait is over.
    hw.world().SetService<engine::ISoundPlayer>(nullptr);
    EXPECT_FALSE(SoundSFX::Play(SFXIndex::ButtonClick));
    EXPECT_FALSE(SoundSFX::Play("Tulm_Lobby_wheel_end"));
    EXPECT_FALSE(SoundSFX::PlayPitch(SFXIndex::ButtonClick, false, 0, 2));
    EXPECT_FALSE(SoundSFX::PlayCap(SFXIndex::PopupOpenEffectLow));
    auto host = MakeHost();
    SoundSFX::PlayCapDelay(*host, 0.1f, SFXIndex::PopupOpenEffectLow);
    hw.StepSeconds(0.2);
    // The one entry is the ButtonClick played while the player was still registered.
    EXPECT_EQ(sound.played.size(), 1u);
}

TEST_F(SoundSFXTest, PlayCapCountsAgainstTheClipsGroupAndRefusesOverTheCap) {
    const SoundSFX::CapGroup* popup = nullptr;
    // The pointer is used after the loop, so CapGroups must return a reference to storage that
    // lasts, not a temporary copy.
    for (const auto& g : SoundSFX::CapGroups())
        if (g.name == "popup_open") popup = &g;
    ASSERT_NE(popup, nullptr);
    // The counts below are worked out for a cap of 2, so a different limit stops the test here
    // instead of failing line after line.
    ASSERT_EQ(popup->maxPlaying, 2);

    // The three open sounds of a popup share one cap: the third within a clip's length is refused.
    EXPECT_TRUE(SoundSFX::PlayCap(SFXIndex::PopupOpenEffectLow));
    EXPECT_EQ(sound.calls.back(), "PlayCapped Tulm_lobby_sfx_popup_low cap=popup_open");
    EXPECT_TRUE(SoundSFX::PlayCap(SFXIndex::PopupOpenEffectMid));
    EXPECT_FALSE(SoundSFX::PlayCap(SFXIndex::PopupOpenEffectHigh));
    // Refused although this clip is already one of the two playing: the cap counts plays of the
    // whole group, not distinct clips.
    EXPECT_FALSE(SoundSFX::PlayCap(SFXIndex::PopupOpenEffectLow));
    EXPECT_EQ(sound.PlayingCount("popup_open"), 2);
    // Uncapped plays of the same clips are not counted and not refused.
    EXPECT_TRUE(SoundSFX::Play(SFXIndex::PopupOpenEffectHigh));
    EXPECT_EQ(sound.PlayingCount("popup_open"), 2);

    // An explicit cap id is counted on its own.
    sound.SetCap("burst", 1);
    // popup_open is full at this point, yet the play is admitted, because a given cap id replaces
    // the clip's own group. The next play is a different clip but is refused, since burst allows
    // one at a time.
    EXPECT_TRUE(SoundSFX::PlayCap(SFXIndex::PopupOpenEffectHigh, "burst"));
    EXPECT_FALSE(SoundSFX::PlayCap(SFXIndex::ButtonClick, "burst"));

    // A clip without a group and no cap id is never refused.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(SoundSFX::PlayCap(SFXIndex::ButtonClick));

    // Once the clips have ended, the cap admits plays again.
    hw.StepSeconds(1.0);
    EXPECT_EQ(sound.PlayingCount("popup_open"), 0);
    EXPECT_TRUE(SoundSFX::PlayCap(SFXIndex::PopupOpenEffectHigh));
    EXPECT_TRUE(SoundSFX::PlayCap(SFXIndex::EpisodeEndingInstall));
    EXPECT_EQ(sound.calls.back(), "PlayCapped Qel_lobby_ep_install cap=episode_install");
}

// Caps live in the player, so a replaced player starts without them. Playing any sound through
// SoundSFX installs them, even ButtonClick, which belongs to no group.
TEST_F(SoundSFXTest, EveryNewPlayerGetsTheCapsOnItsFirstPlay) {
    auto fresh = std::make_shared<engine::RecordingSoundPlayer>();
    hw.world().SetService<engine::ISoundPlayer>(fresh);
    EXPECT_TRUE(fresh->GroupOf("Tulm_lobby_sfx_popup_low").empty());
    SoundSFX::Play(SFXIndex::ButtonClick);
    EXPECT_EQ(fresh->GroupOf("Tulm_lobby_sfx_popup_low"), "popup_open");
    EXPECT_EQ(fresh->GroupOf("Qel_lobby_ep_install"), "episode_install");

    // A cap changed later by someone else is left alone.
    fresh->SetCap("popup_open", 1);
    EXPECT_TRUE(SoundSFX::PlayCap(SFXIndex::PopupOpenEffectLow));
    EXPECT_FALSE(SoundSFX::PlayCap(SFXIndex::PopupOpenEffectMid));
}

// The shorter delay is scheduled second but plays first, so each call waits on its own. One frame
// of 0.02 s plus 0.44 s makes 0.46 s, still short of 0.5 s; another 0.08 s makes 0.54 s and the
// second clip has played.
TEST_F(SoundSFXTest, PlayCapDelayPlaysAfterTheDelayOnFrameTime) {
    auto host = MakeHost();
    SoundSFX::PlayCapDelay(*host, 0.5f, SFXIndex::PopupOpenEffectMid);
    SoundSFX::PlayCapDelay(*host, 0.0f, SFXIndex::PopupOpenEffectLow);
    EXPECT_TRUE(sound.calls.empty());  // not even a zero delay plays on the calling frame
    hw.Step();
    EXPECT_EQ(sound.played, std::vector<std::string>{"Tulm_lobby_sfx_popup_low"});
    hw.StepSeconds(0.44);
    EXPECT_EQ(sound.played.size(), 1u);
    hw.StepSeconds(0.08);
    EXPECT_EQ(sound.played,
              (std::vector<std::string>{"Tulm_lobby_sfx_popup_low", "Tulm_lobby_sfx_popup_mid"}));
    EXPECT_EQ(sound.calls.back(), "PlayCapped Tulm_lobby_sfx_popup_mid cap=popup_open");
}

// The three waits end together and the popup_open cap of 2 lets two through. Scheduling does not
// reserve a place; the cap decides when the sound is due.
TEST_F(SoundSFXTest, PlayCapDelayIsStillCapped) {
    auto host = MakeHost();
    for (int i = 0; i < 3; ++i) SoundSFX::PlayCapDelay(*host, 0.2f, SFXIndex::PopupOpenEffectHigh);
    hw.StepSeconds(0.3);
    EXPECT_EQ(sound.played.size(), 2u);
}

// Covers a host destroyed during the wait, one deactivated during the wait and one already
// inactive at the call. All three are due at 0.3 s, and the last step runs well past that with two
// hosts active again, so silence means that the waits are gone and not merely paused.
TEST_F(SoundSFXTest, PlayCapDelayDiesWithItsBehaviour) {
    auto destroyed = MakeHost();
    auto deactivated = MakeHost();
    auto inactive = MakeHost();
    inactive->GetGameObject()->SetActive(false);
    SoundSFX::PlayCapDelay(*destroyed, 0.3f, SFXIndex::PopupOpenEffectLow);
    SoundSFX::PlayCapDelay(*deactivated, 0.3f, SFXIndex::PopupOpenEffectMid);
    SoundSFX::PlayCapDelay(*inactive, 0.3f, SFXIndex::PopupOpenEffectHigh);
    hw.StepSeconds(0.1);
    hw.world().Destroy(destroyed->GetGameObject());
    deactivated->GetGameObject()->SetActive(false);
    hw.StepSeconds(0.1);
    deactivated->GetGameObject()->SetActive(true);  // reactivating does not bring the routine back
    inactive->GetGameObject()->SetActive(true);
    hw.StepSeconds(1.0);
    EXPECT_TRUE(sound.calls.empty());
}

// Sets up a scroll sound whose velocity the test controls. Scroll has no clip, so ticks cannot be
// heard in the recorder; the tests count how often the component reads the velocity instead.
class PlayScrollSoundTest : public SoundSFXTest {
protected:
    float velocity = 0;
    int reads = 0;
    PlayScrollSound* scroll = nullptr;

    void SetUp() override {
        scroll = hw.world().CreateGameObject("scroll")->AddComponent<PlayScrollSound>();
        scroll->scrollVelocity = [this] {
            ++reads;
            return velocity;
        };
        // Lets the component start before a test sends it a drag.
        hw.Step();
    }
    // Ticks over the given seconds of 0.02 s frames, counted as velocity reads.
    int ReadsOver(double seconds) {
        const int before = reads;
        // Rounds to the nearest whole frame, because a plain cast would drop a frame when the
        // division lands just below a whole number. One second gives 50 frames.
        hw.Step(static_cast<int>(std::lround(seconds / 0.02)));
        return reads - before;
    }
};

TEST_F(PlayScrollSoundTest, TicksFasterTheFasterTheViewScrollsAndStaysSilent) {
    EXPECT_EQ(scroll->speed, 100);
    EXPECT_EQ(ReadsOver(1.0), 0);  // nothing runs before the first drag

    scroll->OnBeginDrag();
    EXPECT_EQ(ReadsOver(1.0), 50);  // standing still: one look a frame

    velocity = 500;  // 100 / 500 = one tick every 0.2 s
    // Lets the wait that began at the old velocity run out before counting, so that only ticks at
    // the new rate are measured: 2.0 s at 0.2 s each gives 10, with one tick of slack for where
    // the window starts.
    ReadsOver(0.2);
    EXPECT_NEAR(ReadsOver(2.0), 10, 1);
    velocity = -1000;  // direction does not matter
    ReadsOver(0.2);
    EXPECT_NEAR(ReadsOver(2.0), 20, 1);

    // Scroll has no clip: the ticks never reach the player.
    EXPECT_TRUE(sound.calls.empty());
}

// At 250 a tick comes every 100 / 250 = 0.4 s, about 10 in 4 s. If each drag added a loop beside
// the running one, three more drags would give about four times as many reads.
TEST_F(PlayScrollSoundTest, ANewDragReplacesTheRunningTicks) {
    velocity = 250;  // one tick every 0.4 s
    scroll->OnBeginDrag();
    ReadsOver(0.4);
    const int alone = ReadsOver(4.0);
    for (int i = 0; i < 3; ++i) scroll->OnBeginDrag();
    ReadsOver(0.4);
    EXPECT_NEAR(ReadsOver(4.0), alone, 1);

    hw.world().Destroy(scroll->GetGameObject());
    hw.Step();
    EXPECT_EQ(ReadsOver(1.0), 0);
}

// Dividing by a NaN velocity gives no usable wait, so the component must fall back to one read a
// frame, as at velocity 0. Clearing the callback while the ticks run must be survived too.
TEST_F(PlayScrollSoundTest, AnOddVelocityIsTreatedAsStandingStill) {
    velocity = std::nanf("");
    scroll->OnBeginDrag();
    EXPECT_EQ(ReadsOver(1.0), 50);
    scroll->scrollVelocity = nullptr;
    hw.StepSeconds(1.0);
    EXPECT_TRUE(sound.calls.empty());
}

// The sound folder's README lists every clip of the table so audio can be dropped in by name.
std::string ExpectedClipRows() {
    std::ostringstream out;
    for (const auto& [index, clip] : SoundSFX::DicString())
        out << "| " << index << " | " << SFXIndexName(static_cast<SFXIndex>(index)) << " | `" << clip
            << "` |\n";
    return out.str();
}

TEST(SoundFolderReadmeTest, ListsEveryClipOfTheTable) {
    const std::filesystem::path readme = std::filesystem::path(VREN_TEST_DATA_DIR) / "Sound" / "README.md";
    std::ifstream in(readme);
    ASSERT_TRUE(in) << readme;
    std::string rows, line;
    // Keeps only lines that begin with a bar, a space and a digit, which skips headings, prose and
    // the table's header and separator rows. The cast is needed because isdigit is undefined for
    // negative char values.
    while (std::getline(in, line))
        if (line.size() > 2 && line[0] == '|' && line[1] == ' ' &&
            std::isdigit(static_cast<unsigned char>(line[2])))
            rows += line + "\n";
    const std::string expected = ExpectedClipRows();
    // Compared as one text, so order and spacing count as well as content. On a mismatch the
    // expected rows are written to the build folder, ready to be copied into the README.
    if (rows != expected) {
        const auto out = std::filesystem::path(VREN_BINARY_DIR) / "Sound-README-rows.md";
        std::ofstream(out) << expected;
        FAIL() << readme << " is out of date with the sound table; the expected rows are in " << out;
    }
}

// Builds the README line from each group, beginning for example with popup_open and (2 at once),
// then the clip names in member order. A README that cannot be opened leaves the text empty, and
// the search fails for each group.
TEST(SoundFolderReadmeTest, ListsTheCappedGroups) {
    std::ifstream in(std::filesystem::path(VREN_TEST_DATA_DIR) / "Sound" / "README.md");
    std::stringstream text;
    text << in.rdbuf();
    for (const auto& g : SoundSFX::CapGroups()) {
        std::string line = "- `" + g.name + "` (" + std::to_string(g.maxPlaying) + " at once): ";
        for (std::size_t i = 0; i < g.members.size(); ++i)
            line += (i ? ", `" : "`") + SoundSFX::ClipName(g.members[i]) + "`";
        // The newline is part of the search, so a line that lists extra clips after the expected
        // ones does not match.
        EXPECT_NE(text.str().find(line + "\n"), std::string::npos) << line;
    }
}

}  // namespace

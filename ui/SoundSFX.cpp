/*
 * Plays sound effects by turning an index into a clip name and handing that name to the sound
 * player of the current world. Each play first finds the clip, then asks for the player, and gives
 * back a default handle if either is absent. Fetching the player also passes it the clip groups
 * and caps, so capped plays find their group already set. The clip table and the cap groups are
 * built on first use and stay constant, while the player itself is looked up anew for each play
 * and never stored here.
 */
#include "ui/SoundSFX.h"

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace {

// Returns null when there is no current world or the world has no sound player, and callers must
// test for that. Looking the player up each time means that a new world's player is used, and
// configured, without any reset here. Configure must not call back into the play helpers, since
// they come through here and would recurse.
engine::ISoundPlayer* Player() {
    engine::World* world = engine::World::Current();
    engine::ISoundPlayer* player = world ? world->GetService<engine::ISoundPlayer>() : nullptr;
    if (player) SoundSFX::Configure(*player);
    return player;
}

// Null means the index has no clip, which is normal: TextDepth and the two reserved values, for
// example, have no table entry. The pointer leads into the constant static map, so it stays valid
// after the call and callers can use it without copying the string.
const std::string* Find(SFXIndex index) {
    const auto& table = SoundSFX::DicString();
    auto it = table.find(static_cast<std::int32_t>(index));
    return it == table.end() ? nullptr : &it->second;
}

// The id is taken by value because the coroutine outlives the call that started it. Its frame
// keeps its own copy across the wait, where a reference to the caller's string could dangle by the
// time the sound is due.
engine::Routine PlayCapLater(float delay, SFXIndex index, std::string cappedId) {
    co_await engine::WaitSeconds(delay);
    // Clip, player and cap are all looked up now, after the wait, so the sound goes to the world
    // that is current at this moment and competes with what is playing now. The handle is dropped,
    // so the starter can't get at the sound.
    SoundSFX::PlayCap(index, cappedId);
}

}  // namespace

const std::map<std::int32_t, std::string>& SoundSFX::DicString() {
    // A function-local static is built once, on the first call, even if several threads arrive
    // together. It also works when called during static initialisation, where a namespace-level
    // map might not exist yet.
    static const std::map<std::int32_t, std::string> table = [] {
        using I = SFXIndex;
        const std::pair<SFXIndex, const char*> entries[] = {
            {I::Combo_1, "Tulm_ingame_sfx_combo_01"},
            {I::Combo_2, "Tulm_ingame_sfx_combo_02"},
            {I::Combo_3, "Tulm_ingame_sfx_combo_03"},
            {I::Combo_4, "Tulm_ingame_sfx_combo_04"},
            {I::Combo_5, "Tulm_ingame_sfx_combo_05"},
            {I::Combo_6, "Tulm_ingame_sfx_combo_06"},
            {I::Combo_7, "Tulm_ingame_sfx_combo_07"},
            {I::Combo_8, "Tulm_ingame_sfx_combo_08"},
            {I::Combo_9, "Tulm_ingame_sfx_combo_09"},
            {I::Combo_10, "Tulm_ingame_sfx_combo_10"},
            {I::Shuffle, "Tulm_ingame_sfx_shuffle"},
            {I::SlidePopupShow, "Tulm_ingame_sfx_slide_in"},
            {I::SlidePopupHide, "Tulm_ingame_sfx_slide_out"},
            {I::ZoomPopupShow, "Tulm_ingame_sfx_zoom_in"},
            {I::ZoomPopupHide, "Tulm_ingame_sfx_zoom_out"},
            {I::GameClearPopupStar1, "Tulm_ingame_sfx_clear_star_01"},
            {I::GameClearPopupStar2, "Tulm_ingame_sfx_clear_star_02"},
            {I::GameClearPopupStar3, "Tulm_ingame_sfx_clear_star_03"},
            {I::GameClearPopupScoreCountEnd, "Tulm_ingame_sfx_score_count_end"},
            {I::GameClearPopupScoreCountLoop, "Tulm_ingame_sfx_score_count_loop"},
            {I::BlockRemove, "Tulm_ingame_sfx_block_remove"},
            {I::BlockDrop, "Tulm_ingame_sfx_block_drop"},
            {I::BlockMismatch, "Tulm_ingame_sfx_block_mismatch"},
            {I::GameFailPopup, "Tulm_ingame_sfx_game_fail"},
            {I::GameItemButtonClickHammer, "Tulm_ingame_sfx_item_hammer_click"},
            {I::GameItemButtonClickCandyBomb, "Tulm_ingame_sfx_item_candybomb_click"},
            {I::GameItemUseHammer, "Tulm_ingame_sfx_item_hammer_use"},
            {I::GameItemUseCandyBomb, "Tulm_ingame_sfx_item_candybomb_use"},
            {I::RescueBlockRemove, "Tulm_ingame_obj_rescue_remove"},
            {I::GingerManRemove, "Tulm_ingame_obj_gingerman_remove"},
            {I::JamDrop, "Tulm_ingame_obj_jam_drop"},
            {I::Fusion, "Tulm_ingame_sfx_fusion"},
            {I::HVBombRemoveRand1of2, "Tulm_ingame_sfx_hvbomb_remove_01"},
            {I::HVBombRemoveRand2of2, "Tulm_ingame_sfx_hvbomb_remove_02"},
            {I::RainbowBombDamagedBlock, "Tulm_ingame_sfx_rainbow_damaged_block"},
            {I::RainbowBombThrowEffect, "Tulm_ingame_sfx_rainbow_throw"},
            {I::RainbowBombEnd, "Tulm_ingame_sfx_rainbow_end"},
            {I::RainbowBombLoop, "Tulm_ingame_sfx_rainbow_loop"},
            {I::RainbowBombStart, "Tulm_ingame_sfx_rainbow_start"},
            {I::CandyBombStart, "Tulm_ingame_sfx_candybomb_start"},
            {I::CandyBombRemove, "Tulm_ingame_sfx_candybomb_remove"},
            {I::CandyBombRollingLoop, "Tulm_ingame_sfx_candybomb_rolling_loop"},
            {I::CandyBombCandyBombMixRollingEnd, "Tulm_ingame_sfx_candybomb_mix_rolling_end"},
            {I::CandyBombCandyBombMixRollingLoop, "Tulm_ingame_sfx_candybomb_mix_rolling_loop"},
            {I::SimpleBombRemove, "Tulm_ingame_sfx_simplebomb_remove"},
            {I::SimpleSimpleBombMix, "Tulm_ingame_sfx_simple_simple_mix"},
            {I::HVBombSimpleBombMix, "Tulm_ingame_sfx_hvbomb_simple_mix"},
            {I::HVBombMix, "Tulm_ingame_sfx_hvbomb_mix"},
            {I::RainbowRainbowBombMix, "Tulm_ingame_sfx_rainbow_rainbow_mix"},
            {I::ClickBlock, "Tulm_ingame_sfx_block_click"},
            {I::BlockSwap, "Tulm_ingame_sfx_block_swap"},
            {I::MakeDailyRewardBuffItem, "Tulm_ingame_sfx_daily_buff_item"},
            {I::Collect, "Tulm_ingame_obj_mission_collect"},
            {I::CollectFly, "Tulm_ingame_obj_mission_fly"},
            {I::CollectGet, "Tulm_ingame_obj_mission_get"},
            {I::Zunt_ingame_item_airplane, "zunt_ingame_item_airplane"},
            {I::Zunt_ingame_item_scissors, "zunt_ingame_item_scissors"},
            {I::Zunt_ingame_obj_diary, "zunt_ingame_obj_diary"},
            {I::Zunt_ingame_obj_slate, "zunt_ingame_obj_slate"},
            {I::Zunt_ingame_obj_mic, "zunt_ingame_obj_mic"},
            {I::ChocolateJailRemove, "Tulm_ingame_obj_chocolate_jail_remove"},
            {I::CrackerRemove, "Tulm_ingame_obj_cracker_remove"},
            {I::JellyMake, "Tulm_ingame_obj_jelly_make"},
            {I::DigBlock, "Tulm_ingame_obj_dig_block"},
            {I::DigLastBlock, "Tulm_ingame_obj_dig_last_block"},
            {I::Dig5Move, "Tulm_ingame_obj_dig_5move"},
            {I::DigLine, "Tulm_ingame_obj_dig_line"},
            {I::MaroventStart, "Tulm_ingame_sfx_marovent_start"},
            {I::GameClearBGM, "Tulm_ingame_bgm_game_clear"},
            {I::GameClearCoinEnd, "Tulm_ingame_sfx_clear_coin_end"},
            {I::BlueprintPaper, "qel_lobby_sfx_paper"},
            // The goal-target jingles share one clip.
            {I::GameStartGoalTargetNormal, "Tulm_ingame_bgm_mode_FE"},
            {I::GameStartGoalTargetKorvane, "Tulm_ingame_bgm_mode_FE"},
            {I::GameStartGoalTargetBringDown, "Tulm_ingame_bgm_mode_FE"},
            {I::GameStartGoalTargetGingerman, "Tulm_ingame_bgm_mode_FE"},
            {I::GameStartGoalTargetVS, "Tulm_ingame_bgm_mode_FE"},
            {I::GameStartGoalTargetBonus, "Tulm_ingame_bgm_mode_FE"},
            {I::GameStartGoalTargetJelly, "Tulm_ingame_bgm_mode_FE"},
            {I::GameStartGoalTargetDigging, "Tulm_ingame_bgm_mode_FE"},
            {I::ButtonClick, "Tulm_lobby_sfx_click"},
            {I::PopupHideAfterClick, "Tulm_lobby_sfx_popup_close"},
            {I::GetCoinStart, "Tulm_ingame_buy_coin_start"},
            {I::GetCoinEnd, "Tulm_ingame_buy_coin_end"},
            {I::BuyBooster, "Tulm_ingame_buy_item"},
            {I::IncreaseBooster, "Tulm_ingame_increase_item"},
            {I::PopupOpenEffectHigh, "Tulm_lobby_sfx_popup_high"},
            {I::PopupOpenEffectMid, "Tulm_lobby_sfx_popup_mid"},
            {I::PopupOpenEffectLow, "Tulm_lobby_sfx_popup_low"},
            {I::PopupOpenEffectSlide, "Tulm_lobby_sfx_popup_slide"},
            {I::DailyBonusGet, "Tulm_Lobby_sfx_dailybonus_get"},
            {I::SpecificLevelBonus, "Tulm_lobby_sfx_level_bonus"},
            {I::Zunt_Lobby_Slide, "zunt_lobby_slide"},
            {I::Zunt_Lobby_Purchase, "zunt_lobby_purchase"},
            {I::WinningStreak_BoxAppear, "zunt_sfx_lobby_streak_box_appear"},
            {I::WinningStreak_BoxOpen, "zunt_sfx_lobby_streak_box_open"},
            {I::DailyMission_Reward_one, "zunt_sfx_lobby_reward_one"},
            {I::DailyMission_Reward_Popup, "zunt_sfx_lobby_reward_appear_box"},
            {I::DailyMission_Get, "zunt_sfx_lobby_mission_get"},
            {I::BoosterRocket, "zunt_sfx_ingame_booster_rocket"},
            {I::CrackerRemoveLast, "zunt_sfx_ingame_cracker_remove_last"},
            {I::EpisodeObjectSelect, "Qel_lobby_deco_choose"},
            {I::EpisodeObjectInstall, "Qel_lobby_deco_install"},
            {I::EpisodeObjectNotEnoughtCoin, "Qel_lobby_deco_not_enough_coin"},
            {I::EpisodeOpenDialog, "Qel_lobby_dialog"},
            // In the order of the dialog rows' voice names: ah, really, yep, ok, wow, oups, ready.
            {I::DialogManSFX1, "Qel_lobby_dialog_man_1_ah"},
            {I::DialogManSFX2, "Qel_lobby_dialog_man_2_really"},
            {I::DialogManSFX3, "Qel_lobby_dialog_man_3_yep"},
            {I::DialogManSFX4, "Qel_lobby_dialog_man_4_ok"},
            {I::DialogManSFX5, "Qel_lobby_dialog_man_5_wow"},
            {I::DialogManSFX6, "Qel_lobby_dialog_man_6_oups"},
            {I::DialogManSFX7, "Qel_lobby_dialog_man_7_ready"},
            {I::DialogWomanSFX1, "Qel_lobby_dialog_woman_1_ah"},
            {I::DialogWomanSFX2, "Qel_lobby_dialog_woman_2_really"},
            {I::DialogWomanSFX3, "Qel_lobby_dialog_woman_3_yep"},
            {I::DialogWomanSFX4, "Qel_lobby_dialog_woman_4_ok"},
            {I::DialogWomanSFX5, "Qel_lobby_dialog_woman_5_wow"},
            {I::DialogWomanSFX6, "Qel_lobby_dialog_woman_6_oups"},
            {I::DialogWomanSFX7, "Qel_lobby_dialog_woman_7_ready"},
            {I::EpisodeEndingBGM, "qel_ingame_bgm_ep_complete"},
            {I::EpisodeEndingInstall, "Qel_lobby_ep_install"},
            {I::PiggyBankJewelTing, "zunt_sfx_lobby_piggybank_jewel"},
            {I::BoardIncomingEffect, "zunt_sfx_ingame_board_incoming"},
            {I::SceneChangeEffectCurtainOpen, "sfx_curtain_open"},
            {I::SceneChangeEffectCurtainClose, "sfx_curtain_close"},
            {I::Zunt_sfx_lobby_build, "zunt_sfx_lobby_build"},
            {I::Zunt_sfx_lobby_task_done, "zunt_sfx_lobby_task_done"},
            {I::Zunt_sfx_lobby_episode_reward, "zunt_sfx_lobby_episode_reward"},
            {I::Zunt_sfx_lobby_episode_reward_2, "zunt_sfx_lobby_episode_reward_2"},
            {I::Gliv_bgm_ingame_finale_end, "gliv_bgm_ingame_finale_end"},
            {I::Zunt_sfx_lobby_new_episode, "zunt_sfx_lobby_new_episode"},
            {I::Zunt_sfx_lobby_new_episode_2, "zunt_sfx_lobby_new_episode_2"},
            {I::Zunt_sfx_ingame_2x2_start, "zunt_sfx_ingame_2x2_start"},
            {I::Zunt_sfx_ingame_2x2_explosion, "zunt_sfx_ingame_2x2_explosion"},
            {I::Zunt_sfx_ingame_obj_bag, "zunt_sfx_ingame_obj_bag"},
        };
        std::map<std::int32_t, std::string> m;
        // Keys are the plain numbers of the enum, so Combo_1 is stored under 0. If an index were
        // listed twice, emplace would keep the first clip and ignore the second without any error.
        // Several indices may name the same clip, since only keys have to be unique.
        for (const auto& [index, clip] : entries) m.emplace(static_cast<std::int32_t>(index), clip);
        return m;
    }();
    return table;
}

std::string SoundSFX::ClipName(SFXIndex index) {
    const std::string* clip = Find(index);
    // Returns a copy, with an empty string standing for "no clip". The play helpers use Find
    // instead, which keeps the two cases apart without copying.
    return clip ? *clip : std::string();
}

const std::vector<SoundSFX::CapGroup>& SoundSFX::CapGroups() {
    // A popup opening fires its three open sounds within a fraction of a second; popups opened back to back
    // and the one-a-second install sounds of the episode replay must not pile up.
    static const std::vector<CapGroup> groups = {
        {"popup_open",
         2,
         {SFXIndex::PopupOpenEffectHigh, SFXIndex::PopupOpenEffectMid, SFXIndex::PopupOpenEffectLow}},
        {"episode_install", 2, {SFXIndex::EpisodeEndingInstall}},
    };
    return groups;
}

// Groups are set before capped plays rely on them, because PlayCap asks the player for a clip's
// group when it gets no id. The first group must have at least one member, and that member needs a
// clip, or the marker below can't tell whether the player has been configured.
void SoundSFX::Configure(engine::ISoundPlayer& player) {
    const auto& groups = CapGroups();
    // A player keeps what it was told; the first group's first clip says whether this one was.
    const std::string marker = ClipName(groups.front().members.front());
    // The marker is the clip of PopupOpenEffectHigh. Once the player reports "popup_open" for it,
    // the whole setup is skipped, which keeps the call on every play cheap. A fresh player doesn't
    // report that group yet and gets the full setup.
    if (player.GroupOf(marker) == groups.front().name) return;
    for (const CapGroup& g : groups) {
        // The player knows groups by clip name and not by index. Indices that share a clip, as the
        // goal-target jingles do, would therefore also share its group. Each member needs a table
        // entry, as ClipName would otherwise pass an empty name here.
        for (SFXIndex index : g.members) player.SetClipGroup(ClipName(index), g.name);
        player.SetCap(g.name, g.maxPlaying);
    }
}

engine::SoundHandle SoundSFX::Play(SFXIndex index, bool loop, float delay, EndCallback endCallBack) {
    const std::string* clip = Find(index);
    // Without a clip the end callback is dropped uncalled, so logic that must go on in any case
    // can't depend on it alone.
    if (!clip) return {};
    // The string argument selects the overload that plays by name, so the player lookup and its
    // null check stay in one place.
    return Play(*clip, loop, delay, std::move(endCallBack));
}

engine::SoundHandle SoundSFX::Play(const std::string& clipName, bool loop, float delay,
                                   EndCallback endCallBack) {
    engine::ISoundPlayer* player = Player();
    if (!player) return {};
    return player->PlayEffect(clipName, loop, delay, std::move(endCallBack));
}

engine::SoundHandle SoundSFX::PlayPitch(SFXIndex index, bool loop, float delay, float pitch,
                                        EndCallback endCallBack) {
    const std::string* clip = Find(index);
    // The player is fetched only when there is a clip, so the single null test below covers both a
    // missing clip and a missing player.
    engine::ISoundPlayer* player = clip ? Player() : nullptr;
    if (!player) return {};
    // Pitch comes after another parameter of PlayEffect, so that one has to be written out here as
    // 1.
    return player->PlayEffect(*clip, loop, delay, std::move(endCallBack), 1, pitch);
}

engine::SoundHandle SoundSFX::PlayCap(SFXIndex index, const std::string& cappedId) {
    const std::string* clip = Find(index);
    engine::ISoundPlayer* player = clip ? Player() : nullptr;
    if (!player) return {};
    // Asking for the group works because Player() has already configured it. With an empty id,
    // PopupOpenEffectLow resolves to "popup_open", whose cap is 2, so it is refused while the High
    // and Mid sounds are both still playing. A given id replaces the clip's own group, and
    // Configure sets caps only for the names listed in CapGroups.
    return player->PlayCapped(*clip, cappedId.empty() ? player->GroupOf(*clip) : cappedId);
}

void SoundSFX::PlayCapDelay(engine::Component& mono, float delay, SFXIndex index, std::string cappedId) {
    // Nothing is checked at this point: an index without a clip still starts the routine, waits
    // out the delay and then ends silently in PlayCap. Running it on the component ties the
    // pending sound to that component's life.
    mono.StartRoutine(PlayCapLater(delay, index, std::move(cappedId)));
}

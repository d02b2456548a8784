/*
 * Builds the sound effect enumeration and a compile-time table of its names from one macro list,
 * so the two can't drift apart. The list macro takes another macro and applies it to each name and
 * value pair: the enum expands it into enumerators, the name table into array writes. A
 * compile-time check then demands that no slot of the table stayed empty, which ties the list to
 * the separately written count. The lookup at the end reads the finished table with a range check.
 * Adding a sound means adding a row with the next free number and raising the count in the same
 * change.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// Every sound effect of the game, by value. The values are stable: tables and dialog rows refer to them.
// 126 and 127 are kept free so the values after them stay where they are.
#define VREN_SFX_INDEX_VALUES(X)            \
    X(Combo_1, 0)                           \
    X(Combo_2, 1)                           \
    X(Combo_3, 2)                           \
    X(Combo_4, 3)                           \
    X(Combo_5, 4)                           \
    X(Combo_6, 5)                           \
    X(Combo_7, 6)                           \
    X(Combo_8, 7)                           \
    X(Combo_9, 8)                           \
    X(Combo_10, 9)                          \
    X(Shuffle, 10)                          \
    X(TextDepth, 11)                        \
    X(SlidePopupShow, 12)                   \
    X(SlidePopupHide, 13)                   \
    X(ZoomPopupShow, 14)                    \
    X(ZoomPopupHide, 15)                    \
    X(GameClearPopupStar1, 16)              \
    X(GameClearPopupStar2, 17)              \
    X(GameClearPopupStar3, 18)              \
    X(GameClearPopupScoreCountEnd, 19)      \
    X(GameClearPopupScoreCountLoop, 20)     \
    X(GameBoardRotate, 21)                  \
    X(GameBoardMove, 22)                    \
    X(BlockRemove, 23)                      \
    X(BlockDrop, 24)                        \
    X(BlockMismatch, 25)                    \
    X(MaroventFireworks, 26)                \
    X(GameFailPopup, 27)                    \
    X(GameItemButtonClickHammer, 28)        \
    X(GameItemButtonClickCrane, 29)         \
    X(GameItemButtonClickCandyBomb, 30)     \
    X(GameItemUseHammer, 31)                \
    X(GameItemUseCandyBomb, 32)             \
    X(GameItemUseCraneCatchBlock, 33)       \
    X(GameItemUseCraneMoveLoop, 34)         \
    X(GameItemUseCraneDropBlock, 35)        \
    X(RescueBlockRemove, 36)                \
    X(GingerManRemove, 37)                  \
    X(JamThrowing, 38)                      \
    X(JamDrop, 39)                          \
    X(Fusion, 40)                           \
    X(HVBombRemoveRand1of2, 41)             \
    X(HVBombRemoveRand2of2, 42)             \
    X(RainbowBombDamagedBlock, 43)          \
    X(RainbowBombThrowEffect, 44)           \
    X(RainbowBombEnd, 45)                   \
    X(RainbowBombLoop, 46)                  \
    X(RainbowBombStart, 47)                 \
    X(CandyBombStart, 48)                   \
    X(CandyBombRemove, 49)                  \
    X(CandyBombRollingLoop, 50)             \
    X(CandyBombCandyBombMixRollingEnd, 51)  \
    X(CandyBombCandyBombMixRollingLoop, 52) \
    X(SimpleBombRemove, 53)                 \
    X(SimpleSimpleBombMix, 54)              \
    X(HVBombSimpleBombMix, 55)              \
    X(HVBombMix, 56)                        \
    X(RainbowRainbowBombMix, 57)            \
    X(ClickBlock, 58)                       \
    X(BlockSwap, 59)                        \
    X(MakeDailyRewardBuffItem, 60)          \
    X(Collect, 61)                          \
    X(CollectFly, 62)                       \
    X(CollectGet, 63)                       \
    X(Zunt_ingame_item_airplane, 64)        \
    X(Zunt_ingame_item_scissors, 65)        \
    X(Zunt_ingame_obj_diary, 66)            \
    X(Zunt_ingame_obj_slate, 67)            \
    X(Zunt_ingame_obj_mic, 68)              \
    X(ChocolateJailRemove, 69)              \
    X(CrackerRemove, 70)                    \
    X(CrowMove, 71)                         \
    X(CrowBoomBlock, 72)                    \
    X(CrowFly, 73)                          \
    X(CrowFlyShort, 74)                     \
    X(CrowHit, 75)                          \
    X(JellyMake, 76)                        \
    X(ChameleonChangeColor, 77)             \
    X(PastryBagAction, 78)                  \
    X(PastryBagChocolateJailCreate, 79)     \
    X(PastryBagStun, 80)                    \
    X(RibbonCut, 81)                        \
    X(RibbonEnd, 82)                        \
    X(RibbonRoll, 83)                       \
    X(ClothButtonBreak, 84)                 \
    X(ClothButtonBreakFinal, 85)            \
    X(YarnBreak, 86)                        \
    X(DigBlock, 87)                         \
    X(DigLastBlock, 88)                     \
    X(Dig5Move, 89)                         \
    X(DigLine, 90)                          \
    X(GreenSlimeParentHit, 91)              \
    X(GreenSlimeMake, 92)                   \
    X(GreenSlimeRemove, 93)                 \
    X(GreenSlimeParentStun, 94)             \
    X(GreenSlimeParentBreed, 95)            \
    X(PocketballGoalIn, 96)                 \
    X(PocketballReachedTarget, 97)          \
    X(MaroventStart, 98)                    \
    X(GameClearBGM, 99)                     \
    X(GameClearCoinEnd, 100)                \
    X(BlueprintPaper, 101)                  \
    X(GameStartGoalTargetNormal, 102)       \
    X(GameStartGoalTargetKorvane, 103)      \
    X(GameStartGoalTargetBringDown, 104)    \
    X(GameStartGoalTargetGingerman, 105)    \
    X(GameStartGoalTargetVS, 106)           \
    X(GameStartGoalTargetBonus, 107)        \
    X(GameStartGoalTargetJelly, 108)        \
    X(GameStartGoalTargetDigging, 109)      \
    X(HardLevelEnd, 110)                    \
    X(ButtonClick, 111)                     \
    X(PopupShowAfterClick, 112)             \
    X(PopupHideAfterClick, 113)             \
    X(NewLevelOpen, 114)                    \
    X(HardLevelPopupOpen, 115)              \
    X(BonusLevelOpen, 116)                  \
    X(SpecificLevelArrive, 117)             \
    X(GetCoinStart, 118)                    \
    X(GetCoinEnd, 119)                      \
    X(GetCoin, 120)                         \
    X(GetLifeStart, 121)                    \
    X(GetLifeEnd, 122)                      \
    X(GetLife, 123)                         \
    X(BuyBooster, 124)                      \
    X(IncreaseBooster, 125)                 \
    X(Reserved126, 126)                     \
    X(Reserved127, 127)                     \
    X(PopupOpenEffectHigh, 128)             \
    X(PopupOpenEffectMid, 129)              \
    X(PopupOpenEffectLow, 130)              \
    X(PopupOpenEffectSlide, 131)            \
    X(DailyBonusGet, 132)                   \
    X(DailyBonusOpen, 133)                  \
    X(Scroll, 134)                          \
    X(DecreaseLifeEffect, 135)              \
    X(SpecificLevelBonus, 136)              \
    X(RandomBoxReward, 137)                 \
    X(RandomBoxOpenRestBox, 138)            \
    X(RandomBoxPopupOpen, 139)              \
    X(Zunt_Lobby_Slide, 140)                \
    X(Zunt_Lobby_Purchase, 141)             \
    X(WinningStreak_BoxAppear, 142)         \
    X(WinningStreak_BoxOpen, 143)           \
    X(DailyMission_Reward_one, 144)         \
    X(DailyMission_Reward_Popup, 145)       \
    X(DailyMission_Get, 146)                \
    X(NimbraYawn, 147)                      \
    X(NimbraStartSleep, 148)                \
    X(NimbraWakeUp, 149)                    \
    X(NimbraTutorial_1, 150)                \
    X(NimbraTutorial_2, 151)                \
    X(NimbraAppear, 152)                    \
    X(NimbraExit, 153)                      \
    X(NimbraFail, 154)                      \
    X(NimbraHi, 155)                        \
    X(NimbraCry, 156)                       \
    X(NimbraClap, 157)                      \
    X(NimbraRemain5Move, 158)               \
    X(NimbraYes, 159)                       \
    X(WitchYawn, 160)                       \
    X(WitchHahaha, 161)                     \
    X(WitchAttack, 162)                     \
    X(WitchFail, 163)                       \
    X(WitchMove, 164)                       \
    X(WitchDamaged, 165)                    \
    X(SystemDelicious, 166)                 \
    X(SystemYummy, 167)                     \
    X(SystemNimbrasTurn, 168)               \
    X(SystemWitchsTurn, 169)                \
    X(WaterSeed, 170)                       \
    X(ExplosionTree, 171)                   \
    X(DropSeed, 172)                        \
    X(GrowTree, 173)                        \
    X(GrowTreeFinal, 174)                   \
    X(DigGround, 175)                       \
    X(GetCandyLoop, 176)                    \
    X(GetCandyEnd, 177)                     \
    X(MakeCandy, 178)                       \
    X(CandyArrow, 179)                      \
    X(NeedMoreStar, 180)                    \
    X(Alien, 181)                           \
    X(Alien_2, 182)                         \
    X(FortuneCookie, 183)                   \
    X(OpenChainLetter, 184)                 \
    X(OCCFinalPopupGingle, 185)             \
    X(GetToken, 186)                        \
    X(OCCLevelClearEffect, 187)             \
    X(OCCLevelFailEffect, 188)              \
    X(LeagueUp, 189)                        \
    X(LeagueDown, 190)                      \
    X(CookieFly, 191)                       \
    X(CookieGet, 192)                       \
    X(BoosterRocket, 193)                   \
    X(CrackerRemoveLast, 194)               \
    X(EpisodeObjectSelect, 195)             \
    X(EpisodeObjectInstall, 196)            \
    X(EpisodeObjectNotEnoughtCoin, 197)     \
    X(EpisodeOpenDialog, 198)               \
    X(DialogManSFX1, 199)                   \
    X(DialogManSFX2, 200)                   \
    X(DialogManSFX3, 201)                   \
    X(DialogManSFX4, 202)                   \
    X(DialogManSFX5, 203)                   \
    X(DialogManSFX6, 204)                   \
    X(DialogManSFX7, 205)                   \
    X(DialogWomanSFX1, 206)                 \
    X(DialogWomanSFX2, 207)                 \
    X(DialogWomanSFX3, 208)                 \
    X(DialogWomanSFX4, 209)                 \
    X(DialogWomanSFX5, 210)                 \
    X(DialogWomanSFX6, 211)                 \
    X(DialogWomanSFX7, 212)                 \
    X(EpisodeEndingBGM, 213)                \
    X(EpisodeEndingInstall, 214)            \
    X(PiggyBankJewelTing, 215)              \
    X(BoardIncomingEffect, 216)             \
    X(SceneChangeEffectCurtainOpen, 217)    \
    X(SceneChangeEffectCurtainClose, 218)   \
    X(Zunt_sfx_lobby_build, 219)            \
    X(Zunt_sfx_lobby_task_done, 220)        \
    X(Zunt_sfx_lobby_episode_reward, 221)   \
    X(Zunt_sfx_lobby_episode_reward_2, 222) \
    X(Gliv_bgm_ingame_finale_end, 223)      \
    X(Zunt_sfx_lobby_new_episode, 224)      \
    X(Zunt_sfx_lobby_new_episode_2, 225)    \
    X(Zunt_sfx_ingame_2x2_start, 226)       \
    X(Zunt_sfx_ingame_2x2_explosion, 227)   \
    X(Zunt_sfx_ingame_obj_bag, 228)

// The fixed underlying type lets any 32-bit number read from a table or dialog row be cast to
// SFXIndex with defined behaviour, even one that has no enumerator. Such a cast checks nothing, so
// code that uses the number as an array position has to test its range first, as SFXIndexName
// does.
enum class SFXIndex : std::int32_t {
// Turns a row such as X(Shuffle, 10) into "Shuffle = 10,". The comma that this leaves after the
// last row is allowed in an enum.
#define VREN_SFX_INDEX_ENUM(name, value) name = value,
    // Each enumerator gets its number from its row and not from its position, so moving rows
    // around in the list changes no value. Changing a number does change what stored data refers
    // to.
    VREN_SFX_INDEX_VALUES(VREN_SFX_INDEX_ENUM)
#undef VREN_SFX_INDEX_ENUM
};

// One more than the highest value, because the values start at 0 and run without gaps up to 228.
// It is written by hand and must move together with the list: a row numbered 229 with the count
// still at 229 writes past the array, which is an error in a constant expression, and a count of
// 230 without a new row leaves slot 229 empty and fails the check below.
inline constexpr int kSFXIndexCount = 229;

namespace sfx_detail {
// The lambda runs during compilation, so the table costs no start-up work and can be read by
// static initialisers in other source files without an ordering problem. Being inline, it is one
// shared object however many files include this header. The views point at string literals, which
// live as long as the program, so a name may be kept without copying it.
inline constexpr auto kSFXIndexNames = [] {
    // All slots start as empty views. That emptiness is the mark by which the check below
    // recognises a value that no row has filled, so the braces matter beyond being needed for
    // compile-time evaluation.
    std::array<std::string_view, kSFXIndexCount> names{};
// The # operator makes a string of the name exactly as the row spells it, so X(Combo_1, 0) becomes
// names[0] = "Combo_1". The value is the array position, which is why negative values can't be
// used in the list. If two rows had the same value, the later one's name would stay in the slot.
#define VREN_SFX_INDEX_NAME(name, value) names[value] = #name;
    // Expands to one assignment per row; the semicolon comes from the macro, so none follows here.
    VREN_SFX_INDEX_VALUES(VREN_SFX_INDEX_NAME)
#undef VREN_SFX_INDEX_NAME
    return names;
}();
}  // namespace sfx_detail

// Stops the build when the numbering has a hole. Removing the row for 126, for example, would
// leave names[126] empty and fail here, so a retired sound needs a placeholder row like
// Reserved126 and not a deletion. The check looks at names only: a sound may pass it and still
// have no clip in the sound table.
static_assert(
    [] {
        // Visits every slot up to the count, so an unused number at the end is found as well as a
        // gap in the middle.
        for (std::string_view n : sfx_detail::kSFXIndexNames)
            if (n.empty()) return false;
        return true;
    }(),
    "every value from 0 to kSFXIndexCount - 1 has a name");

// The value's name as written above; empty for a number outside the enumeration.
inline constexpr std::string_view SFXIndexName(SFXIndex index) {
    // Works on the signed number so that a negative input is still seen as negative in the test
    // below; converted to an unsigned type first, -1 would turn into a huge position.
    const auto i = static_cast<std::int32_t>(index);
    // The range test comes before the array access and the cast to an unsigned position. For
    // example, 10 gives "Shuffle", 126 gives "Reserved126", and both -1 and 229 give an empty
    // view. An empty result therefore means a number outside the range, since each number inside
    // it is known to have a name.
    return i >= 0 && i < kSFXIndexCount ? sfx_detail::kSFXIndexNames[static_cast<std::size_t>(i)]
                                        : std::string_view();
}

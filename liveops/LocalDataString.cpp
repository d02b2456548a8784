/*
 * Turns a StringIndex into its preference key by position in one constant table.
 */
#include "liveops/LocalDataString.h"

#include <array>

namespace {

// Entries follow the order of StringIndex: LastResetQuestCountTime is 26, the last of 27. A key
// inserted in one place only shifts the later lookups.
constexpr std::array<const char*, 27> kKeys = {
    "OCC_TokenCount",
    "OCC_EnterDungeon",
    "OCC_LastDungeonOpenTime",
    "OCC_ID",
    "OCC_DidAnyBoosterUse",
    "OCC_DidUseRetryChance",
    "OCC_IsClearOneCoinChallenge",
    "OCC_IsOpeningDungeon",
    "OCC_CurrentLevel",
    "OCC_DungeonOpenCount",
    "OCC_FirstGetTokenTime",
    "OCC_TokenCountSwitch",
    "OCC_LevelCountForTokenTime",
    "OCC_DungeonLevelFailCount",
    "OCC_DungeonLevelPlayCount",
    "OCC_ClearCountPerDungeonLevel",
    "OCC_FailCountPerDungeonLevel",
    "OCC_MidRewardCountInDungeon",
    "OCC_MidRewardCountInEvent",
    "OCC_MidRewardFailedCount",
    "AbnormalTermination",
    "IsDecreasingLife",
    "IsResetOneCoinChallenge",
    "LastPlayedGid",
    "LastQuestResetTime",
    "HowManyTimesInAWeekResetQuest",
    "LastResetQuestCountTime",
};

}  // namespace

std::string LocalDataString::GetString(StringIndex index) {
    const int i = static_cast<int>(index);
    // A cast integer can hold a value without an enumerator, so both ends are checked before
    // indexing.
    if (i < 0 || i >= static_cast<int>(kKeys.size())) return "";
    return kKeys[static_cast<std::size_t>(i)];
}

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/SceneTypes.h"
#include "core/ServerItemIndex.h"
#include "engine/Analytics.h"
#include "engine/DateTime.h"
#include "liveops/AppEventCommonParam.h"
#include "liveops/AppEventManager.h"

// What every event sender shares: the common parameters with their values of the moment, the texts
// analytics wants for game values, and the calendar tests built on the local clock.
class AppEventCommonParameters {
public:
    using ParamType = AppEventCommonParam::ParamType;
    using ParamTypeIncGID = AppEventCommonParam::ParamTypeIncGID;

    // Set by an attribution service; nothing assigns them here.
    inline static std::string adNetworkName;
    inline static std::string adCampaignName;

    // SetParam for each of paramList in order, then SetParamIncGID for each of paramGidList.
    static void SetCommonParamList(engine::AnalyticsParams& dicParam, const std::vector<ParamType>& paramList,
                                   const std::vector<ParamTypeIncGID>& paramGidList = {}, int gid = 0);
    // Sets one parameter to its value now; kinds without a value add nothing.
    static void SetParam(engine::AnalyticsParams& dicParam, ParamType paramType);
    static void SetParamIncGID(engine::AnalyticsParams& dicParam, ParamTypeIncGID paramType, int gid);

    // Whether the moment lies on an earlier local calendar date than now; a moment at or after now never
    // does.
    static bool IsDifferentDay(const engine::DateTime& oldDateTime);
    // Whole days from the saved date text to now; -1 when the text is not a date.
    static int GetDurationDays(const std::string& oldUnixTimeStamp);
    // Whole days from the moment to now (local).
    static int GetNewDurationDays(const engine::DateTime& oldUnixTimeStamp);
    // Calendar days from the moment's local date to today's; 0 for a moment today or later.
    static int GetDurationLocalDays(const engine::DateTime& oldDateTime);
    // The same rule for Unix seconds against the UTC now and UTC dates.
    static int GetDurationDays(int oldUnixTimeStamp);

    static std::string GetPlatformName();
    static std::string GetCoinCategroyString(AppEventManager::CoinCategory byWhere);
    static std::string GetWhereSceneType(SceneType sceneType);
    static std::string GetServerItemRewardType(ServerItemIndex itemIndex, bool forStepSpin);
    static std::string GerServerItemNameForAppEvent(ServerItemIndex itemIndex);
    // The item's name, " +" and the count; buffTime is not used.
    static std::string GetServerItemRewardTypeSpecific(ServerItemIndex itemIndex, int rewardCount,
                                                       int buffTime = 0);
    static std::string GetServerItemRewardTypeSpecificV2(ServerItemIndex itemIndex, int rewardCount);
    static std::string GetServerItemIndexName(ServerItemIndex itemIndex);
    static std::string GetYesOrNo(bool value) { return value ? "YES" : "NO"; }

    // The clock readings analytics uses: the world's clock, the system clock when no world runs.
    static engine::DateTime LocalNow();
    static engine::DateTime UtcNow();

    // The highest playable level: the current level, one past it once the last level is reached.
    static int HighestPlayableLevel();
    // The stored session end as a local moment; none when empty or not a date.
    static std::optional<engine::DateTime> LastSessionEnd();
};

/*
 * Reads the daily mission's options and answers lookups for its missions and rewards. Parse stores
 * the options, computes the window from them and rebuilds the reward map from the shared data
 * table. Reward lookups use that map, while mission rows are searched in the table at each call.
 */
#include "liveops/ServerDailyMission.h"

#include "core/ServerDataTable.h"
#include "liveops/EventRewardText.h"

void ServerDailyMission::Parse(const Options& options) {
    SetOptionValue(options, "DAILY_MISSION_ONOFF", DailyMissionTimeOnOff);
    SetOptionValue(options, "DAILY_MISSION_FIRST_LEVEL", DailyMissionStartLevel);
    SetOptionValue(options, "DAILY_MISSION_PROGRESS_TIME", DailyMissionProgressTime);
    SetOptionValue(options, "DAILY_MISSION_COOL_TIME", DailyMissionProgressCoolTime);
    SetOptionValue(options, "DAILY_MISSION_TYPE", DailyMissionType);
    SetOptionValue(options, "DAILY_MISSION_STARTDATETIME", DailyMissionStartDateTime);
    // The times come after the options because GetCycle passes those fields to the base class;
    // computed earlier, they would rest on the previous values.
    SetStartTime();
    SetEndTime();
    SetReward();
}

void ServerDailyMission::SetReward() {
    // Cleared before the table check, so a missing table leaves no rewards rather than old ones.
    listRewards.clear();
    ServerDataTable* table = ServerDataTable::InstanceIfAny();
    if (!table) return;
    for (const PacketDataGameMission& row : table->m_listgameMission) {
        std::vector<Reward> rewards;
        for (auto [id, count] : ParseEventRewardText(row.reward, ','))
            rewards.push_back({static_cast<ServerItemIndex>(id), count});
        // A second row with the same id is skipped: the first one wins.
        listRewards.emplace(row.id, std::move(rewards));
    }
}

std::vector<ServerDailyMission::Reward> ServerDailyMission::GetMissionRewardsOrNull(int id) const {
    auto it = listRewards.find(id);
    return it == listRewards.end() ? std::vector<Reward>{} : it->second;
}

// The result points into the table's own list, so it must not be kept across a change of that
// list.
const PacketDataGameMission* ServerDailyMission::GetGameMissionByIdOrNull(int step, int type) const {
    ServerDataTable* table = ServerDataTable::InstanceIfAny();
    if (!table) return nullptr;
    for (const PacketDataGameMission& row : table->m_listgameMission)
        if (row.step == step && row.event_type == type) return &row;
    return nullptr;
}

// The step is looked up as given, not advanced here. With steps 1 to 5 for a type, asking for 6
// gives step 1.
const PacketDataGameMission* ServerDailyMission::GetNextMission(int step, int type) const {
    if (const PacketDataGameMission* row = GetGameMissionByIdOrNull(step, type)) return row;
    return GetGameMissionByIdOrNull(1, type);
}

/*
 * Reads the party time options and serves the move decrease and rewards of a streak step. Parse
 * fills the fields first, then computes the window and rebuilds the reward map, which the lookups
 * read until the next Parse.
 */
#include "liveops/ServerDataPartyTime.h"

#include "core/ServerDataTable.h"
#include "liveops/EventRewardText.h"

void ServerDataPartyTime::Parse(const Options& options) {
    SetOptionValue(options, "WINNING_STREAK_ONOFF", PartyTimeOnOff);
    SetOptionValue(options, "WINNING_STREAK_FIRST_LEVEL", PartyTimeStartLevel);
    SetOptionValue(options, "WINNING_STREAK_PROGRESS_TIME", PartyTimeProgressTime);
    SetOptionValue(options, "WINNING_STREAK_COOL_TIME", PartyTimeProgressCoolTime);
    SetOptionValue(options, "PARTY_TIME_MOVE_DECREASE_COUNT", PartyTimeMoveDecreaseCount);
    SetOptionValue(options, "WINNING_STREAK_STARTDATETIME", PartyTimeStartDateTime);
    SetOptionValue(options, "WINNING_STREAK_MOVECOUNT_1", WINNING_STREAK_MOVECOUNT_1);
    SetOptionValue(options, "WINNING_STREAK_MOVECOUNT_2", WINNING_STREAK_MOVECOUNT_2);
    SetOptionValue(options, "WINNING_STREAK_MOVECOUNT_3", WINNING_STREAK_MOVECOUNT_3);
    SetStartTime();
    SetEndTime();
    SetReward();
}

void ServerDataPartyTime::SetReward() {
    // Without a table the map stays empty. Rewards are split at ':' here, and of two rows with the
    // same level the first is kept.
    listRewards.clear();
    ServerDataTable* table = ServerDataTable::InstanceIfAny();
    if (!table) return;
    for (const PacketDataWinningStreak& row : table->m_listWinningStreak) {
        std::vector<Reward> rewards;
        for (auto [id, count] : ParseEventRewardText(row.reward, ':'))
            rewards.push_back({static_cast<ServerItemIndex>(id), count});
        listRewards.emplace(row.level, std::move(rewards));
    }
}

// Steps outside 1 to 3 give no decrease, so callers need no range check.
int ServerDataPartyTime::GetDecreaseMoveCount(int step) const {
    switch (step) {
        case 1:
            return WINNING_STREAK_MOVECOUNT_1;
        case 2:
            return WINNING_STREAK_MOVECOUNT_2;
        case 3:
            return WINNING_STREAK_MOVECOUNT_3;
        default:
            return 0;
    }
}

// Null means no row for the step, whereas an empty list means a row that gave no rewards. The
// pointer refers into listRewards and dies when SetReward clears it on the next Parse.
const std::vector<ServerDataPartyTime::Reward>* ServerDataPartyTime::GetRewardByStepOrNull(int step) const {
    auto it = listRewards.find(step);
    return it == listRewards.end() ? nullptr : &it->second;
}

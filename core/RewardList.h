#pragma once

#include <string_view>
#include <vector>

// One item of a reward list: a ServerItemIndex number and a count.
struct RewardListItem {
    int itemId = 0;
    int count = 0;
    bool operator==(const RewardListItem&) const = default;
};

// The reward-list text: "0" for no reward, else pairs joined by "|", each an item id and a count
// joined by one separator that is fixed per table.
class RewardList {
public:
    static constexpr char kMissionSeparator = ',';        // PacketDataGameMission::reward
    static constexpr char kWinningStreakSeparator = ':';  // PacketDataWinningStreak::reward
    // The fixed episode reward: 10 coins, 2 hearts, 1 level-up item.
    static constexpr const char* kEpisodeReward = "1:10|27:2|30:1";
    static constexpr char kEpisodeRewardSeparator = ':';

    // The pairs in text order; a pair that is not two whole numbers is skipped.
    static std::vector<RewardListItem> Parse(std::string_view text, char separator);
};

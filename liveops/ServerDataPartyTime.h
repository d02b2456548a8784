/*
 * Holds the configured state of the win-streak event and adapts it to the common event interface.
 * The fields keep their defaults until Parse fills them; GetCycle then bundles the window options
 * for the base class, whose cycle functions answer the time questions.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/ServerItemIndex.h"
#include "liveops/AbstractServerData.h"

// Party time, the win-streak event, as the server configures it: its window options, the move
// decrease of each streak step and the rewards of the winning_streak table.
class ServerDataPartyTime : public AbstractServerData {
public:
    struct Reward {
        ServerItemIndex id = ServerItemIndex::None;
        int count = 0;
    };

    bool PartyTimeOnOff = false;
    int PartyTimeStartLevel = 1;
    int PartyTimeProgressTime = 1;
    // Zero has a meaning of its own: IsUnLimit then reports an event without a limit.
    int PartyTimeProgressCoolTime = 1;
    int PartyTimeMoveDecreaseCount = 1;
    std::string PartyTimeStartDateTime = "2020.07.31,00:00:00";
    // Keyed by the row's level, which GetRewardByStepOrNull takes as the step.
    std::map<int, std::vector<Reward>> listRewards;
    int WINNING_STREAK_MOVECOUNT_1 = 0;
    int WINNING_STREAK_MOVECOUNT_2 = 0;
    int WINNING_STREAK_MOVECOUNT_3 = 0;
    static constexpr int MAXACHIEVEMENTGOALCOUNT = 3;
    // A const member removes copy assignment from the class, so a record is refreshed through
    // Parse, not by assigning another one.
    const std::string PrefabsTimeGauge = "PartyTimeGauge";

    EventConstants::eEventKey KEY() const override { return EventConstants::eEventKey::WINNINGSTREAK; }
    bool IsEventTime() const override { return IsEventTimeByCycle(); }
    bool IsUnLimit() const override { return PartyTimeProgressCoolTime == 0; }
    bool IsExistIcon() const override { return true; }
    bool IsSpecialOffer() const override { return false; }
    PopupType NameSpecialPopup() const override { return PopupType::PopupNone; }
    eServerType EventType() const override { return eServerType::WINNGING; }
    std::string Path() const override { return "Event"; }
    std::string IconName() const override { return "IconPartyTime"; }
    void SetStartTime() override { ComputeStartTime(); }
    void SetEndTime() override { ComputeEndTime(); }
    void Parse(const Options& options) override;

    int GetDecreaseMoveCount(int step) const;
    // None when the streak level has no row.
    const std::vector<Reward>* GetRewardByStepOrNull(int step) const;

protected:
    // The values are matched to Cycle by position. The first two are both int, so swapping
    // progress and cool time would still compile.
    Cycle GetCycle() const override {
        return {PartyTimeProgressTime, PartyTimeProgressCoolTime, PartyTimeStartDateTime, PartyTimeStartLevel,
                PartyTimeOnOff};
    }

private:
    void SetReward();
};

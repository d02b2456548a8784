#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/PacketDataTables.h"
#include "core/ServerItemIndex.h"
#include "liveops/AbstractServerData.h"

// The daily mission as the server configures it: its window options, the mission type of the chain and
// the rewards of every mission of the game_mission table.
class ServerDailyMission : public AbstractServerData {
public:
    struct Reward {
        ServerItemIndex id = ServerItemIndex::None;
        int count = 0;
    };

    bool DailyMissionTimeOnOff = false;
    int DailyMissionStartLevel = 100;
    int DailyMissionProgressTime = 1;
    int DailyMissionProgressCoolTime = 1;
    int DailyMissionType = 0;
    std::string DailyMissionStartDateTime = "2020.07.31,00:00:00";
    std::map<int, std::vector<Reward>> listRewards;
    const std::string PrefabsTimeGauge = "PartyTimeGauge";

    EventConstants::eEventKey KEY() const override { return EventConstants::eEventKey::DAILYMISSION; }
    bool IsEventTime() const override { return IsEventTimeByCycle(); }
    bool IsUnLimit() const override { return DailyMissionProgressCoolTime == 0; }
    bool IsExistIcon() const override { return false; }
    bool IsSpecialOffer() const override { return false; }
    PopupType NameSpecialPopup() const override { return PopupType::PopupNone; }
    eServerType EventType() const override { return eServerType::DAILY; }
    int CoolHours() const override { return DailyMissionProgressCoolTime; }
    bool IsEventSleepTime() const override { return IsEventSleepTimeByCycle(); }
    void SetStartTime() override { ComputeStartTime(); }
    void SetEndTime() override { ComputeEndTime(); }
    void Parse(const Options& options) override;

    int GetDailyMissionType() const { return DailyMissionType; }
    // Never none: a mission without rewards gives an empty list.
    std::vector<Reward> GetMissionRewardsOrNull(int id) const;
    // The row of that step and type, else step 1 of the type (the chain wraps); none when the type has
    // neither.
    const PacketDataGameMission* GetNextMission(int step, int type) const;
    const PacketDataGameMission* GetGameMissionByIdOrNull(int step, int type) const;

protected:
    Cycle GetCycle() const override {
        return {DailyMissionProgressTime, DailyMissionProgressCoolTime, DailyMissionStartDateTime,
                DailyMissionStartLevel, DailyMissionTimeOnOff};
    }

private:
    void SetReward();
};

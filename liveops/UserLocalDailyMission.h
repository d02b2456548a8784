#pragma once

#include <string>

#include "engine/DateTime.h"
#include "liveops/UserLocalTimedEvent.h"

// The player's daily mission: the step of the mission chain, its type, the counts gathered, and the
// window it was last given. Saved as one text under "dailyMission".
class UserLocalDailyMission : public UserLocalTimedEvent {
public:
    static constexpr const char* LOCALDATA_DAILYMISSION = "dailyMission";

    int EventType = 0;
    int CollectCount = 0;
    int TempCollectCount = 0;
    bool IsStartEventOn = false;
    bool isRefresh = false;
    // The window end read back from the save, or the first end given to the record.
    std::string localSaveEndTime;

    UserLocalDailyMission();

    EventConstants::eEventKey KEY() const override { return EventConstants::eEventKey::DAILYMISSION; }
    PopupType AlertPoupType() const override { return PopupType::PopupDailyMission; }
    void Load() override;
    void Clear() override;
    std::string GetRemainTimeToString() const override;
    std::string GetRemainTimeSleepToString() const override;
    void SetEventOn(bool value) override;
    void Tick() override;
    void SetEndTime(const engine::DateTime& value, int hours) override;

    void SetEventType(int type);
    void SetTempCollectCount(int n);
    void SetCollectCount(int n);
    void SetIsLevelQuit(int value, bool isForce);
    void SetSaveEndTime(const std::string& text);
    // Credits the pending count to the mission, up to `max`; the rest stays pending.
    void UpdateCollectCount(int max);
    void SetIsStartEventOn(bool flag) { IsStartEventOn = flag; }
    bool IsFirstMission() const { return AchievementGoalCount == 1 && CollectCount == 0; }

    std::string SaveText() const override;

protected:
    const char* SaveKey() const override { return LOCALDATA_DAILYMISSION; }

private:
    void SetDefaults();
};

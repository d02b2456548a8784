#pragma once

#include <string>

#include "engine/DateTime.h"
#include "liveops/AbstractUserEventLocalData.h"
#include "liveops/ITimeData.h"

// The player's daily mission: the step of the mission chain, its type, the counts gathered, and the
// window it was last given. Saved as one text under "dailyMission".
class UserLocalDailyMission : public AbstractUserEventLocalData, public ITimeData {
public:
    static constexpr const char* LOCALDATA_DAILYMISSION = "dailyMission";

    engine::DateTime ViewAlertTime;
    int AchievementGoalCount = 1;
    bool IsLastClear = false;
    int EventType = 0;
    int CollectCount = 0;
    int TempCollectCount = 0;
    bool IsStartEventOn = false;
    int IsLevelQuit = 0;
    bool isRefresh = false;
    // The window end read back from the save, or the first end given to the record.
    std::string localSaveEndTime;

    UserLocalDailyMission();

    EventConstants::eEventKey KEY() const override { return EventConstants::eEventKey::DAILYMISSION; }
    PopupType AlertPoupType() const override { return PopupType::PopupDailyMission; }
    bool IsViewAlert() const override { return isViewAlert_; }
    void SetIsViewAlert(bool value) override { isViewAlert_ = value; }
    void Load() override;
    void Clear() override;
    std::string GetRemainTimeToString() const override;
    std::string GetRemainTimeSleepToString() const override;
    void SetEventOn(bool value) override;

    engine::DateTime StartTime() const override { return startTime_; }
    engine::DateTime EndTime() const override { return endTime_; }
    engine::DateTime NextStartTime() const override { return nextStartTime_; }
    double NextEventRemainTime() const override { return nextEventRemainTime_; }
    double RemainTime() const override { return remainTime_; }
    bool IsReadyTimeTick() const override { return isReadyTimeTick_; }
    void Tick() override;
    void SetStartTime(const engine::DateTime& value) override { startTime_ = value; }
    void SetEndTime(const engine::DateTime& value, int hours) override;
    void SetReady(bool value) override { isReadyTimeTick_ = value; }

    void SetEventType(int type);
    void SetTempCollectCount(int n);
    void SetAchievementGoalCount(int n);
    void SetCollectCount(int n);
    void SetIsLevelQuit(int value, bool isForce);
    void SetSaveEndTime(const std::string& text);
    void SetViewAlertTime(const engine::DateTime& time);
    // The alert is due again one whole day after it was seen.
    void SetIsViewAlertTime(const engine::DateTime& now);
    // Credits the pending count to the mission, up to `max`; the rest stays pending.
    void UpdateCollectCount(int max);
    void SetIsStartEventOn(bool flag) { IsStartEventOn = flag; }
    void SetIsLastSuccess(bool flag) { IsLastClear = flag; }
    bool IsFirstMission() const { return AchievementGoalCount == 1 && CollectCount == 0; }

    std::string SaveText() const;

private:
    void Save();
    void SetDefaults();

    bool isViewAlert_ = false;
    engine::DateTime startTime_;
    engine::DateTime endTime_;
    engine::DateTime nextStartTime_;
    double remainTime_ = 0;
    double nextEventRemainTime_ = 0;
    bool isReadyTimeTick_ = false;
};

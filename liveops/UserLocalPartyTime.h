#pragma once

#include <string>

#include "engine/DateTime.h"
#include "liveops/AbstractUserEventLocalData.h"
#include "liveops/ITimeData.h"

// The player's party time (the win streak): the streak step and the window it was last given. Saved
// as one text under "partyTime".
class UserLocalPartyTime : public AbstractUserEventLocalData, public ITimeData {
public:
    static constexpr const char* LOCALDATA_PARTYTIME = "partyTime";

    engine::DateTime ViewAlertTime;
    int AchievementGoalCount = 1;
    bool IsLastClear = false;
    int IsLevelQuit = 0;

    UserLocalPartyTime();

    EventConstants::eEventKey KEY() const override { return EventConstants::eEventKey::WINNINGSTREAK; }
    PopupType AlertPoupType() const override { return PopupType::PopupWinningStreakInfo; }
    bool IsViewAlert() const override { return isViewAlert_; }
    void SetIsViewAlert(bool value) override { isViewAlert_ = value; }
    void Load() override;
    void Clear() override;
    std::string GetRemainTimeToString() const override;

    engine::DateTime StartTime() const override { return startTime_; }
    engine::DateTime EndTime() const override { return endTime_; }
    engine::DateTime NextStartTime() const override { return nextStartTime_; }
    double NextEventRemainTime() const override { return 0; }
    double RemainTime() const override { return remainTime_; }
    bool IsReadyTimeTick() const override { return isReadyTimeTick_; }
    void Tick() override;
    void SetStartTime(const engine::DateTime& value) override { startTime_ = value; }
    void SetEndTime(const engine::DateTime& value, int hours) override;
    void SetReady(bool value) override { isReadyTimeTick_ = value; }

    void SetAchievementGoalCount(int n);
    void SetIsLevelQuit(int value, bool isForce);
    void SetViewAlertTime(const engine::DateTime& time);
    void SetIsViewAlertTime(const engine::DateTime& now);
    void SetIsLastSuccess(bool flag) { IsLastClear = flag; }

    std::string SaveText() const;

private:
    void Save();
    void SetDefaults();

    bool isViewAlert_ = false;
    engine::DateTime startTime_;
    engine::DateTime endTime_;
    engine::DateTime nextStartTime_;
    double remainTime_ = 0;
    bool isReadyTimeTick_ = false;
};

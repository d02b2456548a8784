#pragma once

#include <string>

#include "engine/DateTime.h"
#include "liveops/AbstractUserEventLocalData.h"
#include "liveops/ITimeData.h"

// What the player's records of the timed events share: the window the record was last given and the
// time left in it, the once-a-day alert, the step of the event's chain and the quit flag. Each record
// is saved as one text under its own key; the records say what goes into the text.
class UserLocalTimedEvent : public AbstractUserEventLocalData, public ITimeData {
public:
    engine::DateTime ViewAlertTime;
    int AchievementGoalCount = 1;
    bool IsLastClear = false;
    int IsLevelQuit = 0;

    bool IsViewAlert() const override { return isViewAlert_; }
    void SetIsViewAlert(bool value) override { isViewAlert_ = value; }

    engine::DateTime StartTime() const override { return startTime_; }
    engine::DateTime EndTime() const override { return endTime_; }
    engine::DateTime NextStartTime() const override { return nextStartTime_; }
    double NextEventRemainTime() const override { return nextEventRemainTime_; }
    double RemainTime() const override { return remainTime_; }
    bool IsReadyTimeTick() const override { return isReadyTimeTick_; }
    void SetStartTime(const engine::DateTime& value) override { startTime_ = value; }
    // The next window opens `hours` minutes after this one ends (callers pass hours times 60).
    void SetEndTime(const engine::DateTime& value, int hours) override;
    void SetReady(bool value) override { isReadyTimeTick_ = value; }

    void SetAchievementGoalCount(int n);
    void SetViewAlertTime(const engine::DateTime& time);
    // The alert is due again one whole day after it was seen.
    void SetIsViewAlertTime(const engine::DateTime& now);
    void SetIsLastSuccess(bool flag) { IsLastClear = flag; }

    virtual std::string SaveText() const = 0;

protected:
    // The preference key the record's text is saved under.
    virtual const char* SaveKey() const = 0;
    void Save();
    // Counts the time left in the window; past its end the event goes off. True while it runs.
    bool TickWindow();

    bool isViewAlert_ = false;
    engine::DateTime startTime_;
    engine::DateTime endTime_;
    engine::DateTime nextStartTime_;
    double remainTime_ = 0;
    double nextEventRemainTime_ = 0;
    bool isReadyTimeTick_ = false;
};

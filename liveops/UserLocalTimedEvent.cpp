/*
 * Does the shared work of the timed-event records: the step and alert-time setters write the whole
 * record at once, while the window setters and the tick touch memory only.
 */
#include "liveops/UserLocalTimedEvent.h"

#include "engine/Preferences.h"
#include "liveops/EventClock.h"

namespace {
constexpr double kSecondsPerDay = 86400;
}

void UserLocalTimedEvent::Save() {
    if (engine::IPreferenceStore* prefs = EventPrefs()) {
        prefs->SetString(SaveKey(), SaveText());
        prefs->Save();
    }
}

bool UserLocalTimedEvent::TickWindow() {
    const engine::DateTime now = EventLocalNow();
    // The end instant still counts as running, with 0 seconds left.
    if (now <= endTime_) {
        remainTime_ = endTime_.SecondsSince(now);
        return true;
    }
    SetEventOn(false);
    remainTime_ = 0;
    return false;
}

void UserLocalTimedEvent::SetEndTime(const engine::DateTime& value, int hours) {
    endTime_ = value;
    // For a window ending at 10:00, a value of 120 puts the next start at 12:00.
    nextStartTime_ = value.AddMinutes(hours);
}

void UserLocalTimedEvent::SetAchievementGoalCount(int n) {
    AchievementGoalCount = n;
    Save();
}

void UserLocalTimedEvent::SetViewAlertTime(const engine::DateTime& time) {
    isViewAlert_ = false;
    ViewAlertTime = time;
    Save();
}

void UserLocalTimedEvent::SetIsViewAlertTime(const engine::DateTime& now) {
    isViewAlert_ = now.SecondsSince(ViewAlertTime) >= kSecondsPerDay;
}

/*
 * Keeps the win-streak record in memory and mirrors it to one preference text of three fields:
 * alert time, step, quit flag. Construction loads the text at once and puts defaults in place of
 * one it can't read. SaveText and Load must agree on the field order, because the fields carry no
 * names.
 */
#include "liveops/UserLocalPartyTime.h"

#include <optional>

#include "engine/Preferences.h"
#include "liveops/EventClock.h"
#include "liveops/EventSaveText.h"

UserLocalPartyTime::UserLocalPartyTime() {
    Load();
    SetReady(false);
}

std::string UserLocalPartyTime::SaveText() const {
    return EventSaveText::Join(
        {ViewAlertTime.ToText(), std::to_string(AchievementGoalCount), std::to_string(IsLevelQuit)});
}

void UserLocalPartyTime::SetDefaults() {
    ViewAlertTime = engine::DateTime::MinValue();
    AchievementGoalCount = 1;
    IsLevelQuit = 0;
    isViewAlert_ = true;
    Save();
}

void UserLocalPartyTime::Load() {
    engine::IPreferenceStore* prefs = EventPrefs();
    const std::string text = prefs ? prefs->GetString(LOCALDATA_PARTYTIME, "") : std::string();
    const std::vector<std::string> f = EventSaveText::Split(text);
    std::optional<engine::DateTime> alert;
    std::optional<int> step, quit;
    if (!text.empty() && f.size() >= 3) {
        alert = EventSaveText::ReadDate(f[0]);
        step = EventSaveText::ReadInt(f[1]);
        quit = EventSaveText::ReadInt(f[2]);
    }
    // An empty or damaged text starts the record afresh.
    if (!alert || !step || !quit) {
        SetDefaults();
        return;
    }
    ViewAlertTime = *alert;
    isViewAlert_ = false;
    // Measures from ViewAlertTime, so that has to be restored first.
    SetIsViewAlertTime(EventLocalNow());
    AchievementGoalCount = *step;
    Save();
    // Forced, so a stored flag of 1 drops the step just restored: step 4 with flag 1 loads as step
    // 0.
    SetIsLevelQuit(*quit, true);
}

void UserLocalPartyTime::Clear() {
    // The alert time is kept, so clearing the streak does not make the alert due again.
    AchievementGoalCount = 1;
    IsLevelQuit = 0;
    Save();
}

std::string UserLocalPartyTime::GetRemainTimeToString() const {
    return EventSaveText::DaysHoursOrMinutesSeconds(remainTime_);
}

void UserLocalPartyTime::SetIsLevelQuit(int value, bool isForce) {
    if (value == 1 && isForce) {
        AchievementGoalCount = 0;
        Save();
    }
    IsLevelQuit = value;
    Save();
}

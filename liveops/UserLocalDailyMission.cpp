/*
 * Keeps the player's daily mission progress and stores it as one text in the preferences.
 * Construction loads the record or starts a new one, and the setters for saved values write it
 * back at once. When the event is switched on, the remembered window end decides whether the
 * progress still counts. Collected items wait in a pending count until UpdateCollectCount credits
 * them.
 */
#include "liveops/UserLocalDailyMission.h"

#include <algorithm>

#include "engine/Preferences.h"
#include "liveops/EventClock.h"
#include "liveops/EventSaveText.h"

// During construction the virtual call to Load runs this class's own version, even for an object
// of a derived class.
UserLocalDailyMission::UserLocalDailyMission() {
    localSaveEndTime.clear();
    Load();
    SetReady(false);
}

// Load reads the fields by position, so their order must match on both sides. The end written is
// endTime_, while the one read back goes to localSaveEndTime.
std::string UserLocalDailyMission::SaveText() const {
    return EventSaveText::Join({ViewAlertTime.ToText(), std::to_string(AchievementGoalCount),
                                std::to_string(EventType), std::to_string(CollectCount),
                                std::to_string(TempCollectCount), std::to_string(IsLevelQuit),
                                endTime_.ToText()});
}

// Unlike Clear, this also resets the alert state.
void UserLocalDailyMission::SetDefaults() {
    ViewAlertTime = engine::DateTime::MinValue();
    isViewAlert_ = true;
    EventType = 0;
    TempCollectCount = 0;
    AchievementGoalCount = 1;
    CollectCount = 0;
    IsLevelQuit = 0;
    Save();
}

void UserLocalDailyMission::Load() {
    engine::IPreferenceStore* prefs = EventPrefs();
    const std::string text = prefs ? prefs->GetString(LOCALDATA_DAILYMISSION, "") : std::string();
    if (text.empty()) {
        SetDefaults();
        return;
    }
    // A damaged text (too few fields, a number or date that does not read) starts the record afresh
    // rather than half-loading it.
    const std::vector<std::string> f = EventSaveText::Split(text);
    if (f.size() < 6) {
        SetDefaults();
        return;
    }
    auto alert = EventSaveText::ReadDate(f[0]);
    auto step = EventSaveText::ReadInt(f[1]);
    auto type = EventSaveText::ReadInt(f[2]);
    auto collect = EventSaveText::ReadInt(f[3]);
    auto temp = EventSaveText::ReadInt(f[4]);
    auto quit = EventSaveText::ReadInt(f[5]);
    // The seventh field is optional: a text of six fields loads, but an end that is present must
    // be readable.
    const bool endReadable = f.size() < 7 || EventSaveText::ReadDate(f[6]).has_value();
    if (!alert || !step || !type || !collect || !temp || !quit || !endReadable) {
        SetDefaults();
        return;
    }
    ViewAlertTime = *alert;
    isViewAlert_ = false;
    SetIsViewAlertTime(EventLocalNow());
    AchievementGoalCount = *step;
    EventType = *type;
    CollectCount = *collect;
    TempCollectCount = *temp;
    Save();
    // Must follow the assignment of TempCollectCount: a saved quit value of 1 drops the pending
    // count, so a record with 4 pending loads with 0.
    SetIsLevelQuit(*quit, true);
    // The fields were split before the saves above rewrote the preference, so this is still the
    // end from the earlier save.
    if (f.size() > 6) localSaveEndTime = f[6];
}

void UserLocalDailyMission::Clear() {
    EventType = 0;
    TempCollectCount = 0;
    AchievementGoalCount = 1;
    CollectCount = 0;
    IsLevelQuit = 0;
    Save();
}

std::string UserLocalDailyMission::GetRemainTimeToString() const {
    return EventSaveText::HoursMinutesSeconds(remainTime_);
}

std::string UserLocalDailyMission::GetRemainTimeSleepToString() const {
    return EventSaveText::HoursMinutesSeconds(nextEventRemainTime_);
}

void UserLocalDailyMission::SetEventOn(bool value) {
    if (value && !localSaveEndTime.empty()) {
        // A remembered end later than the window now given means the player's progress belongs to
        // another window: start over.
        auto remembered = EventSaveText::ReadDate(localSaveEndTime);
        // endTime_ must already hold the current window's end. An unreadable, equal or earlier
        // remembered end leaves the progress alone.
        if (remembered && *remembered > endTime_) {
            Clear();
            localSaveEndTime = endTime_.ToText();
            Save();
        }
    }
    IsEventOn = value;
}

void UserLocalDailyMission::Tick() {
    if (TickWindow()) {
        isRefresh = false;
        return;
    }
    // Held at zero once the next start has passed, so the countdown never turns negative.
    nextEventRemainTime_ = std::max(0.0, nextStartTime_.SecondsSince(EventLocalNow()));
}

void UserLocalDailyMission::SetEndTime(const engine::DateTime& value, int hours) {
    // Only the first end is remembered; later calls must not replace it, or SetEventOn would have
    // nothing older to compare.
    if (localSaveEndTime.empty()) localSaveEndTime = value.ToText();
    UserLocalTimedEvent::SetEndTime(value, hours);
}

void UserLocalDailyMission::SetEventType(int type) {
    EventType = type;
    Save();
}

void UserLocalDailyMission::SetTempCollectCount(int n) {
    TempCollectCount = n;
    Save();
}

void UserLocalDailyMission::SetCollectCount(int n) {
    CollectCount = n;
    Save();
}

void UserLocalDailyMission::SetIsLevelQuit(int value, bool isForce) {
    if (value == 1 && isForce) {
        TempCollectCount = 0;
        Save();
    }
    IsLevelQuit = value;
    Save();
}

void UserLocalDailyMission::SetSaveEndTime(const std::string& text) {
    localSaveEndTime = text;
    Save();
}

// With 8 collected, 5 pending and a max of 10, the sum 13 gives 10 collected and 3 pending. With 2
// pending it gives exactly 10 and none pending. The sum is formed in long long so that two large
// counts cannot overflow int.
void UserLocalDailyMission::UpdateCollectCount(int max) {
    const long long sum = static_cast<long long>(CollectCount) + TempCollectCount;
    if (sum < max) {
        TempCollectCount = 0;
        CollectCount = static_cast<int>(sum);
    } else {
        TempCollectCount = static_cast<int>(sum - max);
        CollectCount = max;
    }
    Save();
}

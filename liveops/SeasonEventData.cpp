/*
 * Decides from the local date whether a season event runs and supplies its names, title scene,
 * characters and coin count. The calendar comes from a text resource with a built-in entry as
 * fallback, is read once per world and feeds the period functions; the resulting event type is
 * cached in the world too. The name and scene getters go through CurrentInfo, which joins the
 * cached type with the calendar. The coin count is kept apart, in the preferences.
 */
#include "liveops/SeasonEventData.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/LocalizingStringManager.h"
#include "core/Utils.h"
#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/TextResources.h"
#include "engine/World.h"
#include "ui/UIManager.h"

namespace {

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again and the loop ends. The searched text must not be empty, as an empty one is
// found at every position.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t pos = text.find(what); pos != std::string::npos;
         pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

// The running event is decided once per run and kept with the run's world.
struct SeasonEventRunState {
    SeasonEventType value = SeasonEventType::NotChecked;
};
// Creates the state on first use and leaves it to the world, which keeps the returned reference
// valid. Without a current world a static state stands in, shared by all such calls.
SeasonEventRunState& Cache() {
    static SeasonEventRunState noWorld;
    engine::World* w = engine::World::Current();
    if (!w) return noWorld;
    if (auto* s = w->GetService<SeasonEventRunState>()) return *s;
    auto s = std::make_shared<SeasonEventRunState>();
    w->SetService<SeasonEventRunState>(s);
    return *s;
}

// The calendar of a run's world.
struct SeasonCalendar {
    std::map<SeasonEventType, SeasonEventInfoData> entries;
};

engine::DateTime LocalNow() {
    engine::World* w = engine::World::Current();
    return w ? w->Clock().LocalNow() : engine::SystemClock().LocalNow();
}

}  // namespace

SeasonEventInfoData::SeasonEventInfoData(int startMonth_, int startDay_, int endMonth_, int endDay_,
                                         std::string eventNameKey, std::string symbolNameKey,
                                         std::string titleScene, std::string char1, std::string char2)
    : startMonth(startMonth_),
      startDay(startDay_),
      endMonth(endMonth_),
      endDay(endDay_),
      eventNameLocalizingKey(std::move(eventNameKey)),
      symbolNameLocalizingKey(std::move(symbolNameKey)),
      titleSceneName(std::move(titleScene)),
      charName1(std::move(char1)),
      charName2(std::move(char2)) {}

// The end day belongs to the event: it runs from 19 October 00:00 up to, but not including, 2
// November 00:00.
SeasonEventInfoData SeasonEventData::BuiltInHalloween() {
    SeasonEventInfoData halloween;
    halloween.startMonth = 10;
    halloween.startDay = 19;
    halloween.endMonth = 11;
    halloween.endDay = 1;
    halloween.eventNameLocalizingKey = "SEASONAL_EVENT_HALLOWEEN_NAME";
    halloween.symbolNameLocalizingKey = "SEASONAL_EVENT_HALLOWEEN_SYMBOL";
    halloween.titleSceneName = "TitleHalloween";
    halloween.charName1 = "MainChar_1_Halloween";
    halloween.charName2 = "MainChar_2_Halloween";
    return halloween;
}

bool SeasonEventData::IsValidPeriod(const SeasonEventInfoData& e) {
    // February counts 28 days, so an entry holds in every year.
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it indexes kDays, so a month of 0 or 13 never reaches the table.
    auto validDay = [](int month, int day) {
        return month >= 1 && month <= 12 && day >= 1 && day <= kDays[month - 1];
    };
    // Month and day are joined into one number to compare dates: 1019 <= 1101 holds for 19 October
    // to 1 November, while a period over New Year, such as 1220 to 105, is refused.
    return validDay(e.startMonth, e.startDay) && validDay(e.endMonth, e.endDay + 1) &&
           e.startMonth * 100 + e.startDay <= e.endMonth * 100 + e.endDay;
}

std::map<SeasonEventType, SeasonEventInfoData> SeasonEventData::ReadCalendar(
    std::optional<std::string_view> text) {
    SeasonEventInfoData halloween = BuiltInHalloween();
    std::optional<engine::Json> j = text ? engine::ParseJson(*text) : std::nullopt;
    // Having no text at all gives no warning; only text that is present but not a JSON object is
    // reported.
    if (text && (!j || !j->is_object()))
        engine::Log::Warning(std::string(kCalendarAssetName) +
                             " is not a JSON object: the built-in calendar is used");
    if (const engine::Json* row = j ? engine::JsonMember(*j, "Halloween") : nullptr) {
        // Starting from the built-in entry lets a row give just the members it changes: one
        // holding only "endDay": 5 yields 19 October to 5 November.
        SeasonEventInfoData read = halloween;
        // A member of the wrong kind makes the whole row damaged, read as no row.
        bool damaged = !row->is_object();
        // A missing member leaves the value as it is; one that is present but of the wrong kind
        // marks the row.
        auto number = [row, &damaged](const char* key, int& out) {
            if (!engine::JsonMember(*row, key)) return;
            if (auto v = engine::JsonField<int>(*row, key))
                out = *v;
            else
                damaged = true;
        };
        auto textField = [row, &damaged](const char* key, std::string& out) {
            if (!engine::JsonMember(*row, key)) return;
            if (auto v = engine::JsonField<std::string>(*row, key))
                out = *v;
            else
                damaged = true;
        };
        number("startMonth", read.startMonth);
        number("startDay", read.startDay);
        number("endMonth", read.endMonth);
        number("endDay", read.endDay);
        textField("eventNameLocalizingKey", read.eventNameLocalizingKey);
        textField("symbolNameLocalizingKey", read.symbolNameLocalizingKey);
        textField("titleSceneName", read.titleSceneName);
        textField("charName1", read.charName1);
        textField("charName2", read.charName2);
        // All or nothing: the built-in entry is replaced only when the whole row holds, so no part
        // of a damaged row is used.
        if (!damaged && IsValidPeriod(read))
            halloween = read;
        else
            engine::Log::Warning(
                std::string(kCalendarAssetName) +
                ": the Halloween entry is damaged or not a period within one year; the built-in one is used");
    }
    return {{SeasonEventType::Halloween, halloween}};
}

// Calls in the same world have to return the same map, because callers compare an iterator from
// one call with end() from the next.
const std::map<SeasonEventType, SeasonEventInfoData>& SeasonEventData::dicSeasonEventInfoData() {
    engine::World* w = engine::World::Current();
    if (!w) {
        static const std::map<SeasonEventType, SeasonEventInfoData> builtIn = ReadCalendar(std::nullopt);
        return builtIn;
    }
    // Read once per world from its resources, so a content folder can carry its own calendar.
    if (auto* c = w->GetService<SeasonCalendar>()) return c->entries;
    auto c = std::make_shared<SeasonCalendar>();
    auto* resources = w->GetService<engine::ITextResources>();
    c->entries = ReadCalendar(resources ? resources->LoadText(kCalendarAssetName) : std::nullopt);
    w->SetService<SeasonCalendar>(c);
    return c->entries;
}

// NotChecked triggers the date test; later calls return the stored type without looking at the
// date again.
SeasonEventType SeasonEventData::CurrentSeasonEvent() {
    if (Cache().value == SeasonEventType::NotChecked) RefreshCurrentSeasonEventType();
    return Cache().value;
}

// Overrides the date test. Storing NotChecked makes the next read work the type out again.
void SeasonEventData::CurrentSeasonEvent(SeasonEventType value) {
    Cache().value = value;
}

void SeasonEventData::RefreshCurrentSeasonEventType() {
    // None is stored first, so an earlier Halloween does not survive when the date test fails.
    Cache().value = SeasonEventType::None;
    if (IsSeasonEvent(LocalNow(), SeasonEventType::Halloween)) Cache().value = SeasonEventType::Halloween;
}

bool SeasonEventData::IsPlayingSeasonEvent() {
    return CurrentSeasonEvent() != SeasonEventType::None;
}

bool SeasonEventData::NeedToResetSeasonEventCoin() {
    return CurrentSeasonEvent() == SeasonEventType::None;
}

// The end is exclusive. Both limits take their year from the current clock, not from the given
// date, so a date in another year falls outside.
bool SeasonEventData::IsSeasonEvent(const engine::DateTime& date, SeasonEventType type) {
    return date >= GetPeriodStartDateTime(type) && date < GetPeriodEndDateTime(type);
}

// None, or a type without a calendar entry, gives the current time instead of a limit.
engine::DateTime SeasonEventData::GetPeriodStartDateTime(SeasonEventType type) {
    engine::DateTime now = LocalNow();
    auto it = dicSeasonEventInfoData().find(type);
    if (type == SeasonEventType::None || it == dicSeasonEventInfoData().end()) return now;
    return engine::DateTime(now.Year(), it->second.startMonth, it->second.startDay, 0, 0, 0, 0,
                            engine::DateTimeKind::Local);
}

engine::DateTime SeasonEventData::GetPeriodEndDateTime(SeasonEventType type) {
    engine::DateTime now = LocalNow();
    auto it = dicSeasonEventInfoData().find(type);
    if (type == SeasonEventType::None || it == dicSeasonEventInfoData().end()) return now;
    // The midnight that ends the last day: the next calendar day's date at 00:00 of the local clock.
    engine::DateTime lastDay(now.Year(), it->second.endMonth, it->second.endDay, 12, 0, 0, 0,
                             engine::DateTimeKind::Local);
    // Adding the day to noon leaves hours of room on either side of midnight: 1 November 12:00
    // becomes 2 November 12:00, of which only the date is used.
    engine::DateTime next = lastDay.AddDays(1);
    return engine::DateTime(next.Year(), next.Month(), next.Day(), 0, 0, 0, 0, engine::DateTimeKind::Local);
}

std::string SeasonEventData::GetRemainTime() {
    SeasonEventType current = CurrentSeasonEvent();
    engine::World* w = engine::World::Current();
    engine::DateTime now = LocalNow();
    engine::DateTime end = GetPeriodEndDateTime(current);
    double seconds = 0;
    if (current != SeasonEventType::None) {
        // Measured on the UTC line, so a daylight-saving night in between counts as it really runs.
        if (w)
            seconds = static_cast<double>(w->Clock().LocalToUtc(end).Micros() -
                                          w->Clock().LocalToUtc(now).Micros()) /
                      1e6;
        else
            seconds = static_cast<double>(end.Micros() - now.Micros()) / 1e6;
    }
    // Part seconds are cut by rounding down. Without an event the value is still 0 here.
    return Utils::ConvertToTimeFormatString2(static_cast<int>(std::floor(seconds)));
}

// Null when no event runs or the type has no entry. The pointer goes into the calendar map, so it
// must not be kept beyond the world.
const SeasonEventInfoData* SeasonEventData::CurrentInfo() {
    auto it = dicSeasonEventInfoData().find(CurrentSeasonEvent());
    return it == dicSeasonEventInfoData().end() ? nullptr : &it->second;
}

std::string SeasonEventData::GetSeasonEventTitleSceneName() {
    const SeasonEventInfoData* info = CurrentInfo();
    return info ? info->titleSceneName : "Title";
}

std::string SeasonEventData::GetSeasonEventName() {
    const SeasonEventInfoData* info = CurrentInfo();
    auto* m = LocalizingStringManager::Instance();
    if (!info || !m) return {};
    return m->GetLangValue(info->eventNameLocalizingKey, LocalizingConvertType::None);
}

std::string SeasonEventData::GetSeasonEventSymbolName() {
    const SeasonEventInfoData* info = CurrentInfo();
    auto* m = LocalizingStringManager::Instance();
    if (!info || !m) return {};
    return m->GetLangValue(info->symbolNameLocalizingKey, LocalizingConvertType::None);
}

std::string SeasonEventData::GetSpawnedMainCharName(int charNo) {
    if (const SeasonEventInfoData* info = CurrentInfo())
        return charNo == 1 ? info->charName1 : info->charName2;
    return charNo == 1 ? "MainChar_1" : "MainChar_2";
}

std::string SeasonEventData::GetSeasonEventCoinSprite() {
    if (CurrentSeasonEvent() != SeasonEventType::Halloween) return {};
    UIManager* ui = UIManager::Instance();
    return ui ? ui->SpriteSeasonEventCoinHalloween : std::string();
}

// A stored value outside 1 to 3 is pulled into that range on reading, and 3 is the answer when
// nothing is stored.
int SeasonEventData::GetNumberOfSeasonEventCoinUserCanGet() {
    engine::World* w = engine::World::Current();
    int v = w ? w->Prefs().GetInt(kKeyCoinUserCanGet, 3) : 3;
    return std::clamp(v, 1, 3);
}

// Counts 3, 2, 1 and then stays at 1, so the count does not reach zero.
void SeasonEventData::DecreaseSeasonEventCoin() {
    engine::World* w = engine::World::Current();
    if (!w) return;
    w->Prefs().SetInt(kKeyCoinUserCanGet, std::max(1, GetNumberOfSeasonEventCoinUserCanGet() - 1));
    w->Prefs().Save();
}

void SeasonEventData::ResetSeasonEventCoin() {
    engine::World* w = engine::World::Current();
    if (!w) return;
    w->Prefs().SetInt(kKeyCoinUserCanGet, 3);
    w->Prefs().Save();
}

std::string SeasonEventData::GetConvertedLocalizingString(const std::string& key) {
    auto* m = LocalizingStringManager::Instance();
    std::string text = m ? m->GetLangValue(key, LocalizingConvertType::None) : std::string();
    // The closing brace is part of each searched text, so {EVENTCOIN} does not match inside
    // {EVENTCOINCOUNT}.
    ReplaceAll(text, "{EVENTCOINCOUNT}", std::to_string(GetNumberOfSeasonEventCoinUserCanGet()));
    ReplaceAll(text, "{EVENTCOIN}", GetSeasonEventSymbolName());
    ReplaceAll(text, "{EVENTNAME}", GetSeasonEventName());
    return text;
}

/*
 * Works out where a repeating event stands in its cycle. GetCycle hands over the lengths and the
 * start date, and CycleStart turns them into the start of the present cycle. ComputeStartTime and
 * ComputeEndTime store the results, and the two ByCycle checks later compare the clock with those
 * stored times. Both checks answer false until ComputeStartTime has set hasWindow_, so it has to
 * run first.
 */
#include "liveops/AbstractServerData.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/PacketDataTables.h"
#include "liveops/EventClock.h"

void AbstractServerData::SetOptionValue(const Options& options, const std::string& key, int& field) {
    if (auto it = options.find(key); it != options.end()) field = WholeNumberOrZero(it->second);
}

void AbstractServerData::SetOptionValue(const Options& options, const std::string& key, bool& field) {
    if (auto it = options.find(key); it != options.end()) field = it->second == "1";
}

void AbstractServerData::SetOptionValue(const Options& options, const std::string& key, std::string& field) {
    if (auto it = options.find(key); it != options.end()) field = it->second;
}

std::optional<engine::DateTime> AbstractServerData::ParseStartDate(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    // %n stores how many characters were read and isn't counted in the 6. Comparing it with the
    // length sends text with a tail, such as "2024.03.05,10:00:00x", on to the general parser
    // below.
    if (std::sscanf(text.c_str(), "%4d.%2d.%2d,%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) == 6 &&
        used == static_cast<int>(text.size())) {
        // Text in the table's format but out of range ends here; it isn't offered to the general
        // parser.
        if (y < 1 || mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
            return std::nullopt;
        // 31 February and the like come back as another day.
        int cy = 0, cm = 0, cd = 0;
        engine::CivilFromDays(engine::DaysFromCivil(y, mo, d), cy, cm, cd);
        if (cy != y || cm != mo || cd != d) return std::nullopt;
        return engine::DateTime(y, mo, d, h, mi, s, 0, engine::DateTimeKind::Local);
    }
    return engine::DateTime::Parse(text, engine::DateTimeKind::Local);
}

std::optional<engine::DateTime> AbstractServerData::CycleStart(const Cycle& c) const {
    const std::int64_t cycle = static_cast<std::int64_t>(c.progressHours) + c.coolHours;
    if (cycle <= 0) return std::nullopt;
    auto base = ParseStartDate(c.startText);
    if (!base) return std::nullopt;
    const double elapsedHours = EventLocalNow().SecondsSince(*base) / 3600.0;
    // Whole cycles since the base date. With 20 hours on and 4 of rest, 50 hours give 50 / 24 = 2,
    // so the cycle starts 48 hours after the base.
    const std::int64_t n = static_cast<std::int64_t>(std::trunc(elapsedHours)) / cycle;
    return base->AddHours(static_cast<double>(n * cycle));
}

void AbstractServerData::ComputeStartTime() {
    const Cycle c = GetCycle();
    if (static_cast<std::int64_t>(c.progressHours) + c.coolHours <= 0) {
        // An empty cycle has no window at all: the event is off (and no division by it below).
        hasWindow_ = false;
        return;
    }
    // An unreadable start date keeps the window of the last good load.
    if (auto start = CycleStart(c)) {
        startTime_ = *start;
        hasWindow_ = true;
    }
}

void AbstractServerData::ComputeEndTime() {
    const Cycle c = GetCycle();
    if (auto start = CycleStart(c)) endTime_ = start->AddHours(c.progressHours);
}

bool AbstractServerData::IsEventTimeByCycle() const {
    const Cycle c = GetCycle();
    if (EventPlayerLevel() < c.firstLevel) return false;
    if (!c.on) return false;
    if (!hasWindow_) return false;
    if (c.coolHours == 0) return true;
    const double d = EventLocalNow().SecondsSince(startTime_);
    if (d <= 0) return false;
    const double cycle = static_cast<double>(c.progressHours) + c.coolHours;
    // The remainder keeps this right even when startTime_ belongs to an earlier cycle: with 20 + 4
    // hours, 50 hours leave 2 and the event is on, 46 leave 22 and it is off.
    return std::fmod(d / 3600.0, cycle) < c.progressHours;
}

bool AbstractServerData::IsEventSleepTimeByCycle() const {
    const Cycle c = GetCycle();
    if (EventPlayerLevel() < c.firstLevel || !c.on || c.coolHours == 0 || !hasWindow_) return false;
    return EventLocalNow().SecondsSince(endTime_) / 3600.0 < c.coolHours;
}

/*
 * Formats numbers and durations as text, converts between dates and Unix seconds, and scales
 * colours to 0..1. Local time and remaining time depend on the current World's clock, each with a
 * fallback when there is no World.
 */
#include "core/tavimor/ConvertFormat.h"

#include <cmath>
#include <cstdio>

#include "core/Utils.h"
#include "engine/Clock.h"
#include "engine/World.h"

namespace tavimor {
namespace {

// "{0:D2}": at least two digits.
std::string D2(long long v) {
    // The sign goes before the padding: -5 gives "-05", where the format alone would give "-5".
    if (v < 0) return "-" + D2(-v);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", v);
    return buf;
}

}  // namespace

std::string ConvertFormat::ConvertNumberToCurrency(std::int64_t value) {
    return Utils::GetCurrencyNumberString(value);
}

std::string ConvertFormat::ConvertTimToMS(int seconds) {
    // Minutes do not wrap into hours: 3725 gives "62:05".
    return D2(seconds / 60) + ":" + D2(seconds % 60);
}

std::string ConvertFormat::ConvertTimeToHMS(int seconds) {
    // 3725 gives "01:02:05"; hours do not wrap into days, so 90000 gives "25:00:00".
    return D2(seconds / 3600) + ":" + D2((seconds / 60) % 60) + ":" + D2(seconds % 60);
}

std::int64_t ConvertFormat::ConvertToTimestamp(const engine::DateTime& date) {
    return (date.Micros() - Epoch.Micros()) / engine::DateTime::kMicrosPerSecond;
}

engine::DateTime ConvertFormat::UnixTimeStampToDateTime(double seconds) {
    engine::DateTime utc = Utils::UnixTimeStampToDateTime(seconds);
    // Stays 0 without a World, so the result is then the UTC time marked Local. Rounding drops any
    // small gap between the two clock reads: 3599.99 becomes 3600.
    double offset = 0;
    if (engine::World* world = engine::World::Current()) {
        const engine::IClock& clock = world->Clock();
        // The device's current offset from UTC, to the minute.
        offset = std::round(clock.LocalNow().SecondsSince(clock.UtcNow()) / 60.0) * 60.0;
    }
    return utc.AddSeconds(offset).WithKind(engine::DateTimeKind::Local);
}

// Negative once the end has passed; start must parse too, or the result is 0.
double ConvertFormat::GetRemainTime(const std::string& start, const std::string& end) {
    auto startDate = engine::DateTime::Parse(start, engine::DateTimeKind::Utc);
    auto endDate = engine::DateTime::Parse(end, engine::DateTimeKind::Utc);
    if (!startDate || !endDate) return 0;
    engine::World* world = engine::World::Current();
    engine::DateTime now = world ? world->Clock().UtcNow() : engine::SystemClock().UtcNow();
    return endDate->SecondsSince(now);
}

engine::Color ConvertFormat::ConvertColor(float r, float g, float b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

// Alpha is scaled as well, so 255 is opaque, not 1.
engine::Color ConvertFormat::ConvertColor(float r, float g, float b, float a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace tavimor

/*
 * Keeps a moment as microseconds since 0001-01-01 and derives calendar fields from that count on
 * demand. DaysFromCivil and CivilFromDays convert between dates and day numbers and are inverses,
 * so their constants must change together. The kind is a label carried along; no arithmetic here
 * shifts by a time zone. Parse checks ranges before constructing, which the constructor does not
 * do.
 */
#include "engine/DateTime.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {
// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochDays = 719162;

// Plain division truncates toward zero. Rounding down keeps moments before the epoch in the right
// day: FloorDiv(-1, 7) is -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
}  // namespace

// Howard Hinnant's civil date algorithms, shifted to count from 0001-01-01.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, which puts the leap day at the end, so January and February
    // belong to the year before.
    std::int64_t yy = y - (m <= 2 ? 1 : 0);
    const std::int64_t era = FloorDiv(yy, 400);
    const std::int64_t yoe = yy - era * 400;
    // Day within the March-based year: for 1 April, (153 * 1 + 2) / 5 + 1 - 1 = 31, the length of
    // March.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    const std::int64_t unixDays = era * 146097 + doe - 719468;
    return unixDays + kUnixEpochDays;
}

void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
    std::int64_t z = days - kUnixEpochDays + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365. On the era's last day, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would reach 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March = 0: day 31 gives 157 / 153 = 1, April, and the next line makes it
    // the 1st.
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // Nothing is range-checked, so excess time carries over: hour 24 is midnight of the next day.
    micros_ = DaysFromCivil(year, month, day) * kMicrosPerDay +
              (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * kMicrosPerSecond +
              static_cast<std::int64_t>(millisecond) * 1000;
}

DateTime DateTime::FromMicros(std::int64_t micros, DateTimeKind kind) {
    DateTime t;
    t.micros_ = micros;
    t.kind_ = kind;
    return t;
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    // Rounding to the nearest microsecond absorbs the small errors of a double, where a cast could
    // land one too low.
    return FromMicros(kUnixEpochDays * kMicrosPerDay + static_cast<std::int64_t>(std::llround(seconds * 1e6)),
                      kind);
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(FloorDiv(micros_, kMicrosPerDay), y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(FloorDiv(micros_, kMicrosPerDay), y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(FloorDiv(micros_, kMicrosPerDay), y, m, d);
    return d;
}
int DateTime::Hour() const {
    // Subtracting the floored day leaves a time of day that is never negative, even for a negative
    // count.
    return static_cast<int>((micros_ - FloorDiv(micros_, kMicrosPerDay) * kMicrosPerDay) /
                            (3600 * kMicrosPerSecond));
}
int DateTime::Minute() const {
    return static_cast<int>(
        ((micros_ - FloorDiv(micros_, kMicrosPerDay) * kMicrosPerDay) / (60 * kMicrosPerSecond)) % 60);
}
int DateTime::Second() const {
    return static_cast<int>(
        ((micros_ - FloorDiv(micros_, kMicrosPerDay) * kMicrosPerDay) / kMicrosPerSecond) % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(((micros_ - FloorDiv(micros_, kMicrosPerDay) * kMicrosPerDay) / 1000) % 1000);
}
int DateTime::DayOfYear() const {
    int y = Year();
    // Both day numbers share one origin, so 1 January gives 0 + 1 = 1.
    return static_cast<int>(FloorDiv(micros_, kMicrosPerDay) - DaysFromCivil(y, 1, 1)) + 1;
}
int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((FloorDiv(micros_, kMicrosPerDay) + 1) % 7);
}
DateTime DateTime::Date() const {
    return FromMicros(FloorDiv(micros_, kMicrosPerDay) * kMicrosPerDay, kind_);
}

std::int64_t DateTime::UnixSeconds() const {
    // Truncated toward zero, like a cast of the fractional seconds.
    std::int64_t us = micros_ - kUnixEpochDays * kMicrosPerDay;
    // Half a second before 1970 therefore gives 0, not -1.
    return us / kMicrosPerSecond;
}
double DateTime::UnixSecondsDouble() const {
    return static_cast<double>(micros_ - kUnixEpochDays * kMicrosPerDay) / kMicrosPerSecond;
}

DateTime DateTime::AddSeconds(double s) const {
    return FromMicros(micros_ + static_cast<std::int64_t>(std::llround(s * 1e6)), kind_);
}

std::string DateTime::ToText() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(),
                  Second());
    return buf;
}

// Tries three layouts in turn. In each, %n records where scanning stopped, so trailing text can be
// refused; it does not add to sscanf's count.
std::optional<DateTime> DateTime::Parse(const std::string& text, DateTimeKind kind) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, n = 0;
    auto valid = [&]() {
        if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || h < 0 || h > 23 || mi < 0 || mi > 59 ||
            s < 0 || s > 59)
            return false;
        static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        if (d > kDays[mo - 1]) return false;
        // The table allows 29 February, so common years are excluded here: 2000 has that day, 1900
        // does not.
        if (mo == 2 && d == 29 && !((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return false;
        return true;
    };
    const char* c = text.c_str();
    // "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-ddTHH:mm:ss"
    if (std::sscanf(c, "%4d-%2d-%2d%*1[ T]%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &n) == 6 &&
        (c[n] == '\0' || c[n] == 'Z' || c[n] == '.')) {
        // A 'Z' or a fraction may follow but is not read: milliseconds become 0 and the kind is
        // the caller's.
        if (valid()) return DateTime(y, mo, d, h, mi, s, 0, kind);
        return std::nullopt;
    }
    n = 0;
    if (std::sscanf(c, "%4d-%2d-%2d%n", &y, &mo, &d, &n) == 3 && c[n] == '\0') {
        h = mi = s = 0;
        if (valid()) return DateTime(y, mo, d, 0, 0, 0, 0, kind);
        return std::nullopt;
    }
    // US default text "M/d/yyyy h:mm:ss AM"
    char ampm[3] = {0};
    n = 0;
    if (std::sscanf(c, "%2d/%2d/%4d %2d:%2d:%2d %2[AaPpMm]%n", &mo, &d, &y, &h, &mi, &s, ampm, &n) == 7 &&
        c[n] == '\0') {
        bool pm = ampm[0] == 'P' || ampm[0] == 'p';
        // Must precede the conversion to 24 hours, since valid() would accept 0 or 13.
        if (h < 1 || h > 12) return std::nullopt;
        // 12 AM becomes 0, and 12 PM becomes 0 + 12 = 12.
        if (h == 12) h = 0;
        if (pm) h += 12;
        if (valid()) return DateTime(y, mo, d, h, mi, s, 0, kind);
    }
    return std::nullopt;
}

}  // namespace engine

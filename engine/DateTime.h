#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar date and clock reading with microsecond precision, counted from 0001-01-01 00:00:00
// (proleptic Gregorian). The kind says which clock the reading came from; arithmetic ignores it.
class DateTime {
public:
    static constexpr std::int64_t kMicrosPerSecond = 1'000'000;
    static constexpr std::int64_t kMicrosPerDay = 86'400 * kMicrosPerSecond;

    DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime FromMicros(std::int64_t micros, DateTimeKind kind = DateTimeKind::Unspecified);
    // Seconds since 1970-01-01 00:00:00 of the same clock reading.
    static DateTime FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime MinValue() { return {}; }

    std::int64_t Micros() const { return micros_; }
    DateTimeKind Kind() const { return kind_; }
    DateTime WithKind(DateTimeKind k) const { return FromMicros(micros_, k); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfYear() const;
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    DateTime Date() const;  // midnight of the same calendar day

    // Whole and fractional seconds since 1970-01-01 of the clock reading (no time-zone conversion).
    std::int64_t UnixSeconds() const;
    double UnixSecondsDouble() const;

    DateTime AddSeconds(double s) const;
    DateTime AddMinutes(double m) const { return AddSeconds(m * 60.0); }
    DateTime AddHours(double h) const { return AddSeconds(h * 3600.0); }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    // Seconds from other to this.
    double SecondsSince(const DateTime& other) const {
        return static_cast<double>(micros_ - other.micros_) / kMicrosPerSecond;
    }

    auto operator<=>(const DateTime& o) const { return micros_ <=> o.micros_; }
    bool operator==(const DateTime& o) const { return micros_ == o.micros_; }

    // The game's one culture-free text form: "yyyy-MM-dd HH:mm:ss".
    std::string ToText() const;
    // Reads the culture-free form, an ISO-8601 'T' form, and the US default form "M/d/yyyy h:mm:ss tt"
    // that earlier saves used; nothing on failure.
    static std::optional<DateTime> Parse(const std::string& text, DateTimeKind kind = DateTimeKind::Local);

private:
    std::int64_t micros_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// Days since 0001-01-01 of a civil date, and back.
std::int64_t DaysFromCivil(int y, int m, int d);
void CivilFromDays(std::int64_t days, int& y, int& m, int& d);

}  // namespace engine

/*
 * Reads the system clock in microseconds and turns it into UTC or local DateTime values, and maps
 * local wall time back to UTC.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {
std::int64_t NowMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

DateTime SystemClock::UtcNow() const {
    return DateTime::FromUnixSeconds(static_cast<double>(NowMicros()) / 1e6, DateTimeKind::Utc);
}

DateTime SystemClock::LocalNow() const {
    std::int64_t us = NowMicros();
    std::time_t secs = static_cast<std::time_t>(us / 1'000'000);
    std::tm local{};
    localtime_r(&secs, &local);
    // The zone offset is added to the seconds, so the fields read as wall time: at UTC+2, 12:00
    // UTC plus 7200 s gives 14:00.
    return DateTime::FromUnixSeconds(static_cast<double>(us) / 1e6 + static_cast<double>(local.tm_gmtoff),
                                     DateTimeKind::Local);
}

DateTime SystemClock::LocalToUtc(const DateTime& local) const {
    std::tm tm{};
    tm.tm_year = local.Year() - 1900;
    tm.tm_mon = local.Month() - 1;
    tm.tm_mday = local.Day();
    tm.tm_hour = local.Hour();
    tm.tm_min = local.Minute();
    tm.tm_sec = local.Second();
    // The C library decides whether daylight saving applies at that wall time.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    // When mktime reports failure, the wall time is relabelled as UTC unshifted.
    if (t == static_cast<std::time_t>(-1)) return local.WithKind(DateTimeKind::Utc);
    // std::tm holds whole seconds, so the milliseconds are added back here.
    return DateTime::FromUnixSeconds(static_cast<double>(t) + local.Millisecond() / 1000.0,
                                     DateTimeKind::Utc);
}

}  // namespace engine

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
    return DateTime::FromUnixSeconds(static_cast<double>(us) / 1e6 + static_cast<double>(local.tm_gmtoff),
                                     DateTimeKind::Local);
}

}  // namespace engine

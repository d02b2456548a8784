#pragma once

#include "engine/DateTime.h"

namespace engine {

// The device clock: local and UTC readings of now.
class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime LocalNow() const = 0;
    virtual DateTime UtcNow() const = 0;
};

class SystemClock final : public IClock {
public:
    DateTime LocalNow() const override;
    DateTime UtcNow() const override;
};

// A clock that tests set and advance by hand; local = UTC + offset.
class FakeClock final : public IClock {
public:
    explicit FakeClock(DateTime utc = DateTime(2026, 1, 1, 12, 0, 0, 0, DateTimeKind::Utc),
                       double offsetHours = 0)
        : utc_(utc), offsetHours_(offsetHours) {}
    DateTime LocalNow() const override { return utc_.AddHours(offsetHours_).WithKind(DateTimeKind::Local); }
    DateTime UtcNow() const override { return utc_.WithKind(DateTimeKind::Utc); }
    void SetUtc(DateTime utc) { utc_ = utc; }
    void SetLocal(DateTime local) { utc_ = local.AddHours(-offsetHours_); }
    void Advance(double seconds) { utc_ = utc_.AddSeconds(seconds); }
    void SetOffsetHours(double h) { offsetHours_ = h; }

private:
    DateTime utc_;
    double offsetHours_;
};

}  // namespace engine

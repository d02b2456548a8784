#pragma once

#include <optional>

#include "engine/DateTime.h"

namespace engine {

// The device clock: local and UTC readings of now.
class IClock {
public:
    virtual ~IClock() = default;
    virtual DateTime LocalNow() const = 0;
    virtual DateTime UtcNow() const = 0;
    // The UTC moment at which the local clock will read (or read) `local`, with the time-zone rules of
    // that moment (a daylight-saving change in between is counted).
    virtual DateTime LocalToUtc(const DateTime& local) const = 0;
};

class SystemClock final : public IClock {
public:
    DateTime LocalNow() const override;
    DateTime UtcNow() const override;
    DateTime LocalToUtc(const DateTime& local) const override;
};

// A clock that tests set and advance by hand; local = UTC + offset. One change of the offset at a set
// UTC moment stands for a daylight-saving switch.
class FakeClock final : public IClock {
public:
    explicit FakeClock(DateTime utc = DateTime(2026, 1, 1, 12, 0, 0, 0, DateTimeKind::Utc),
                       double offsetHours = 0)
        : utc_(utc), offsetHours_(offsetHours) {}
    DateTime LocalNow() const override { return utc_.AddHours(OffsetAt(utc_)).WithKind(DateTimeKind::Local); }
    DateTime UtcNow() const override { return utc_.WithKind(DateTimeKind::Utc); }
    DateTime LocalToUtc(const DateTime& local) const override {
        DateTime before = local.AddHours(-offsetHours_);
        if (!switchAt_ || before < *switchAt_) return before.WithKind(DateTimeKind::Utc);
        return local.AddHours(-switchOffsetHours_).WithKind(DateTimeKind::Utc);
    }
    // From the UTC moment `at` on, local = UTC + hours.
    void SetOffsetChange(DateTime at, double hours) {
        switchAt_ = at;
        switchOffsetHours_ = hours;
    }
    void SetUtc(DateTime utc) { utc_ = utc; }
    void SetLocal(DateTime local) { utc_ = LocalToUtc(local); }
    void Advance(double seconds) { utc_ = utc_.AddSeconds(seconds); }
    void SetOffsetHours(double h) { offsetHours_ = h; }

private:
    double OffsetAt(const DateTime& utc) const {
        return switchAt_ && utc >= *switchAt_ ? switchOffsetHours_ : offsetHours_;
    }

    DateTime utc_;
    double offsetHours_;
    std::optional<DateTime> switchAt_;
    double switchOffsetHours_ = 0;
};

}  // namespace engine

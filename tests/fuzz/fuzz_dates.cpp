// Saved dates and times: the three text forms a save may hold, the reading's fields, and the callers
// that turn saved texts into durations.
#include "core/tavimor/ConvertFormat.h"
#include "engine/DateTime.h"
#include "liveops/AppEventCommonParameters.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(vren::fuzz::AsText(data, size));
    for (auto kind : {engine::DateTimeKind::Local, engine::DateTimeKind::Utc}) {
        auto d = engine::DateTime::Parse(text, kind);
        if (!d) continue;
        d->Year(), d->Month(), d->Day(), d->Hour(), d->Minute(), d->Second(), d->Millisecond();
        d->DayOfYear(), d->DayOfWeek(), d->Date(), d->UnixSeconds(), d->UnixSecondsDouble();
        // The written form reads back as the same second.
        auto back = engine::DateTime::Parse(d->ToText(), kind);
        if (!back || back->Micros() / engine::DateTime::kMicrosPerSecond !=
                         d->Micros() / engine::DateTime::kMicrosPerSecond)
            __builtin_trap();
    }
    static vren::fuzz::FuzzWorld fw;
    AppEventCommonParameters::GetDurationDays(text);
    tavimor::ConvertFormat::GetRemainTime(text, text);
    return 0;
}

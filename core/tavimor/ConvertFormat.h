#pragma once

#include <cstdint>
#include <string>

#include "engine/DateTime.h"
#include "engine/Math.h"

namespace tavimor {

// Number, time and colour conversions.
class ConvertFormat {
public:
    inline static const engine::DateTime Epoch{1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc};

    // "{0:#,0}": "," between groups of three digits.
    static std::string ConvertNumberToCurrency(std::int64_t value);
    // Minutes and seconds, each at least two digits: "mm:ss".
    static std::string ConvertTimToMS(int seconds);
    // Hours, minutes and seconds, each at least two digits: "hh:mm:ss".
    static std::string ConvertTimeToHMS(int seconds);
    // Whole seconds from Epoch, truncated toward zero.
    static std::int64_t ConvertToTimestamp(const engine::DateTime& date);
    // Epoch plus the seconds, turned into the device's local time.
    static engine::DateTime UnixTimeStampToDateTime(double seconds);
    // Seconds from the UTC now to the end date; 0 when either text is not a date.
    static double GetRemainTime(const std::string& start, const std::string& end);
    // Components given in 0..255.
    static engine::Color ConvertColor(float r, float g, float b);
    static engine::Color ConvertColor(float r, float g, float b, float a);
};

}  // namespace tavimor

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"

// The saved texts of the timed-event records: fields joined by "_", dates in the game's culture-free
// form (which holds no "_").
namespace EventSaveText {
std::vector<std::string> Split(const std::string& text);
std::string Join(const std::vector<std::string>& fields);
std::optional<engine::DateTime> ReadDate(const std::string& field);
std::optional<int> ReadInt(const std::string& field);
// Seconds as hours:minutes:seconds, the hours unbounded ("27:05:09").
std::string HoursMinutesSeconds(double seconds);
// "04m 07s" under an hour, else "01d 05h".
std::string DaysHoursOrMinutesSeconds(double seconds);
}  // namespace EventSaveText

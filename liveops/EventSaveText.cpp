/*
 * Converts between event records and their saved text, and formats remaining seconds for display.
 * Split and Join handle the field list, ReadDate and ReadInt return nullopt for a field they
 * cannot use, and both formatters round down through WholeSeconds.
 */
#include "liveops/EventSaveText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/PacketDataTables.h"

namespace EventSaveText {

// Empty fields are kept, so positions stay stable: "a__b" gives three fields. An empty text gives
// one empty field, never an empty list.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (true) {
        std::size_t at = text.find('_', from);
        if (at == std::string::npos) {
            out.push_back(text.substr(from));
            return out;
        }
        out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

std::string Join(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += '_';
        out += fields[i];
    }
    return out;
}

std::optional<engine::DateTime> ReadDate(const std::string& field) {
    if (field.empty()) return std::nullopt;
    return engine::DateTime::Parse(field, engine::DateTimeKind::Local);
}

std::optional<int> ReadInt(const std::string& field) {
    int v = 0;
    if (!ParseWholeNumber(field, v)) return std::nullopt;
    return v;
}

namespace {

std::int64_t WholeSeconds(double seconds) {
    // The negated test also catches NaN, which would fail a plain "seconds <= 0" check and reach
    // the integer cast.
    if (!(seconds > 0)) return 0;
    return static_cast<std::int64_t>(std::floor(seconds));
}

}  // namespace

std::string HoursMinutesSeconds(double seconds) {
    const std::int64_t s = WholeSeconds(seconds);
    char buf[48];
    // 97509 seconds give 27 hours, 5 minutes and 9 seconds; the hours are not wrapped at 24.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    return buf;
}

std::string DaysHoursOrMinutesSeconds(double seconds) {
    const std::int64_t s = WholeSeconds(seconds);
    const std::int64_t days = s / 86400, hours = s / 3600 % 24;
    char buf[48];
    // 247 seconds read "04m 07s". From one hour on the minutes are dropped: 3600 gives "00d 01h"
    // and 104400 gives "01d 05h".
    if (days == 0 && hours == 0)
        std::snprintf(buf, sizeof buf, "%02lldm %02llds", static_cast<long long>(s / 60 % 60),
                      static_cast<long long>(s % 60));
    else
        std::snprintf(buf, sizeof buf, "%02lldd %02lldh", static_cast<long long>(days),
                      static_cast<long long>(hours));
    return buf;
}

}  // namespace EventSaveText

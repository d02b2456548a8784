/*
 * Splits the "AppVersion" text at its dots and computes the version numbers and the content
 * version from the first three parts. FromText keeps the default version when the member is absent
 * or not a string and still computes, so its result is consistent either way.
 */
#include "core/ConfigJson.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Json.h"

namespace {

// The leading decimal digits of a part; 0 when it has none or they overflow.
std::int64_t PartNumber(std::string_view part) {
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    int value = 0;
    // Parsing stops at the first non-digit, so "3b" reads as 3; "-4" parses but falls to 0 through
    // the sign check.
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (ec != std::errc() || value < 0) return 0;
    return value;
}

int ClampInt(std::int64_t v) {
    // The sums are made in 64 bits and limited here: major 30000 would give 3000000000, which
    // becomes 2147483647.
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

std::optional<ConfigJson> ConfigJson::FromText(std::string_view json) {
    auto j = engine::ParseJson(json);
    if (!j || !j->is_object()) return std::nullopt;
    ConfigJson c;
    if (auto it = j->find("AppVersion"); it != j->end() && it->is_string())
        c.AppVersion = it->get<std::string>();
    c.ComputeFromVersion();
    return c;
}

void ConfigJson::ComputeFromVersion() {
    std::vector<std::string_view> parts;
    std::string_view rest = AppVersion;
    while (true) {
        std::size_t dot = rest.find('.');
        parts.push_back(rest.substr(0, dot));
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    auto part = [&](std::size_t i) { return i < parts.size() ? PartNumber(parts[i]) : 0; };
    std::int64_t major = part(0), minor = part(1), patch = part(2);
    // "2.13.4" gives the number 201304, the content version "2.13" and the code 200000.
    AppVersionNumber = ClampInt(major * 100000 + minor * 100 + patch);
    AppContentVersion = std::to_string(major) + "." + std::to_string(minor);
    AppVersionCode = ClampInt(major * 100000);
}

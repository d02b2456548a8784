#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

// Caps on a JSON text from outside, checked before any of it is built, so a deep or huge text costs no
// more than reading it once.
struct JsonLimits {
    std::size_t maxDepth = 64;         // nested arrays and objects
    std::size_t maxValues = 1u << 20;  // every value, member and element counted
};

// Parses outside input; nothing when it is not valid JSON or goes past the caps.
std::optional<Json> ParseJson(std::string_view text, const JsonLimits& limits = {});
// Whether an already built value stays within the caps (values made from other sources).
bool WithinJsonLimits(const Json& j, const JsonLimits& limits = {});

// Guarded reads of outside values: a value of another type, or a number that does not fit the asked
// type exactly (an int out of range, a fraction, a float past the float range), reads as nothing.
template <class T>
std::optional<T> JsonAs(const Json& v);

template <>
std::optional<bool> JsonAs<bool>(const Json& v);
template <>
std::optional<int> JsonAs<int>(const Json& v);
template <>
std::optional<std::int64_t> JsonAs<std::int64_t>(const Json& v);
template <>
std::optional<std::uint64_t> JsonAs<std::uint64_t>(const Json& v);
template <>
std::optional<double> JsonAs<double>(const Json& v);
template <>
std::optional<float> JsonAs<float>(const Json& v);
template <>
std::optional<std::string> JsonAs<std::string>(const Json& v);

// A member of an object; nothing when j is not an object or has no such member (or it is null).
const Json* JsonMember(const Json& j, std::string_view key);

// A member read as JsonAs does; a missing member, null or a wrong type all read as nothing.
template <class T>
std::optional<T> JsonField(const Json& j, std::string_view key) {
    const Json* m = JsonMember(j, key);
    return m ? JsonAs<T>(*m) : std::nullopt;
}

// The same with a fallback in place of nothing.
template <class T>
T JsonFieldOr(const Json& j, std::string_view key, T fallback) {
    return JsonField<T>(j, key).value_or(std::move(fallback));
}

// A finite number that fits a float, from a decimal text ("nan", "inf" and overflowing texts are not
// numbers here). The whole text must be the number.
std::optional<float> ParseFiniteFloat(std::string_view text);

}  // namespace engine

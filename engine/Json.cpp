/*
 * Reads JSON from outside in two passes and turns its values into exact C++ types. ParseJson first
 * streams the text through a counting handler that builds nothing, and builds the tree only when
 * the text is well formed and within the caps. WithinJsonLimits puts the same caps on a tree that
 * already exists. The JsonAs specialisations read single values; the int and float ones go through
 * the 64-bit and double ones and check the range before they narrow.
 */
#include "engine/Json.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace engine {
namespace {

// Walks the text without building anything and stops at the first cap passed.
class LimitCheck final : public nlohmann::json_sax<Json> {
public:
    explicit LimitCheck(const JsonLimits& limits) : limits_(limits) {}

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(); }
    // A key is counted as well as its value: {"a":1} comes to three here (object, key, 1) but to
    // two in WithinJsonLimits, which sees no keys.
    bool key(string_t&) override { return Value(); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    // False ends sax_parse with false, so ParseJson answers malformed text and a passed cap alike.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool Value() { return ++values_ <= limits_.maxValues; }
    // A container also counts as one value. With maxDepth 64 the 64th nested container still opens
    // and the 65th stops the parse.
    bool Open() { return ++depth_ <= limits_.maxDepth && Value(); }
    bool Close() {
        --depth_;
        return true;
    }
    // Held by reference, so the limits must outlive the check.
    const JsonLimits& limits_;
    std::size_t depth_ = 0;
    std::size_t values_ = 0;
};

// The finite test is needed because infinity equals its own floor and would pass as whole.
bool Integral(double d) {
    return std::isfinite(d) && d == std::floor(d);
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, const JsonLimits& limits) {
    LimitCheck check(limits);
    if (!Json::sax_parse(text.begin(), text.end(), &check)) return std::nullopt;
    // With exceptions off, a failed parse comes back as a discarded value instead of a throw.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

bool WithinJsonLimits(const Json& j, const JsonLimits& limits) {
    // Iterative, so a value too deep to walk by recursion is still measured.
    std::vector<std::pair<const Json*, std::size_t>> todo{{&j, 1}};
    std::size_t values = 0;
    while (!todo.empty()) {
        auto [v, depth] = todo.back();
        todo.pop_back();
        if (++values > limits.maxValues) return false;
        // Scalars are counted but never tested for depth, so in [[1]] the deepest level is 2, as
        // LimitCheck has it.
        if (!v->is_structured()) continue;
        if (depth > limits.maxDepth) return false;
        for (const Json& child : *v) todo.emplace_back(&child, depth + 1);
    }
    return true;
}

const Json* JsonMember(const Json& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return nullptr;
    // Points into j, so it is good only while j lives and is not changed.
    return &*it;
}

template <>
std::optional<bool> JsonAs<bool>(const Json& v) {
    if (!v.is_boolean()) return std::nullopt;
    return v.get<bool>();
}

template <>
std::optional<std::int64_t> JsonAs<std::int64_t>(const Json& v) {
    // Unsigned comes first because is_number_integer is true for unsigned values too, and one
    // above the int64 maximum would wrap.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_number_float()) {
        // A whole float is accepted: 3.0 reads as 3, 3.5 as nothing. The lower bound is itself a
        // valid int64, hence < there and >= above.
        double d = v.get<double>();
        // 2^63 is the first double past the range.
        if (!Integral(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

template <>
std::optional<int> JsonAs<int>(const Json& v) {
    auto x = JsonAs<std::int64_t>(v);
    if (!x || *x < std::numeric_limits<int>::min() || *x > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*x);
}

template <>
std::optional<std::uint64_t> JsonAs<std::uint64_t>(const Json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>();
    if (v.is_number_integer()) {
        auto x = v.get<std::int64_t>();
        if (x < 0) return std::nullopt;
        return static_cast<std::uint64_t>(x);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // 2^64 is the first double past the range; the cast below is undefined for anything
        // outside it.
        if (!Integral(d) || d < 0 || d >= 18446744073709551616.0) return std::nullopt;
        return static_cast<std::uint64_t>(d);
    }
    return std::nullopt;
}

template <>
std::optional<double> JsonAs<double>(const Json& v) {
    if (!v.is_number()) return std::nullopt;
    double d = v.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

template <>
std::optional<float> JsonAs<float>(const Json& v) {
    auto d = JsonAs<double>(v);
    // Only the range is guarded: 1e39 reads as nothing, while 0.1 is rounded to the nearest float.
    if (!d || std::fabs(*d) > FLT_MAX) return std::nullopt;
    return static_cast<float>(*d);
}

template <>
std::optional<std::string> JsonAs<std::string>(const Json& v) {
    if (!v.is_string()) return std::nullopt;
    return v.get<std::string>();
}

std::optional<float> ParseFiniteFloat(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Decimal digits, sign, point and exponent only: strtof would also take "nan", "inf" and hex.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E'))
            return std::nullopt;
    // strtof needs a terminated string, which a string_view does not promise.
    std::string s(text);
    char* end = nullptr;
    // strtof sets errno on a range error but never clears it, so an old ERANGE would be taken for
    // this call's.
    errno = 0;
    float f = std::strtof(s.c_str(), &end);
    // The end test refuses texts such as "1.5-" or a lone "-". Of the range errors, 1e50 gives
    // infinity and is refused, while 1e-50 is let through below.
    if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(f)) {
        // An underflow to zero or a denormal is still the number, near enough.
        if (end == s.c_str() + s.size() && errno == ERANGE && std::isfinite(f) && std::fabs(f) <= FLT_MIN)
            return f;
        return std::nullopt;
    }
    return f;
}

}  // namespace engine

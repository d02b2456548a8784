/*
 * Provides helpers for angles, Bezier curves, rounding and tagged text, plus a launch counter
 * mirrored between memory and the preference store. Helpers that need the running world look it up
 * on each call and return early without one. Unusable input gives a fixed result instead of an
 * error, such as the zero vector for too few curve points. RoundToInt builds on Round, and both
 * int conversions end in ClampToInt.
 */
#include "core/Util.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/Utils.h"
#include "engine/Preferences.h"
#include "engine/TextResources.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace {

constexpr float kRadToDeg = 57.29578f;

// Converting NaN or an out-of-range double to int is undefined behaviour, so those cases are
// answered before the cast. NaN needs its own test because it compares false with both limits.
int ClampToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

// One null transform fails the whole list. The output may then be partly filled, so callers must
// use it only when this returns true.
bool Positions(const std::vector<engine::Transform*>& transforms, std::vector<engine::Vector3>& out) {
    out.clear();
    for (engine::Transform* t : transforms) {
        if (!t) return false;
        out.push_back(t->Position());
    }
    return true;
}

}  // namespace

// A missing world, service or resource and text that does not parse all end in the same empty
// result, which LoadAsset turns into a null pointer.
std::optional<engine::Json> Util::LoadAssetJson(const std::string& assetName) {
    engine::World* world = engine::World::Current();
    if (!world) return std::nullopt;
    auto* resources = world->GetService<engine::ITextResources>();
    if (!resources) return std::nullopt;
    std::optional<std::string> text = resources->LoadText(assetName);
    if (!text) return std::nullopt;
    return engine::ParseJson(*text);
}

float Util::GetAngleFromTwoPosition(engine::Vector3 from, engine::Vector3 to, AXIS axis) {
    float radians;
    switch (axis) {
        case AXIS::X_AND_Y:
            radians = std::atan2(to.y - from.y, to.x - from.x);
            break;
        case AXIS::X_AND_Z:
            radians = std::atan2(to.z - from.z, to.x - from.x);
            break;
        default:
            return 0;
    }
    // atan2 measures from the first axis, so subtracting 90 moves zero to the second one. From the
    // origin to (1, 0) gives 0 - 90 = -90, normalized to 270; to (-1, 0) gives 180 - 90 = 90.
    return GetNormalizedAngle(radians * kRadToDeg - 90.0f);
}

float Util::GetNormalizedAngle(float angle) {
    if (!std::isfinite(angle)) return 0;
    // Far-off angles are folded first so the stepping below stays short (and ends at all for huge ones).
    if (angle < -3600.0f) angle = std::fmod(angle, 360.0f);
    // fmod keeps the sign and can return 0 for whole turns. That 0 becomes 360 to match the
    // stepping below, which leaves 360 alone: 3960 gives 360, and 3700 gives 100.
    if (angle > 3600.0f) {
        angle = std::fmod(angle, 360.0f);
        if (angle == 0) angle = 360.0f;
    }
    while (angle < 0) angle += 360.0f;
    while (angle > 360.0f) angle -= 360.0f;
    return angle;
}

// This is the squared distance, so compare it with a squared radius: points 3 and 4 apart on two
// axes give 25, not 5.
float Util::DistanceNoSqrt(engine::Vector3 a, engine::Vector3 b) {
    engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

engine::Vector3 Util::bezier2(const std::vector<engine::Vector3>& p, float t) {
    if (p.size() < 3) return engine::Vector3::Zero();
    using engine::Vector3;
    return Vector3::Lerp(Vector3::Lerp(p[0], p[1], t), Vector3::Lerp(p[1], p[2], t), t);
}

// Repeated interpolation: four points become three, then two, then the point on the curve. Only
// the first four entries are used.
engine::Vector3 Util::bezier3(const std::vector<engine::Vector3>& p, float t) {
    if (p.size() < 4) return engine::Vector3::Zero();
    using engine::Vector3;
    Vector3 ab = Vector3::Lerp(p[0], p[1], t);
    Vector3 bc = Vector3::Lerp(p[1], p[2], t);
    Vector3 cd = Vector3::Lerp(p[2], p[3], t);
    return Vector3::Lerp(Vector3::Lerp(ab, bc, t), Vector3::Lerp(bc, cd, t), t);
}

engine::Vector3 Util::bezier2(const std::vector<engine::Transform*>& points, float t) {
    std::vector<engine::Vector3> p;
    return Positions(points, p) ? bezier2(p, t) : engine::Vector3::Zero();
}

engine::Vector3 Util::bezier3(const std::vector<engine::Transform*>& points, float t) {
    std::vector<engine::Vector3> p;
    return Positions(points, p) ? bezier3(p, t) : engine::Vector3::Zero();
}

std::string Util::GetThousandCommaText(int value) {
    if (value == 0) return "0";
    return Utils::GetCurrencyNumberString(value);
}

// Without a world neither the stored nor the cached count changes. The cached count is 0 until
// this has run, so GetAppLaunchCount does not read the store itself.
void Util::IncreaseAppLaunchCount() {
    engine::World* world = engine::World::Current();
    if (!world) return;
    engine::IPreferenceStore& prefs = world->Prefs();
    int count = prefs.GetInt(PREFABS_KEY_LAUNCH_COUNT, 0);
    // Stops at the largest int, since going past it would overflow.
    if (count < std::numeric_limits<int>::max()) ++count;
    prefs.SetInt(PREFABS_KEY_LAUNCH_COUNT, count);
    prefs.Save();
    appLaunchCount = count;
}

void Util::CleastAppLaunchCount() {
    // The cached count is cleared even when no world is there to clear the stored one.
    appLaunchCount = 0;
    engine::World* world = engine::World::Current();
    if (!world) return;
    world->Prefs().SetInt(PREFABS_KEY_LAUNCH_COUNT, 0);
    world->Prefs().Save();
}

float Util::Round(float value, int digits) {
    if (!std::isfinite(value)) return value;
    if (digits < 0) digits = 0;
    if (digits > 28) digits = 28;
    // The value as the decimal m * 10^exp with a 7-digit mantissa, as a float-to-decimal conversion
    // gives; rounding then works on those digits, not on the binary value.
    char buf[32];
    // For 1.005f this prints 1.005000e+00, although the binary value lies slightly below 1.005.
    // The mantissa becomes 1005000 and exp10 -6; with two digits shift is -4, so 1005000 / 10000
    // is 100 with remainder 5000, which rounds up to 101 and gives 1.01.
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(value));
    const char* s = buf;
    bool negative = *s == '-';
    if (negative) ++s;
    long long mantissa = 0;
    for (; *s && *s != 'e'; ++s)
        if (*s >= '0' && *s <= '9') mantissa = mantissa * 10 + (*s - '0');
    // The mantissa was read with its six decimals as a whole number, so the exponent drops by 6.
    int exp10 = (*s == 'e' ? std::atoi(s + 1) : 0) - 6;
    int shift = exp10 + digits;
    if (shift >= 0) return value;  // already exact at this many digits
    long long rounded = 0;
    // Dropping more than seven digits leaves less than a tenth of a unit, so the result stays 0.
    // Exactly seven can still round up: 0.5 to no digits has mantissa 5000000 and gives 1.
    if (-shift <= 7) {
        long long p = 1;
        for (int i = 0; i < -shift; ++i) p *= 10;
        rounded = mantissa / p;
        if ((mantissa % p) * 2 >= p) ++rounded;
    }
    double result = static_cast<double>(rounded) / std::pow(10.0, digits);
    return static_cast<float>(negative ? -result : result);
}

int Util::RoundToInt(float value) {
    return ClampToInt(Round(value, 0));
}

int Util::ToInt(float value) {
    return ClampToInt(std::trunc(static_cast<double>(value)));
}

std::string Util::WithColorTag(std::string_view text, engine::Color color) {
    // Clamped first so that each channel fits two hex digits, which the nine-byte buffer counts
    // on; 0.5 becomes 127.5, rounds to 128 and prints as 80.
    auto byte = [](float c) { return static_cast<unsigned>(std::lround(engine::Clamp01(c) * 255.0f)); };
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b),
                  byte(color.a));
    std::string out = "<color=#";
    out += hex;
    out += ">";
    out += text;
    out += "</color>";
    return out;
}

/*
 * Gathers helpers for time stamps, duration and currency texts, layers, resources, the eight sides
 * and a timed wait. The integer currency overloads widen to 64 bits, and they and the double
 * overload finish in GroupDigits, which builds its text in one shared static buffer. The side
 * helpers derive from the x and y offsets or from the enum's numbering, so a change to Side must
 * be carried through them. Missing worlds, services and objects lead to empty results or no
 * action.
 */
#include "core/Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/TextResources.h"
#include "engine/Transform.h"

namespace {

// "{0:00}": at least two digits.
std::string Pad2(long long v) {
    // Room for the longest 64-bit number with its sign and terminator. Two digits are a minimum,
    // so 123 stays 123.
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", v);
    return buf;
}

// Inactive objects are included, unlike in SetLayerOnActive.
void SetLayerDepthFirst(engine::GameObject* go, int layer) {
    go->SetLayer(layer);
    for (const auto& child : go->Children()) SetLayerDepthFirst(child.get(), layer);
}

// Sets only the objects below go; the caller sets go itself.
void SetLayerOnActive(engine::GameObject* go, int layer) {
    for (const auto& child : go->Children()) {
        // Below an inactive object nothing is active in the hierarchy.
        if (!child->ActiveInHierarchy()) continue;
        child->SetLayer(layer);
        SetLayerOnActive(child.get(), layer);
    }
}

}  // namespace

int Utils::ConvertToTimestamp(const engine::DateTime& date) {
    std::int64_t seconds = (date.Micros() - Epoch.Micros()) / engine::DateTime::kMicrosPerSecond;
    return static_cast<int>(
        std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Keeps the fraction of a second and has no clamp to the int range, unlike ConvertToTimestamp.
double Utils::ConvertToTimestampDouble(const engine::DateTime& date) {
    return static_cast<double>(date.Micros() - Epoch.Micros()) / engine::DateTime::kMicrosPerSecond;
}

engine::DateTime Utils::UnixTimeStampToDateTime(double seconds) {
    // NaN is caught here because clamping would let it through.
    if (std::isnan(seconds)) return Epoch;
    const double minSeconds = -static_cast<double>(Epoch.Micros()) / engine::DateTime::kMicrosPerSecond;
    const double maxSeconds =
        static_cast<double>(engine::DateTime(9999, 12, 31, 23, 59, 59, 999).Micros() - Epoch.Micros()) /
        engine::DateTime::kMicrosPerSecond;
    return Epoch.AddSeconds(std::clamp(seconds, minSeconds, maxSeconds)).WithKind(engine::DateTimeKind::Utc);
}

int Utils::GetDurationDay(const engine::DateTime& startDate, const engine::DateTime& curDate) {
    // Only the start is cut back to midnight. From 23:00 to 01:00 the next day counts 25 hours, so
    // 1 day, although just two hours passed.
    return static_cast<int>((curDate.Micros() - startDate.Date().Micros()) / engine::DateTime::kMicrosPerDay);
}

std::string Utils::ConvertToTimeFormatString(int seconds, bool enableSimple) {
    seconds = std::max(seconds, 0);
    if (seconds == 0) return enableSimple ? "00:00" : "00:00:00";
    // Minutes within the hour, for the forms that show hours. The simple form can use the
    // undivided minutes because it stays below one hour.
    const int minutes = (seconds / 60) % 60;
    const int secs = seconds % 60;
    if (seconds < 3600 && enableSimple) return Pad2(seconds / 60) + ":" + Pad2(secs);
    // 3600 seconds gives "01:00:00" even in the simple form, and 90061 gives "1d:01:01:01" through
    // the last return.
    if (seconds < 86400) return Pad2(seconds / 3600) + ":" + Pad2(minutes) + ":" + Pad2(secs);
    return std::to_string(seconds / 86400) + "d:" + Pad2((seconds / 3600) % 24) + ":" + Pad2(minutes) + ":" +
           Pad2(secs);
}

std::string Utils::ConvertToTimeFormatString2(int seconds) {
    if (seconds <= 0) return "00:00:00";
    // From one day on, minutes and seconds are dropped: 90000 seconds gives "1D 01H".
    if (seconds >= 86400) return std::to_string(seconds / 86400) + "D " + Pad2((seconds / 3600) % 24) + "H";
    return Pad2(seconds / 3600) + ":" + Pad2((seconds / 60) % 60) + ":" + Pad2(seconds % 60);
}

// Expects bare digits, with the sign passed separately so that it does not count towards a group.
std::string Utils::GroupDigits(std::string digits, bool negative) {
    tempStringBuilder.clear();
    if (negative) tempStringBuilder += '-';
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes in wherever the digits still to come fill whole groups: 1234567 gets one
        // before 2 and one before 5. The test on i keeps 123 from starting with a comma.
        if (i > 0 && (n - i) % 3 == 0) tempStringBuilder += ',';
        tempStringBuilder += digits[i];
    }
    return tempStringBuilder;
}

std::string Utils::GetCurrencyNumberString(int value) {
    return GetCurrencyNumberString(std::int64_t{value});
}

std::string Utils::GetCurrencyNumberString(unsigned int value) {
    return GetCurrencyNumberString(std::int64_t{value});
}

std::string Utils::GetCurrencyNumberString(std::int64_t value) {
    // The magnitude as unsigned, so the smallest value has one too.
    std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return GroupDigits(std::to_string(magnitude), value < 0);
}

std::string Utils::GetCurrencyNumberString(double value) {
    if (!std::isfinite(value)) return "0";
    double rounded = std::round(value);
    if (rounded == 0) return "0";  // no "-0" for small negatives
    // The largest double has 309 digits before the point, so the buffer holds any finite value.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(rounded));
    return GroupDigits(buf, rounded < 0);
}

engine::Vector3 Utils::Bezier(float t, engine::Vector3 start, engine::Vector3 control,
                              engine::Vector3 target) {
    using engine::Vector3;
    // The curve leaves start towards control and arrives at target without usually touching
    // control: with 0, 10 and 0 at t = 0.5 both inner points are 5, and so is the result.
    return Vector3::Lerp(Vector3::Lerp(start, control, t), Vector3::Lerp(control, target, t), t);
}

void Utils::ChangeLayersRecursively(engine::Transform* transform, const std::string& layerName) {
    if (!transform || !transform->GetGameObject()) return;
    // The name is resolved before any object is touched, so an unknown one leaves the whole tree
    // unchanged.
    int layer = engine::Layers::NameToLayer(layerName);
    if (layer < 0) {
        engine::Log::Warning("No layer named " + layerName);
        return;
    }
    SetLayerDepthFirst(transform->GetGameObject(), layer);
}

void Utils::SetLayers(engine::GameObject* object, int layer) {
    if (!object) return;
    // The object itself gets the layer even when it is inactive; in that case nothing below it is
    // active in the hierarchy, so its descendants keep theirs.
    object->SetLayer(layer);
    SetLayerOnActive(object, layer);
}

std::string Utils::GetResourcesStringFile(const std::string& path) {
    engine::World* world = engine::World::Current();
    if (!world) return {};
    auto* resources = world->GetService<engine::ITextResources>();
    if (!resources) return {};
    // A missing resource and an empty one look the same to the caller.
    return resources->LoadText(path).value_or(std::string{});
}

std::map<std::string, engine::Json> Utils::JsonToDict(std::string_view json) {
    std::map<std::string, engine::Json> out;
    std::optional<engine::Json> parsed = engine::ParseJson(json);
    if (!parsed || !parsed->is_object()) return out;
    // The entries end up sorted by key, not in the order of the text.
    for (auto& [key, value] : parsed->items()) out.emplace(key, value);
    return out;
}

// Flips both axes, so the result is the opposite side and applying it twice gives the side back.
// Null and unknown values give Null.
Side Utils::MirrorSide(Side side) {
    switch (side) {
        case Side::Top:
            return Side::Bottom;
        case Side::Bottom:
            return Side::Top;
        case Side::Right:
            return Side::Left;
        case Side::Left:
            return Side::Right;
        case Side::TopRight:
            return Side::BottomLeft;
        case Side::BottomLeft:
            return Side::TopRight;
        case Side::TopLeft:
            return Side::BottomRight;
        case Side::BottomRight:
            return Side::TopLeft;
        default:
            return Side::Null;
    }
}

int Utils::SideOffsetX(Side side) {
    switch (side) {
        case Side::Right:
        case Side::TopRight:
        case Side::BottomRight:
            return 1;
        case Side::Left:
        case Side::TopLeft:
        case Side::BottomLeft:
            return -1;
        default:
            return 0;
    }
}

// Y grows upwards here: the top sides give 1 and the bottom sides -1.
int Utils::SideOffsetY(Side side) {
    switch (side) {
        case Side::Top:
        case Side::TopRight:
        case Side::TopLeft:
            return 1;
        case Side::Bottom:
        case Side::BottomRight:
        case Side::BottomLeft:
            return -1;
        default:
            return 0;
    }
}

// Keeps only the horizontal part of a side: TopRight gives Right, while Top and Bottom give Null.
Side Utils::SideHorizontal(Side side) {
    int x = SideOffsetX(side);
    return x > 0 ? Side::Right : x < 0 ? Side::Left : Side::Null;
}

Side Utils::SideVertical(Side side) {
    int y = SideOffsetY(side);
    return y > 0 ? Side::Top : y < 0 ? Side::Bottom : Side::Null;
}

bool Utils::IsDiagonalSide(Side side) {
    int v = static_cast<int>(side);
    // Relies on the four diagonals holding the values 5 to 8 in Side; renumbering the enum would
    // break this test.
    return v >= 5 && v <= 8;
}

std::string Utils::StringReplaceAt(const std::string& text, int index, char character) {
    // The negative test must come first, since the cast would turn a negative index into a huge
    // one. The index counts bytes, not characters of multi-byte text.
    if (index < 0 || static_cast<std::size_t>(index) >= text.size()) return text;
    std::string out = text;
    out[static_cast<std::size_t>(index)] = character;
    return out;
}

engine::Routine Utils::WaitFor(std::function<bool()> condition, float delay) {
    if (!condition) co_return;
    float counter = 0;
    // With a delay of 0 the loop still runs until some time has been counted, so the condition
    // must hold at least once. A negative delay ends at once without asking it.
    while (counter <= delay) {
        engine::World* world = engine::World::Current();
        if (condition())
            counter += world ? world->GetTime().unscaledDeltaTime : 0.0f;
        else
            counter = 0;
        co_await engine::NextFrame{};
    }
}

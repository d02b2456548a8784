#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

enum class Side {
    Null = 0,
    Top = 1,
    Bottom = 2,
    Right = 3,
    Left = 4,
    TopRight = 5,
    TopLeft = 6,
    BottomRight = 7,
    BottomLeft = 8
};

// Static helpers: time stamps and calendar days, duration and currency texts, curves, layers, text
// resources and list shuffles. Main thread only: the currency texts share one buffer.
class Utils {
public:
    static constexpr const char* strCurrencyHeader = "{0:#,0}";
    inline static const engine::DateTime Epoch{1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc};

    static constexpr std::array<Side, 8> allSides = {Side::Top,         Side::Bottom,    Side::Right,
                                                     Side::Left,        Side::TopRight,  Side::TopLeft,
                                                     Side::BottomRight, Side::BottomLeft};
    static constexpr std::array<Side, 4> straightSides = {Side::Top, Side::Bottom, Side::Right, Side::Left};
    static constexpr std::array<Side, 4> slantedSides = {Side::TopRight, Side::TopLeft, Side::BottomRight,
                                                         Side::BottomLeft};

    // Whole seconds from Epoch to the date's clock reading (no time-zone conversion), truncated toward
    // zero; computed in 64 bits and clamped to the int range so far dates keep their order.
    static int ConvertToTimestamp(const engine::DateTime& date);
    static double ConvertToTimestampDouble(const engine::DateTime& date);
    // Epoch plus the seconds, marked UTC; out-of-range seconds are clamped to the calendar's range,
    // and a non-number gives Epoch.
    static engine::DateTime UnixTimeStampToDateTime(double seconds);
    // Whole days from the start of startDate's calendar day to curDate, truncated toward zero.
    static int GetDurationDay(const engine::DateTime& startDate, const engine::DateTime& curDate);

    // "mm:ss" (simple, below an hour), "hh:mm:ss" below a day, else "Dd:hh:mm:ss". Negative
    // durations read as 0.
    static std::string ConvertToTimeFormatString(int seconds, bool enableSimple);
    // "hh:mm:ss", or "DD hhH" from one day; "00:00:00" for 0 or less.
    static std::string ConvertToTimeFormatString2(int seconds);

    // The number with "," between groups of three digits and no decimals ("{0:#,0}", English culture).
    static std::string GetCurrencyNumberString(int value);
    static std::string GetCurrencyNumberString(unsigned int value);
    static std::string GetCurrencyNumberString(std::int64_t value);
    // Rounded half away from zero; a non-number gives "0".
    static std::string GetCurrencyNumberString(double value);

    // Quadratic Bezier point by three clamped linear interpolations.
    static engine::Vector3 Bezier(float t, engine::Vector3 start, engine::Vector3 control,
                                  engine::Vector3 target);

    // The named layer on the object and, depth first, every descendant; nothing for an unknown name.
    static void ChangeLayersRecursively(engine::Transform* transform, const std::string& layerName);
    // The layer on the object and on every descendant active in the hierarchy.
    static void SetLayers(engine::GameObject* object, int layer);

    // The text resource at path, or the empty text.
    static std::string GetResourcesStringFile(const std::string& path);
    // The members of a JSON object; empty when the text is not a JSON object.
    static std::map<std::string, engine::Json> JsonToDict(std::string_view json);

    // No crash reporter is wired in.
    static void SetCustomKeyForCrashReport(const std::string& key, const std::string& value) {}
    static void CrashReportLog(const std::string& text) {}

    // Fisher-Yates shuffle with a generator of its own, seeded from the clock.
    template <class T>
    static void Shuffle(std::vector<T>* list) {
        if (!list) return;
        engine::Random rng(
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        int n = static_cast<int>(list->size());
        while (n > 1) {
            int k = rng.Range(0, n);
            --n;
            std::swap((*list)[k], (*list)[n]);
        }
    }
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        Shuffle(&list);
    }
    // One swap of two random positions per element, drawn from the world's shared generator; the
    // array is left as it is when no world runs.
    template <class T>
    static std::vector<T>& ShuffleArray(std::vector<T>& array) {
        engine::World* world = engine::World::Current();
        if (!world) return array;
        int length = static_cast<int>(array.size());
        for (int i = 0; i < length; ++i) {
            int a = world->Rng().Range(0, length);
            int b = world->Rng().Range(0, length);
            std::swap(array[a], array[b]);
        }
        return array;
    }

    static Side MirrorSide(Side side);
    static int SideOffsetX(Side side);
    static int SideOffsetY(Side side);
    static Side SideHorizontal(Side side);
    static Side SideVertical(Side side);
    static bool IsDiagonalSide(Side side);

    // The text with the character at index replaced; unchanged when index is outside the text.
    static std::string StringReplaceAt(const std::string& text, int index, char character);

    // Ends once the condition has held for more than delay seconds of unscaled time in a row.
    static engine::Routine WaitFor(std::function<bool()> condition, float delay);

private:
    static std::string GroupDigits(std::string digits, bool negative);
    inline static std::string tempStringBuilder;
};

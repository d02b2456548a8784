#pragma once

#include <concepts>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"

namespace engine {
class Transform;
}

enum class AXIS { X_AND_Y = 0, X_AND_Z = 1 };

// Small static helpers shared by the game.
class Util {
public:
    static constexpr const char* LOCAL_POST_LIST_DATA_KEY = "LOCAL_POST_LIST_DATA_KEY";
    static constexpr const char* PREFABS_KEY_LAUNCH_COUNT = "app_launch_count";

    // True when index names an element: 0 <= index < size. Works for vectors, std::array, spans and
    // anything else with size(); a null pointer has no elements.
    template <class C>
    requires requires(const C& c) { c.size(); }
    static bool IsSafeRange(const C& list, long long index) {
        return index >= 0 &&
               static_cast<unsigned long long>(index) < static_cast<unsigned long long>(list.size());
    }
    template <class C>
    requires requires(const C& c) { c.size(); }
    static bool IsSafeRange(const C* list, long long index) { return list && IsSafeRange(*list, index); }
    template <class T, std::size_t N>
    static bool IsSafeRange(const T (&)[N], long long index) {
        return index >= 0 && static_cast<unsigned long long>(index) < N;
    }

    // The text resource assetName read as JSON into a T; none when the resource is missing, is not
    // JSON, or T::ReadJson says it is not a T.
    template <class T>
    requires std::default_initializable<T> && requires(T& t, const engine::Json& j) {
        { t.ReadJson(j) } -> std::convertible_to<bool>;
    }
    static std::unique_ptr<T> LoadAsset(const std::string& assetName) {
        std::optional<engine::Json> json = LoadAssetJson(assetName);
        if (!json) return nullptr;
        auto asset = std::make_unique<T>();
        if (!asset->ReadJson(*json)) return nullptr;
        return asset;
    }

    template <class C, class V>
    static void MemSet(C& array, const V& value) {
        for (auto& element : array) element = value;
    }

    // Degrees in 0..360 of the direction from one point to the other in the given plane, 0 pointing
    // along +y (+z for X_AND_Z).
    static float GetAngleFromTwoPosition(engine::Vector3 from, engine::Vector3 to, AXIS axis);
    // Into 0..360: negative angles wrap up to [0, 360), angles above 360 wrap down to (0, 360].
    static float GetNormalizedAngle(float angle);

    static float DistanceNoSqrt(engine::Vector3 a, engine::Vector3 b);
    // Quadratic (three points) and cubic (four points) Bezier points, t clamped to 0..1; the zero
    // point when too few points are given.
    static engine::Vector3 bezier2(const std::vector<engine::Vector3>& points, float t);
    static engine::Vector3 bezier2(const std::vector<engine::Transform*>& points, float t);
    static engine::Vector3 bezier3(const std::vector<engine::Vector3>& points, float t);
    static engine::Vector3 bezier3(const std::vector<engine::Transform*>& points, float t);

    // "0" for zero, else the number with "," between groups of three digits.
    static std::string GetThousandCommaText(int value);

    static void IncreaseAppLaunchCount();
    static int GetAppLaunchCount() { return appLaunchCount; }
    static void CleastAppLaunchCount();

    // Rounding half away from zero of the value as a 7-digit decimal, so 2.5f gives 3 and 1.005f to
    // two digits gives 1.01.
    static int RoundToInt(float value);
    static float Round(float value, int digits);
    // Truncation toward zero, clamped to the int range.
    static int ToInt(float value);

    // The text as "<color=#RRGGBBAA>text</color>".
    static std::string WithColorTag(std::string_view text, engine::Color color);

private:
    static std::optional<engine::Json> LoadAssetJson(const std::string& assetName);

    inline static int appLaunchCount = 0;
};

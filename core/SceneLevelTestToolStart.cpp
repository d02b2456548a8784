/*
 * Takes a level range and a time scale as text and starts the data load once they are usable. Each
 * input handler keeps the raw text beside its parsed number. Text that does not parse becomes 0,
 * which OnPressTestStart refuses for all three values.
 */
#include "core/SceneLevelTestToolStart.h"

#include <charconv>
#include <cmath>

#include "core/GameDataLoadManager.h"
#include "core/Utils.h"
#include "engine/Clock.h"
#include "engine/World.h"
#include "ui/UIManager.h"

namespace {

// The whole text must be one number: "12" gives 12, but "12a", " 12" and empty text give 0, as do
// infinity and NaN for floating-point types.
template <class T>
T ParseOrZero(const std::string& text) {
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return T{};
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return T{};
    return v;
}

}  // namespace

void SceneLevelTestToolStart::OnStarted() {
    TestPlayCount = 1;
    PrefabDoingLevelTestText = ObjDoingLevelTestText;
}

void SceneLevelTestToolStart::OnValueChangedInputStartLevel(const std::string& text) {
    InputStartLevel = text;
    TestStartLevel = ParseOrZero<int>(text);
}

void SceneLevelTestToolStart::OnValueChangedInputEndLevel(const std::string& text) {
    InputEndLevel = text;
    TestEndLevel = ParseOrZero<int>(text);
}

void SceneLevelTestToolStart::OnValueChangedInputTimeScale(const std::string& text) {
    InputTimeScale = text;
    TestTimeScale = ParseOrZero<float>(text);
}

bool SceneLevelTestToolStart::OnPressTestStart() {
    // A single level, such as 5 to 5, is a valid range.
    if (TestStartLevel < 1 || TestStartLevel > TestEndLevel || !(TestTimeScale > 0)) return false;
    TestStartUnixTime = static_cast<float>(Utils::ConvertToTimestampDouble(GetWorld().Clock().LocalNow()));
    if (auto* ui = UIManager::Instance()) ui->ShowLoading();
    if (auto* loader = GameDataLoadManager::Instance()) loader->StartLoadData();
    return true;
}

#pragma once

#include <string>

#include "core/SceneClass.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// Root of the automatic level test launcher's scene (no scene loads it): a level range, a time scale
// and a start button.
class SceneLevelTestToolStart : public SceneClass {
public:
    inline static int TestStartLevel = 1;
    inline static int TestEndLevel = 100;
    inline static float TestTimeScale = 3;
    inline static int TestPlayCount = 1;
    inline static float TestStartUnixTime = 0;
    inline static engine::Ref<engine::GameObject> PrefabDoingLevelTestText;

    // The current texts of the three inputs.
    std::string InputStartLevel;
    std::string InputEndLevel;
    std::string InputTimeScale;
    engine::Ref<engine::GameObject> ObjDoingLevelTestText;

    // Text that does not parse gives 0.
    void OnValueChangedInputStartLevel(const std::string& text);
    void OnValueChangedInputEndLevel(const std::string& text);
    void OnValueChangedInputTimeScale(const std::string& text);
    // Starts the test when 1 <= start <= end and the time scale is above 0; returns whether it did.
    bool OnPressTestStart();

protected:
    void OnStarted() override;
};

#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Text;
}

// A soft-coin label rewritten from the store every frame, frozen while UIManager::holdOnUpdateSoftCoin
// is set.
class UpdateSoftCoin : public engine::Component {
public:
    engine::Ref<engine::Text> text;

    // Counts the label from what it shows to the balance now (targetValue is not read).
    void TweenTargetValue(int targetValue, float duration, float delay);
    // Counts the label by step towards targetValue, one step each delay seconds (0: each frame);
    // an earlier count stops. A target out of reach in whole steps ends on the target.
    void TweenTargetValueStep(int targetValue, int step, float delay);

protected:
    void OnStarted() override;
    void OnLateFrame() override;

private:
    engine::Routine StepRoutine(int targetValue, int step, float delay);
};

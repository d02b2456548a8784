#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

// A coin label that follows the store's balance, frozen while UIManager::holdOnUpdateCoin is set.
class UpdateCoin : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    // The balance last written; -1 so the first refresh always writes.
    int prevCoin = -1;

    // Counts the label up from what it shows to the balance now; targetValue is the same balance and
    // is not read.
    void TweenTargetValue(int targetValue, float duration, float delay);

protected:
    void OnStarted() override;
    void OnLateFrame() override;
};

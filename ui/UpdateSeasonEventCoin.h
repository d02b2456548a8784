#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

// The season-event coin label; its parent is the counter's whole group, hidden while no event runs.
class UpdateSeasonEventCoin : public engine::Component {
public:
    engine::Ref<engine::Text> text;

    // Counts the label from what it shows to the balance now (targetValue is not read).
    void TweenTargetValue(int targetValue, float duration, float delay);
    // Opens the season-event shop.
    void OnPressButton();

protected:
    void OnStarted() override;
    void OnLateFrame() override;
};

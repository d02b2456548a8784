#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

// Remembers its object's anchored position and, when asked, moves it to `yPosition` on tall screens.
class SupportNotchScreenAnchoredPosition : public engine::Component {
public:
    bool SupportOrientation = false;
    float yPosition = 0;
    engine::Vector2 orgAnchoredPosition{};
    bool isNotchScreen = false;
    bool isPortraitView = true;

    // Sets the anchored y to yPosition, keeping x.
    void SetPosition();

protected:
    void OnStarted() override;
};

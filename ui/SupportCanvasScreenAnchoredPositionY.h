#pragma once

#include "engine/Component.h"

// A y position for its object on other screens; nothing applies it.
class SupportCanvasScreenAnchoredPositionY : public engine::Component {
public:
    float yPosition = 0;
};

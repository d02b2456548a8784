#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

// The sprite drawn for a board object (slot tile, piece, cursor, board background). It carries the same
// fields as the engine's sprite renderer so the board code does not care which one draws.
class BoardSprite : public engine::Component {
public:
    std::string sprite;
    engine::Color color = engine::Color::White();
    int sortingOrder = 0;
};

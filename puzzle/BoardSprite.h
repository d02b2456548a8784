#pragma once

#include "engine/render/SpriteRenderer.h"

// The sprite drawn for a board object (slot tile, piece, cursor, board background).
using BoardSprite = engine::SpriteRenderer;

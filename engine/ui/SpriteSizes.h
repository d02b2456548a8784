#pragma once

#include <optional>
#include <string_view>

#include "engine/Math.h"

namespace engine {

// Pixel sizes of sprites by name, for native sizing. The sprite catalogue provides it as a world service.
class ISpriteSizes {
public:
    virtual ~ISpriteSizes() = default;
    virtual std::optional<Vector2> SpriteSize(std::string_view sprite) const = 0;
};

}  // namespace engine

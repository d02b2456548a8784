#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SpriteRenderer;
class Text;
}  // namespace engine

// Components that pick a sprite by an id or a count from a list set in the scene.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SpriteRenderer;
class Text;
}  // namespace engine

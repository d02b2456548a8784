#pragma once

#include "core/SceneClass.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}

// Root of the Game scene; everything of the level lives under it and goes with it.
class SceneGame : public SceneClass {
public:
    engine::Ref<engine::Image> ImageBG;
    engine::Color orgGameBGColor = engine::Color::White();
};

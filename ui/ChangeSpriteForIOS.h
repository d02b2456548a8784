#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

// A sprite swapped in on iOS only (the "platform" setting); elsewhere nothing changes.
class ChangeSpriteForIOS : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> targetSpriteRenderer;
    std::string changeSprite;

protected:
    void OnStarted() override;
};

#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// A pooled board effect: shows a piece or the coin look and goes back to its pool after its duration.
class VfxEffect : public engine::Component {
public:
    // Seconds until it goes back; -1 never.
    float _duration = 1;
    float _timer = 0;
    std::string _sound;
    engine::Ref<engine::Image> _imgBlock;
    engine::Ref<engine::GameObject> _objCoin;

    // Empty sprite: the board's fallback picture.
    void Init(const std::string& sprite, bool isCoin);
    void SetRotEffect(engine::Vector3 direction);

protected:
    void OnFrame() override;
};

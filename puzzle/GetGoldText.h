#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A pooled floating text with an icon; goes back to its pool after its duration.
class GetGoldText : public engine::Component {
public:
    engine::Ref<engine::Image> _imgIcon;
    engine::Ref<engine::Text> _txtExplane;
    float _duration = 1;
    float _timer = 0;

    void Init(const std::string& text);
    void ChangeIcon(const std::string& sprite);

protected:
    void OnFrame() override;
};

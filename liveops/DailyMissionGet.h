#pragma once

#include <string>

#include "core/ServerItemIndex.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// A small reward icon of the daily mission with its count.
class DailyMissionGet : public engine::Component {
public:
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtCount;
    engine::Ref<engine::GameObject> objTxt;

    void Set(const std::string& sprite);
    void Set(const std::string& sprite, bool isCountView);
    void Set(const std::string& sprite, ServerItemIndex id, const std::string& text);
};

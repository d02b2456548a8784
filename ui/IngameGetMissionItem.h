#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SpriteRenderer;
class Text;
}  // namespace engine

// The picture of a collected mission item in a level, with its count as "+n".
class IngameGetMissionItem : public engine::Component {
public:
    struct IngameGetItem {
        int id = 0;
        std::string sp;
    };
    engine::Ref<engine::SpriteRenderer> renderer;
    std::vector<IngameGetItem> listItem;
    engine::Ref<engine::Text> txtCount;

    // The sprite of the last entry with that id; the renderer keeps its sprite when none matches.
    void Set(int id);
    void Set(int id, int count);
};

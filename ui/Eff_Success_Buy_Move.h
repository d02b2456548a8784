#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SpriteRenderer;
class Text;
}  // namespace engine

// The picture of a bought pack by its count.
class Eff_Success_Buy_Move : public engine::Component {
public:
    struct MoveItem {
        int count = 0;
        std::string sp;
    };
    std::vector<MoveItem> listItems;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void Set(int count);
};

#pragma once

#include <string>

#include "core/ServerItemIndex.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The pooled reward icon "ItemEffect" of the item fly effect: a picture and, for counted rewards, its
// count.
class ItemEffect : public engine::Component {
public:
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Text> txtCount;

    // The picture alone.
    void Set(const std::string& sprite, ServerItemIndex id);
    // The picture with its count: "30m" for the minute kinds, else "x2".
    void Set(const std::string& sprite, int count, ServerItemIndex id);
};

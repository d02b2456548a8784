#pragma once

#include <string>
#include <string_view>

namespace engine {

// The fixed table of named object layers (0..31). Unnamed slots are free for game layers.
class Layers {
public:
    static constexpr int kCount = 32;
    // The layer with this name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of the layer, or the empty text for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
};

}  // namespace engine

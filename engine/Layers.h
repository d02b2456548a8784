#pragma once

#include <string>
#include <string_view>

namespace engine {

// The table of named object layers (0..31). The engine names its own layers (Default, TransparentFX,
// Ignore Raycast, Water, UI); a game names the free ones it uses, once, when it registers its scenes.
class Layers {
public:
    static constexpr int kCount = 32;
    // The layer with this name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of the layer, or the empty text for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Names a free layer. Naming a layer again with its own name is allowed; false for an engine layer,
    // a layer out of range, an empty name, a layer named otherwise or a name another layer has.
    static bool Name(int layer, std::string_view name);
};

}  // namespace engine

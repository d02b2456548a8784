/*
 * Looks up layer names and numbers in one process-wide table, where a game can fill empty slots
 * but not rename or clear a filled one.
 */
#include "engine/Layers.h"

#include <array>

namespace engine {
namespace {

// Slots without text, number 3 among them, are free for a game to name.
constexpr std::array<std::string_view, Layers::kCount> kEngineNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI",
};

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> out;
        for (int i = 0; i < Layers::kCount; ++i) out[i] = std::string(kEngineNames[i]);
        return out;
    }();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Empty text marks a free slot, so it would otherwise match layer 3.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (Names()[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[layer];
}

bool Layers::Name(int layer, std::string_view name) {
    if (layer < 0 || layer >= kCount || name.empty() || !kEngineNames[layer].empty()) return false;
    std::string& slot = Names()[layer];
    // Tested before the duplicate search, which would find this very layer.
    if (slot == name) return true;
    if (!slot.empty() || NameToLayer(name) >= 0) return false;
    slot = std::string(name);
    return true;
}

}  // namespace engine

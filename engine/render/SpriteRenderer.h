#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Draws a catalogue sprite at its object's transform, seen through the cameras whose culling mask holds
// the object's layer. Its world size is the sprite's pixel size over its pixels per unit, times the
// object's scale. Sorting: sortingLayer, then sortingOrder (higher on top), then creation order.
class SpriteRenderer : public Component {
public:
    std::string sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingLayer = 0;
    int sortingOrder = 0;

protected:
    void OnCreated() override;
    void OnDisposed() override;
};

}  // namespace engine

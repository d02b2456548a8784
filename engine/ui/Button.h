#pragma once

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises onClick when tapped (pressed and released over it) while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // A click from code, under the same conditions as a tap.
    void Click();
};

}  // namespace engine

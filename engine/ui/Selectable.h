#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/input/EventHandlers.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
// How a control shows its state: by tinting its target graphic, or not at all (a subclass may show it
// its own way).
enum class SelectableTransition { None, ColorTint };

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

// Base of the pointer-driven controls. Its state follows the pointer (highlighted while over it, pressed
// while pressed over it) unless it is not interactable, and tints the target graphic with the state's
// colour. It is interactable when its own flag is set and every canvas group above allows it.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    // The graphic tinted by state; the graphic on the same object when left empty.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    SelectableTransition transition = SelectableTransition::ColorTint;

    bool IsInteractable() const;
    SelectionState CurrentState() const;
    Color StateColor() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    void OnCreated() override;
    void OnDeactivated() override;
    void OnLateFrame() override;
    void ApplyTint();
    // Called once with the first state and then whenever the state changes.
    virtual void DoStateTransition(SelectionState) {}

private:
    bool stateReported_ = false;
    SelectionState lastState_ = SelectionState::Normal;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace engine

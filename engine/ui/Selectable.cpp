/*
 * Reduces pointer flags and interactability to one state and shows it as a tint on the target
 * graphic. The pointer handlers set a flag and call ApplyTint, which works the state out afresh
 * and passes it to DoStateTransition if it differs from the last one reported.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::OnCreated() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::InteractableAt(GetGameObject());
}

// The order of the tests is the priority. A press dragged off the control reads as Normal, and as
// Pressed again on return, because the down flag lasts until release.
SelectionState Selectable::CurrentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::StateColor() const {
    Color c;
    switch (CurrentState()) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    float m = colors.colorMultiplier;
    // A multiplier above 1 saturates: 0.78 * 2 becomes 1. Alpha is scaled too.
    return {std::min(c.r * m, 1.0f), std::min(c.g * m, 1.0f), std::min(c.b * m, 1.0f),
            std::min(c.a * m, 1.0f)};
}

void Selectable::ApplyTint() {
    // Written on every call, so edits to the colours show without a state change.
    if (transition == SelectableTransition::ColorTint)
        if (Graphic* g = targetGraphic.Get()) g->tint = StateColor();
    SelectionState state = CurrentState();
    // The flag lets the first report through even when the state equals lastState_'s initial
    // Normal.
    if (stateReported_ && state == lastState_) return;
    stateReported_ = true;
    lastState_ = state;
    DoStateTransition(state);
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    ApplyTint();
}
void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ApplyTint();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyTint();
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyTint();
}

void Selectable::OnDeactivated() {
    pointerDown_ = pointerInside_ = false;
    ApplyTint();
}

// Interactable flags and canvas groups change without telling anyone; the tint catches up each frame.
void Selectable::OnLateFrame() {
    ApplyTint();
}

}  // namespace engine

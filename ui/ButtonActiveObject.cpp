/*
 * Swaps two child objects to show whether the button can be pressed, in place of the built-in
 * transition.
 */
#include "ui/ButtonActiveObject.h"

#include "engine/GameObject.h"

void ButtonActiveObject::OnStarted() {
    engine::Button::OnStarted();
    transition = engine::SelectableTransition::None;
}

void ButtonActiveObject::DoStateTransition(engine::SelectionState state) {
    bool normal = state == engine::SelectionState::Normal;
    bool disabled = state == engine::SelectionState::Disabled;
    // Other states, such as pressed, leave both objects as they were, so the button keeps its
    // normal look during a press.
    if (!normal && !disabled) return;
    if (engine::GameObject* n = ObjNormalState.Get()) n->SetActive(normal);
    if (engine::GameObject* d = ObjDisabledState.Get()) d->SetActive(disabled);
}

#pragma once

#include "engine/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class GameObject;
}

// A button that shows its state by swapping child objects instead of tinting: the normal object while it
// can be pressed, the disabled one while it cannot.
class ButtonActiveObject : public engine::Button {
public:
    engine::Ref<engine::GameObject> ObjNormalState;
    engine::Ref<engine::GameObject> ObjDisabledState;

protected:
    void OnStarted() override;
    void DoStateTransition(engine::SelectionState state) override;
};

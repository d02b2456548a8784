#pragma once

#include "engine/Component.h"

// Slides a popup's close button in from the mirrored side of its anchored y.
class AnimatePopupCloseButton : public engine::Component {
protected:
    void OnStarted() override;
};

#pragma once

#include "engine/Component.h"

// Starts the cross-promotion request when its object starts. No scene carries one by default.
class QelCrossPromotionDemo : public engine::Component {
protected:
    void OnStarted() override;
};

#pragma once

#include "engine/Component.h"

// Shows the running season event's coin on its object's image, at the sprite's own size.
class ChangeSpriteSeasonEventCoin : public engine::Component {
protected:
    void OnStarted() override;
};

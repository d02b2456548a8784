#pragma once

#include "engine/Component.h"

namespace QelBuildUp {

// "Not enough soft coins": rises and fades over its animation time while its scale pulses, then goes.
class NeedSoftCoinMessage : public engine::Component {
public:
    float animationTime = 1.0f;
    float rise = 110;

    // Only the sound: the message object itself is made by whoever shows it.
    static void Create();

protected:
    void OnStarted() override;
};

}  // namespace QelBuildUp

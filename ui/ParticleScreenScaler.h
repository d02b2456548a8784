#pragma once

#include "engine/Component.h"

// Scales the particle systems under its object to the screen, so bursts keep their size on any aspect:
// each gets the uniform scale (short side x 960) / (long side x 640).
class ParticleScreenScaler : public engine::Component {
public:
    static float ScaleFor(int width, int height);

protected:
    void OnActivated() override;
};

/*
 * On activation walks all descendants of its object and gives those with a particle system one
 * uniform scale. The scale comes from the screen size at that moment, so a later size change has
 * no effect until the next activation.
 */
#include "ui/ParticleScreenScaler.h"

#include <algorithm>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"

// Sorting the sides makes portrait and landscape agree: 720 x 1280 gives 691200 / 819200, about
// 0.84, either way round. A screen without a size gives 1.
float ParticleScreenScaler::ScaleFor(int width, int height) {
    float w = static_cast<float>(std::min(width, height));
    float h = static_cast<float>(std::max(width, height));
    return h > 0 ? (w * 960) / (h * 640) : 1;
}

void ParticleScreenScaler::OnActivated() {
    const engine::Screen& s = engine::Screen::Of(GetWorld());
    float k = ScaleFor(s.width, s.height);
    std::function<void(engine::GameObject*)> visit = [&](engine::GameObject* go) {
        for (const auto& child : go->Children()) {
            if (child->GetComponent<engine::ParticleSystem>())
                child->GetTransform()->SetLocalScale({k, k, k});
            visit(child.get());
        }
    };
    visit(GetGameObject());
}

/*
 * Adds a sprite component to its world's registry on creation and removes it again on disposal.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/World.h"
#include "engine/ui/ComponentRegistry.h"

namespace engine {

void SpriteRenderer::OnCreated() {
    ComponentRegistry<SpriteRenderer>::Of(GetWorld()).Add(this);
}

void SpriteRenderer::OnDisposed() {
    ComponentRegistry<SpriteRenderer>::Of(GetWorld()).Remove(this);
}

}  // namespace engine

/*
 * Swaps the renderer's sprite once at start when the platform setting is exactly "ios"; an empty
 * changeSprite or an unset target changes nothing.
 */
#include "ui/ChangeSpriteForIOS.h"

#include "core/DeploySettings.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/UIManager.h"

void ChangeSpriteForIOS::OnStarted() {
    if (DeploySettings::Of(GetWorld()).Get(UIManager::kPlatformKey) != "ios") return;
    if (engine::SpriteRenderer* r = targetSpriteRenderer.Get(); r && !changeSprite.empty())
        r->sprite = changeSprite;
}

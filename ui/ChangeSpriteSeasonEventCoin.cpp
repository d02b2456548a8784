#include "ui/ChangeSpriteSeasonEventCoin.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "liveops/SeasonEventData.h"

// Runs once at start and keeps the image as it is when the event data gives no sprite name.
void ChangeSpriteSeasonEventCoin::OnStarted() {
    std::string sprite = SeasonEventData::GetSeasonEventCoinSprite();
    if (sprite.empty()) return;
    auto* image = GetGameObject()->GetComponent<engine::Image>();
    if (!image) return;
    image->sprite = sprite;
    // Comes after the sprite is set, so that the size is taken from the new one.
    image->SetNativeSize();
}

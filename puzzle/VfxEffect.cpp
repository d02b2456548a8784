/*
 * Dresses a pooled effect as a piece or a coin, then counts its time and hands it back.
 */
#include "puzzle/VfxEffect.h"

#include <cmath>

#include "engine/World.h"
#include "engine/ui/Image.h"
#include "puzzle/EffectPool.h"
#include "puzzle/VrenBoard.h"

void VfxEffect::Init(const std::string& sprite, bool isCoin) {
    if (isCoin) {
        if (auto* img = _imgBlock.Get()) img->GetGameObject()->SetActive(false);
        if (auto* coin = _objCoin.Get()) coin->SetActive(true);
    } else {
        if (auto* img = _imgBlock.Get()) {
            std::string shown = sprite;
            if (shown.empty()) {
                const auto& fallback = VrenBoard::Instance()->_blockSprite;
                // Index 5 needs at least six pictures; with fewer, the sprite stays empty.
                if (fallback.size() > 5) shown = fallback[5];
            }
            img->sprite = shown;
            img->GetGameObject()->SetActive(true);
        }
        if (auto* coin = _objCoin.Get()) coin->SetActive(false);
    }
    // A rented object still carries the time of its last use.
    _timer = 0;
    if (_duration == 0) _duration = 1;
}

void VfxEffect::SetRotEffect(engine::Vector3 direction) {
    float deg = std::atan2(direction.y, direction.x) * 180.0f / 3.14159265f;
    // Artwork points up at rotation 0: direction (0, 1) is 90 degrees, less 90 gives 0.
    GetTransform()->SetRotationZ(deg - 90.0f);
}

void VfxEffect::OnFrame() {
    if (_duration == -1) return;
    _timer += GetWorld().GetTime().deltaTime;
    if (_timer >= _duration) EffectPool::Instance()->ReturnObject(this);
}

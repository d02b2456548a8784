/*
 * Polls the device's toast list each late frame, showing the newest unseen entry at full alpha and
 * then fading it out on unscaled time.
 */
#include "lobby/LobbyToast.h"

#include <algorithm>

#include "engine/Device.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

void LobbyToast::OnStarted() {
    // Toasts from before this lobby are old news.
    seen_ = engine::Device::Of(GetWorld()).Toasts().size();
    if (engine::CanvasGroup* g = group.Get()) g->alpha = 0;
}

void LobbyToast::OnLateFrame() {
    const auto& toasts = engine::Device::Of(GetWorld()).Toasts();
    if (toasts.size() > seen_) {
        seen_ = toasts.size();
        if (engine::Text* t = label.Get()) t->text = toasts.back();
        left_ = kShowSeconds + kFadeSeconds;
    }
    engine::CanvasGroup* g = group.Get();
    if (!g) return;
    left_ = std::max(0.0f, left_ - GetWorld().GetTime().unscaledDeltaTime);
    // Stays clamped at 1 until 0.3 s remain; with 0.15 s left the alpha is 0.5.
    g->alpha = std::min(1.0f, left_ / kFadeSeconds);
}

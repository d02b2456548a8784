/*
 * Plays a panel's show and hide clips by stepping their time by hand. A non-empty currentClip
 * means this panel holds one count in the shared uiAnimation; finishing, interruption and disposal
 * each give that count back as they clear the name.
 */
#include "ui/CPanel.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/LegacyAnimation.h"

void CPanel::SetActive(bool active) {
    engine::GameObject* go = GetGameObject();
    if (go->ActiveSelf() == active) return;
    // A clip cut short still counts out.
    if (!currentClip.empty()) --uiAnimation;
    currentClip.clear();
    if (active) {
        go->SetActive(true);
        if (!show.empty()) StartClip(show);
    } else if (!hide.empty()) {
        StartClip(hide);
    } else {
        go->SetActive(false);
    }
}

void CPanel::StartClip(const std::string& clip) {
    auto* animation = GetComponent<engine::LegacyAnimation>();
    if (!animation || !animation->HasClip(clip)) {
        // Without a playable hide clip Advance would never reach the end that deactivates the
        // object, so it is done here.
        if (clip == hide) GetGameObject()->SetActive(false);
        return;
    }
    currentClip = clip;
    clipTime_ = 0;
    ++uiAnimation;
    // Samples the first pose at once instead of a frame later; a clip of zero length also ends
    // here.
    Advance(0);
}

bool CPanel::Advance(float seconds) {
    auto* animation = GetComponent<engine::LegacyAnimation>();
    if (!animation || currentClip.empty()) return false;
    clipTime_ += seconds;
    float length = animation->Length(currentClip);
    if (auto* state = animation->GetState(currentClip)) state->enabled = true;
    // The clamp makes the last sample the clip's exact end pose when a frame overshoots it.
    animation->SetTime(currentClip, std::min(clipTime_, length));
    animation->Sample();
    if (clipTime_ < length) return true;
    bool wasHide = currentClip == hide;
    currentClip.clear();
    --uiAnimation;
    if (wasHide) GetGameObject()->SetActive(false);
    return false;
}

void CPanel::OnFrame() {
    if (currentClip.empty()) return;
    // A 2 second hitch moves the clip on by only 0.3333 seconds.
    Advance(std::min(GetWorld().GetTime().unscaledDeltaTime, kMaxFrameSeconds));
}

void CPanel::OnDisposed() {
    if (!currentClip.empty()) --uiAnimation;
    currentClip.clear();
}

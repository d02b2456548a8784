/*
 * Switches a canvas scaler between its own match value and a tall-screen one, by the screen's
 * height over width. The scaler's value is recorded at start, and late frames compare the screen
 * size with the last one seen, so the choice is made again only after a change.
 */
#include "ui/SupportNotchScreenCanvasScaler.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/CanvasScaler.h"

void SupportNotchScreenCanvasScaler::FitPortrait(engine::GameObject* obj) {
    if (!obj) return;
    auto* scaler = obj->GetComponent<engine::CanvasScaler>();
    if (!scaler) scaler = obj->AddComponent<engine::CanvasScaler>();
    scaler->matchWidthOrHeight = 1;
    if (!obj->GetComponent<SupportNotchScreenCanvasScaler>())
        obj->AddComponent<SupportNotchScreenCanvasScaler>()->matchWidthOrHeight = 0;
}

void SupportNotchScreenCanvasScaler::OnStarted() {
    if (auto* scaler = GetComponent<engine::CanvasScaler>())
        orgMathWidthOrHeight = scaler->matchWidthOrHeight;
    // Must follow the recording above, since Apply may overwrite the scaler's match.
    Apply();
}

void SupportNotchScreenCanvasScaler::OnLateFrame() {
    const engine::Screen& s = engine::Screen::Of(GetWorld());
    if (s.width != seenWidth_ || s.height != seenHeight_) Apply();
}

void SupportNotchScreenCanvasScaler::Apply() {
    const engine::Screen& s = engine::Screen::Of(GetWorld());
    seenWidth_ = s.width;
    seenHeight_ = s.height;
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler || s.width <= 0) return;
    // For example 1080 x 2400 gives 2.22 and counts as tall, while 1080 x 1920 gives 1.78 and does
    // not.
    float ratio = static_cast<float>(s.height) / static_cast<float>(s.width);
    isNotchScreen = ratio >= kTallRatio;
    float match = isNotchScreen ? matchWidthOrHeight : orgMathWidthOrHeight;
    if (scaler->matchWidthOrHeight != match) scaler->SetMatchWidthOrHeight(match);
}

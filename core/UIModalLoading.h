#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/ui/CanvasGroup.h"

// The loading veil the UI shell shows while it waits. Its fades run in its own per-frame hook, so they
// pause while the veil is hidden.
class UIModalLoading : public engine::Component {
public:
    enum class FadeState { None = 0, FadeIn = 1, FadeOut = 2 };

    float FadeInTimes = 0.4f;
    float FadeOutTimes = 0.4f;
    FadeState CurFadeState = FadeState::None;
    float fadeDeltaTime = 0;
    std::function<void()> OnCompleteFadeIn;
    std::function<void()> OnCompleteFadeOut;
    engine::Ref<engine::CanvasGroup> PanelObject;

    // Shows the veil and fades it in; a new call replaces the callback and restarts from alpha 0.
    void FadeIn(std::function<void()> onEventFadeInEnd = nullptr);
    // Fades out from full alpha and hides the veil at the end. It does not show a hidden veil, whose
    // fade then waits until it is shown.
    void FadeOut(std::function<void()> onEventFadeOutEnd = nullptr);

protected:
    void OnFrame() override;

private:
    void SetAlpha(float a);
};

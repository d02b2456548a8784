/*
 * Covers the screen for a scene switch and uncovers it again, in coroutines that must run in that
 * order. StartSceneChangeEffect shows one panel and remembers its canvas group, and FadeOut later
 * works on that remembered group. Color and FirstLoad fade in by alpha, while PaintRoller and
 * Curtain start an animation and wait a fixed time. FadeOutForCurtain is the opening half that
 * plays the curtain's own animation instead of fading.
 */
#include "core/UISceneLoading.h"

#include "ui/SoundSFX.h"

#include <algorithm>

#include "engine/Sound.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"

using engine::Routine;

void UISceneLoading::OnCreated() {
    HidePanels();
}

void UISceneLoading::HidePanels() {
    for (auto& p : ObjectPanels)
        if (auto* go = p.Get()) go->SetActive(false);
}

void UISceneLoading::SetAlpha(float a) {
    if (auto* g = currentCanvasGroup.Get()) g->alpha = a;
}

float UISceneLoading::CurrentAlpha() const {
    auto* g = currentCanvasGroup.Get();
    return g ? g->alpha : -1.0f;
}

// Steps the alpha once per frame. The clamp on the clock makes the last quotient exactly 1, which
// ends the loop without overshooting.
Routine UISceneLoading::FadeIn() {
    float alpha = 0;
    SetAlpha(0);
    fadeDeltaTime = 0;
    while (alpha < 1) {
        co_await engine::NextFrame{};
        fadeDeltaTime = std::min(FadeInDefaultTimes, fadeDeltaTime + GetWorld().GetTime().deltaTime);
        alpha = fadeDeltaTime / FadeInDefaultTimes;
        SetAlpha(alpha);
    }
}

Routine UISceneLoading::StartSceneChangeEffect(SceneChangeEffect effect, engine::Color fadeColor) {
    // None and Max have no panel, so they must leave before the value is used as an index; the
    // overlay then stays as it was.
    if (effect == SceneChangeEffect::None || effect == SceneChangeEffect::Max) co_return;
    GetGameObject()->SetActive(true);
    // The opening halves switch off only the overlay object, so the panel of an earlier switch can
    // still be active here.
    HidePanels();
    engine::GameObject* panel = ObjectPanels[static_cast<int>(effect)].Get();
    if (panel) {
        panel->SetActive(true);
        currentCanvasGroup = panel->GetComponent<engine::CanvasGroup>();
    }
    // Set before the first wait, so ShownEffect already answers while the closing half is running.
    shownEffect_ = effect;
    switch (effect) {
        case SceneChangeEffect::Color:
            fadeColor_ = fadeColor;
            if (panel)
                if (auto* image = panel->GetComponent<engine::Image>()) image->color = fadeColor;
            co_await FadeIn();
            break;
        case SceneChangeEffect::FirstLoad:
            co_await FadeIn();
            break;
        case SceneChangeEffect::PaintRoller:
            SoundSFX::Play(SFXIndex::BlueprintPaper);
            SetAlpha(1);
            if (panel)
                if (auto* animator = panel->GetComponent<engine::Animator>()) animator->SetTrigger("Paint");
            co_await engine::WaitSeconds(1.5);
            break;
        case SceneChangeEffect::Curtain: {
            SetAlpha(1);
            SoundSFX::Play(SFXIndex::SceneChangeEffectCurtainClose);
            // Held as a Ref and asked again after the wait, because the panel may be gone by the
            // next frame.
            engine::Ref<engine::SkeletonAnimation> curtain(
                panel ? panel->GetComponent<engine::SkeletonAnimation>() : nullptr);
            if (auto* s = curtain.Get()) {
                s->SetColor(engine::Color(1, 1, 1, 0));
                s->SetAnimation(0, "Close", false);
            }
            // One frame hidden, so the old pose of the curtain is never seen.
            co_await engine::NextFrame{};
            if (auto* s = curtain.Get()) s->SetAlpha(1);
            co_await engine::WaitSeconds(1.7);
            break;
        }
        default:
            break;
    }
}

Routine UISceneLoading::FadeOut(engine::GameObject* objDestroy) {
    // With no group to fade the overlay is hidden at once, and objDestroy is left alone.
    if (!currentCanvasGroup) {
        GetGameObject()->SetActive(false);
        co_return;
    }
    engine::Ref<engine::GameObject> toDestroy(objDestroy);
    engine::Ref<engine::CanvasGroup> destroyGroup(objDestroy ? objDestroy->GetComponent<engine::CanvasGroup>()
                                                             : nullptr);
    // Noted before the fade, as the group may be gone by the end. An object that starts without a
    // canvas group is neither faded nor destroyed here.
    const bool hadGroup = static_cast<bool>(destroyGroup);
    fadeDeltaTime = 0;
    float alpha = 1;
    SetAlpha(1);
    while (alpha > 0) {
        co_await engine::NextFrame{};
        fadeDeltaTime = std::min(FadeOutDefaultTimes, fadeDeltaTime + GetWorld().GetTime().deltaTime);
        alpha = 1 - fadeDeltaTime / 0.8f;
        SetAlpha(alpha);
        if (auto* g = destroyGroup.Get()) g->alpha = alpha;
    }
    if (hadGroup)
        if (auto* go = toDestroy.Get()) GetWorld().Destroy(go);
    GetGameObject()->SetActive(false);
}

Routine UISceneLoading::FadeOutForCurtain(engine::GameObject* objDestroy) {
    SetAlpha(1);
    SoundSFX::Play(SFXIndex::SceneChangeEffectCurtainOpen);
    // Here the object goes before the wait, not after it as in FadeOut. The condition is the same:
    // only an object with a canvas group is destroyed.
    if (objDestroy && objDestroy->GetComponent<engine::CanvasGroup>()) GetWorld().Destroy(objDestroy);
    if (auto* panel = ObjectPanels[static_cast<int>(SceneChangeEffect::Curtain)].Get())
        if (auto* s = panel->GetComponent<engine::SkeletonAnimation>()) s->SetAnimation(0, "Open", false);
    co_await engine::WaitSeconds(1.7);
    GetGameObject()->SetActive(false);
}

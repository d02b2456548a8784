#include "core/UISceneLoading.h"

#include <algorithm>

#include "engine/World.h"

using engine::Routine;

void UISceneLoading::OnCreated() {
    panelShown_ = false;
    shownEffect_ = SceneChangeEffect::None;
}

void UISceneLoading::ShowPanel(SceneChangeEffect effect) {
    GetGameObject()->SetActive(true);
    shownEffect_ = effect;
    panelShown_ = true;
}

Routine UISceneLoading::FadeIn() {
    alpha_ = 0;
    fadeDeltaTime = 0;
    while (alpha_ < 1) {
        co_await engine::NextFrame{};
        fadeDeltaTime = std::min(FadeInDefaultTimes, fadeDeltaTime + GetWorld().GetTime().deltaTime);
        alpha_ = fadeDeltaTime / FadeInDefaultTimes;
    }
}

Routine UISceneLoading::StartSceneChangeEffect(SceneChangeEffect effect, engine::Color fadeColor) {
    if (effect == SceneChangeEffect::None) co_return;
    ShowPanel(effect);
    switch (effect) {
        case SceneChangeEffect::Color:
            fadeColor_ = fadeColor;
            co_await FadeIn();
            break;
        case SceneChangeEffect::FirstLoad:
            co_await FadeIn();
            break;
        case SceneChangeEffect::PaintRoller:
            alpha_ = 1;
            co_await engine::WaitSeconds(1.5);
            break;
        case SceneChangeEffect::Curtain:
            alpha_ = 1;
            co_await engine::NextFrame{};
            co_await engine::WaitSeconds(1.7);
            break;
        default:
            break;
    }
}

Routine UISceneLoading::FadeOut(engine::GameObject* objDestroy) {
    if (!panelShown_) {
        GetGameObject()->SetActive(false);
        co_return;
    }
    engine::Ref<engine::GameObject> toDestroy(objDestroy);
    fadeDeltaTime = 0;
    alpha_ = 1;
    while (alpha_ > 0) {
        co_await engine::NextFrame{};
        fadeDeltaTime = std::min(FadeOutDefaultTimes, fadeDeltaTime + GetWorld().GetTime().deltaTime);
        alpha_ = 1 - fadeDeltaTime / 0.8f;
    }
    GetGameObject()->SetActive(false);
}

Routine UISceneLoading::FadeOutForCurtain(engine::GameObject* objDestroy) {
    alpha_ = 1;
    co_await engine::WaitSeconds(1.7);
    GetGameObject()->SetActive(false);
}

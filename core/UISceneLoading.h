#pragma once

#include "core/SceneTypes.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

// The full-screen overlay that covers a scene switch: a closing half before the old scene goes and an
// opening half after the new one is shown.
class UISceneLoading : public engine::Component {
public:
    inline static float FadeOutDefaultTimes = 0.8f;
    float FadeInDefaultTimes = 0.6f;
    SceneChangeEffect currentChangeEffect = SceneChangeEffect::None;
    float fadeDeltaTime = 0;

    engine::Routine StartSceneChangeEffect(SceneChangeEffect effect, engine::Color fadeColor);
    engine::Routine FadeOut(engine::GameObject* objDestroy);
    engine::Routine FadeOutForCurtain(engine::GameObject* objDestroy);

    // The alpha of the panel last shown; negative while no panel was ever shown.
    float CurrentAlpha() const { return panelShown_ ? alpha_ : -1.0f; }
    SceneChangeEffect ShownEffect() const { return shownEffect_; }
    engine::Color FadeColor() const { return fadeColor_; }

protected:
    void OnCreated() override;

private:
    void ShowPanel(SceneChangeEffect effect);
    engine::Routine FadeIn();

    bool panelShown_ = false;
    float alpha_ = 0;
    SceneChangeEffect shownEffect_ = SceneChangeEffect::None;
    engine::Color fadeColor_{0, 0, 0, 1};
};

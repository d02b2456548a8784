#pragma once

#include <array>

#include "core/SceneTypes.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/ui/CanvasGroup.h"

// The full-screen overlay that covers a scene switch: a closing half before the old scene goes and an
// opening half after the new one is shown. One panel per look (Color, PaintRoller, Curtain, FirstLoad),
// each under a canvas group whose alpha the fades drive.
class UISceneLoading : public engine::Component {
public:
    inline static float FadeOutDefaultTimes = 0.8f;
    float FadeInDefaultTimes = 0.6f;
    // Kept with the overlay's settings; the fades use the fixed waits instead.
    float PaintRollerTimes = 1.5f;
    float CurtainCloseTimes = 1.7f;
    float CurtainOpenTimes = 1.7f;
    float FirstLoadTimes = 0.6f;
    SceneChangeEffect currentChangeEffect = SceneChangeEffect::None;
    // Indexed by the effect's value: 0 Color (an image), 1 PaintRoller (an animator), 2 Curtain (a skeletal
    // animation), 3 FirstLoad.
    std::array<engine::Ref<engine::GameObject>, 4> ObjectPanels;
    float fadeDeltaTime = 0;
    engine::Ref<engine::CanvasGroup> currentCanvasGroup;

    engine::Routine StartSceneChangeEffect(SceneChangeEffect effect, engine::Color fadeColor);
    engine::Routine FadeOut(engine::GameObject* objDestroy);
    engine::Routine FadeOutForCurtain(engine::GameObject* objDestroy);

    // The alpha of the panel last shown; negative while no panel was ever shown.
    float CurrentAlpha() const;
    SceneChangeEffect ShownEffect() const { return shownEffect_; }
    engine::Color FadeColor() const { return fadeColor_; }

protected:
    void OnCreated() override;

private:
    void HidePanels();
    void SetAlpha(float a);
    engine::Routine FadeIn();

    SceneChangeEffect shownEffect_ = SceneChangeEffect::None;
    engine::Color fadeColor_{0, 0, 0, 1};
};

/*
 * Runs a banner's life as two chained coroutines: one slides the main view in and waits, the other
 * slides it out, counts the banner out of BannerManager and destroys the object.
 */
#include "ui/Banner.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "ui/BannerManager.h"
#include "ui/SoundSFX.h"

void Banner::OnStarted() {
    // Overwrites whatever was set before the start; the view then travels from local y 65 to -65
    // and back.
    fromY = kHiddenY;
    if (auto* rt = engine::RectOf(GetGameObject())) rt->SetAnchoredPosition({0, 0});
    if (auto* view = ObjectMainView.Get()) view->GetTransform()->SetLocalPosition({0, fromY, 0});
    StartRoutine(ShowRoutine());
}

engine::Routine Banner::ShowRoutine() {
    if (auto* view = ObjectMainView.Get())
        engine::Tweens::LocalMoveY(view->GetTransform(), -fromY, tweenValueInTime)
            .SetEase(engine::Ease::OutCubic);
    SoundSFX::Play(SFXIndex::SlidePopupShow);
    co_await engine::WaitSeconds(tweenValueInTime);
    isShowing = true;
    co_await engine::WaitSeconds(tweenValueShowingTime);
    isShowing = false;
    // With stopShowDelay set nothing here starts the hide, so the banner stays open and counted.
    if (!stopShowDelay) StartRoutine(HideRoutine());
}

engine::Routine Banner::HideRoutine() {
    if (auto* view = ObjectMainView.Get())
        engine::Tweens::LocalMoveY(view->GetTransform(), fromY, tweenValueOutTime)
            .SetEase(engine::Ease::InCubic);
    // The two waits add up to the whole 0.45 second tween, with the sound about 0.11 seconds in.
    co_await engine::WaitSeconds(tweenValueOutTime * 0.25f);
    SoundSFX::Play(SFXIndex::SlidePopupHide);
    co_await engine::WaitSeconds(tweenValueOutTime * 0.75f);
    CloseBanner();
    GetWorld().Destroy(GetGameObject());
}

void Banner::CloseBanner() {
    if (auto* manager = BannerManager::Instance()) manager->Close();
}

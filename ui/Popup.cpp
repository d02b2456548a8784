/*
 * Opens and closes one popup and runs its callbacks. BaseOpen registers the popup with
 * PopupManager and shows it, then plays either an animator state or a slide with staggered
 * scale-ins, depending on whether the root has an animator. The OK and close events set a pending
 * flag and start the close motion; its end reaches CheckAnimateOKEvent or CheckAnimateCloseEvent,
 * which clears the flag, has the manager close the popup and then runs the callback. Without the
 * tween effect they close at once. MarkClosed ends the life cycle, and the event methods return
 * early from then on.
 */
#include "ui/Popup.h"

#include <algorithm>

#include "core/SceneControlManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "ui/PopupManager.h"
#include "ui/SoundSFX.h"
#include "ui/UIManager.h"
#include "ui/UITweenList.h"

namespace {
// The frame rates around popup animations; the game runs both at 50.
constexpr int kFps = 50;
constexpr int kLowFps = 50;

// No scene manager counts as not being in the game scene.
bool InGameScene() {
    SceneControlManager* scenes = SceneControlManager::InstanceIfAny();
    return scenes && scenes->CurrentSceneType == SceneType::Game;
}

void SetTargetFrameRate(int fps) {
    if (engine::World* w = engine::World::Current()) w->GetTime().targetFrameRate = fps;
}

// A destroyed object stays reachable until the end of the frame, so a non-null reference alone is
// not enough.
bool Usable(const engine::Ref<engine::GameObject>& r) {
    engine::GameObject* go = r.Get();
    return go && !go->IsDestroying();
}
}  // namespace

// A null result is normal: opening and closing test this reference each time and fall back to
// tweens.
void Popup::OnCreated() {
    aniOpenClose = GetComponent<engine::Animator>();
}

bool Popup::UseAnimatorStateA() const {
    // The switch is on from the UI shell's construction; no shell yet reads as on.
    UIManager* ui = UIManager::InstanceIfAny();
    return !ui || ui->abTestTypeA;
}

void Popup::SoundPlayShow() {
    if (enableOpenCloseSound) SoundSFX::Play(SFXIndex::ZoomPopupShow);
}

// Also runs when the popup above closes and this one is uncovered, so it must be repeatable: the
// manager takes the popup off its stack first, and AddOpenedPopup puts it back on top.
void Popup::BaseOpen() {
    if (closed_) return;
    PopupManager* manager = PopupManager::Instance();
    if (manager) manager->IsActive = true;
    SoundPlayShow();
    if (manager) manager->AddOpenedPopup(this);
    // Must come before the animation. CreateFromTemplate leaves the root inactive, and the
    // scale-in skips most objects that are not active in the hierarchy.
    GetGameObject()->SetActive(true);
    // The view may have been hidden while another popup was created on top of this one.
    if (engine::GameObject* view = MainView.Get()) view->SetActive(true);
    SetSimpleAnimation();
    if (auto* list = GetComponent<UITweenList>()) list->PlayTweenListOpen();
}

void Popup::SetSimpleAnimation() {
    if (engine::Animator* anim = aniOpenClose.Get()) {
        // A watch left from an earlier opening would otherwise call OpenComplete as well.
        StopAllRoutines();
        anim->Play(UseAnimatorStateA() ? kOpenStateA : kOpenState, 0);
        engine::Ref<Popup> self(this);
        StartRoutine(AnimationWatch([self] {
            if (self) self->OpenComplete();
        }));
        return;
    }
    StartPopupTween();
}

// The opening for popups without an animator. The slide depends on ShowOpenCloseTweenEffect, but
// the scale-ins run either way.
void Popup::StartPopupTween() {
    engine::Transform* root = GetTransform();
    if (ShowOpenCloseTweenEffect) {
        SetTargetFrameRate(kFps);
        // The place to rise to is where the root stood at its first opening, so a reopening during a
        // slide does not settle short.
        if (!haveHomeY_) {
            homeY_ = root->LocalPosition().y;
            haveHomeY_ = true;
        }
        engine::Tweens::Kill(root);
        engine::Vector3 p = root->LocalPosition();
        // Only y jumps to the start of the slide; x and z keep their values. OutBack overshoots
        // homeY_ slightly before settling on it.
        root->SetLocalPosition({p.x, kSlideOffY, p.z});
        engine::Tweens::LocalMoveY(root, homeY_, tweenTimeToOpen)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([] {
                if (InGameScene()) SetTargetFrameRate(kLowFps);
            });
    }
    // Computed afresh at each opening, because the set of active objects can differ. Delays of
    // 0.25 and 0.4 give 0.4, which later stages in StartTweeningObjects build on.
    tweeningMaxDelay = 0;
    for (const TweeningPopupObject& e : tweeningObjects)
        if (Usable(e.obj) && e.obj->ActiveInHierarchy())
            tweeningMaxDelay = std::max(tweeningMaxDelay, e.delay);
    StartTweeningObjects();
}

// The base scale is stored once, because a reopening in mid-tween would read a half-grown or zero
// scale and make it the new target.
void Popup::ScaleIn(engine::GameObject* obj, float duration, float delay) {
    engine::Transform* t = obj->GetTransform();
    auto it = dicTweeningBaseScale.find(obj);
    if (it == dicTweeningBaseScale.end()) it = dicTweeningBaseScale.emplace(obj, t->LocalScale()).first;
    // A tween left over from an earlier opening would otherwise fight this one.
    engine::Tweens::Kill(t);
    t->SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(t, it->second, duration)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(ShowOpenCloseTweenEffect ? delay + 0.2f : delay);
}

// Runs the stages in order: default buttons at 0, tweeningObjects at their own delays, close
// buttons 0.1 s after the longest of these, then the list objects one by one. With the slide,
// ScaleIn moves each start 0.2 s later.
void Popup::StartTweeningObjects() {
    for (auto& b : DefaultTweeningButtons)
        if (Usable(b)) ScaleIn(b.Get(), 0.3f, 0);
    if (!DefaultTweeningButtons.empty()) SoundSFX::PlayCap(SFXIndex::PopupOpenEffectLow);

    for (const TweeningPopupObject& e : tweeningObjects)
        if (Usable(e.obj) && e.obj->ActiveInHierarchy()) ScaleIn(e.obj.Get(), e.duration, e.delay);
    if (!tweeningObjects.empty())
        SoundSFX::PlayCapDelay(*this, tweeningObjects.front().delay, SFXIndex::PopupOpenEffectMid);

    for (auto& b : CloseTweeningButtons)
        if (Usable(b) && b->ActiveInHierarchy()) ScaleIn(b.Get(), 0.3f, tweeningMaxDelay + 0.1f);
    if (!CloseTweeningButtons.empty())
        SoundSFX::PlayCapDelay(*this, tweeningMaxDelay + 0.2f, SFXIndex::PopupOpenEffectHigh);

    // With tweeningMaxDelay 0.25 and no extra list delay, the list objects get delays of 0.35,
    // 0.45, 0.55 and so on. Skipped objects do not advance t, so they leave no gap.
    float t = tweeningMaxDelay + 0.1f + listTweenObjectsDelay;
    for (std::size_t i = 0; i < ListTweenObjects.size(); ++i) {
        auto& o = ListTweenObjects[i];
        if (!Usable(o) || !o->ActiveInHierarchy()) continue;
        ScaleIn(o.Get(), 0.3f, t);
        bool last = i + 1 == ListTweenObjects.size();
        SoundSFX::Play(last ? SFXIndex::PopupOpenEffectLow : SFXIndex::PopupOpenEffectHigh, false, t);
        t += 0.1f;
    }
}

// Polls layer 0 once per frame. The first wait gives the animator a frame to enter the state just
// requested before its progress is read; normalizedTime reaches 1 at the end of one play.
engine::Routine Popup::AnimationWatch(Callback action) {
    co_await engine::NextFrame{};
    while (true) {
        engine::Animator* anim = aniOpenClose.Get();
        if (anim && anim->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1) {
            if (action) action();
            co_await engine::NextFrame{};
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void Popup::SetSimpleCloseAnimation(Callback action) {
    engine::Ref<Popup> self(this);
    // The event methods pass lambdas that capture a bare this. This guard keeps them from running
    // once the popup is destroyed or closed, and self is tested first because closed_ lives in the
    // popup.
    auto guarded = [self, action = std::move(action)] {
        if (self && !self->closed_ && action) action();
    };
    if (engine::Animator* anim = aniOpenClose.Get()) {
        anim->Play(UseAnimatorStateA() ? kCloseStateA : kCloseState, 0);
        StartRoutine(AnimationWatch(guarded));
        return;
    }
    engine::Tweens::LocalMoveY(GetTransform(), kSlideOffY, tweenTimeToClose)
        .SetEase(engine::Ease::OutQuint)
        .OnComplete(guarded);
}

// Plays the motion only: no flag is set, no callback runs and the manager is not told. False does
// nothing.
void Popup::ActionMotion(bool isClose) {
    if (!isClose) return;
    if (engine::Animator* anim = aniOpenClose.Get()) {
        anim->Play(UseAnimatorStateA() ? kCloseStateA : kCloseState, 0);
        return;
    }
    // Without an animator the close motion is the close slide, taken all the way off the screen: the
    // popup stays open (its owner closes it later) but no longer covers what happens behind it.
    engine::Tweens::Kill(GetTransform());
    // Twice -720 is -1440, a full slide further down than the normal close.
    engine::Tweens::LocalMoveY(GetTransform(), 2 * kSlideOffY, tweenTimeToClose)
        .SetEase(engine::Ease::InQuad);
}

// With the effect on, eventOK waits for the close motion; otherwise it runs before this method
// returns.
void Popup::OnEventOK() {
    if (closed_) return;
    if (ShowOpenCloseTweenEffect) {
        SetTargetFrameRate(kFps);
        doingOKEventAnimate = true;
        SetSimpleCloseAnimation([this] { CheckAnimateOKEvent(); });
        return;
    }
    // This popup is gone after Close; keep what runs afterwards off its members.
    Callback cb = eventOK;
    // Close takes no argument and closes the manager's current popup, so this path relies on this
    // popup being the current one.
    if (PopupManager* m = PopupManager::Instance()) m->Close();
    if (cb) cb();
}

void Popup::OnEventClose() {
    if (closed_) return;
    if (enableOpenCloseSound) SoundSFX::Play(SFXIndex::PopupHideAfterClick);
    if (ShowOpenCloseTweenEffect) {
        SetTargetFrameRate(kFps);
        doingCloseAnimate = true;
        SetSimpleCloseAnimation([this] { CheckAnimateCloseEvent(); });
        return;
    }
    Callback cb = eventClose;
    if (PopupManager* m = PopupManager::Instance()) m->Close();
    if (cb) cb();
}

// Skips the close motion whatever ShowOpenCloseTweenEffect says, so eventClose has run by the time
// this returns.
void Popup::QuickEventClose() {
    if (closed_) return;
    if (enableOpenCloseSound) SoundSFX::Play(SFXIndex::PopupHideAfterClick);
    Callback cb = eventClose;
    if (PopupManager* m = PopupManager::Instance()) m->Close();
    if (cb) cb();
}

// Has no motion and plays no hide sound of its own.
void Popup::OnEventNegative() {
    if (closed_) return;
    Callback cb = eventNegative;
    if (PopupManager* m = PopupManager::Instance()) m->Close();
    if (cb) cb();
}

// Reached from the end of the close motion, from CompleteOkMotion, or from the manager when a new
// popup is created in mid-motion. The flag lets the first of them close the popup and makes the
// rest do nothing.
void Popup::CheckAnimateOKEvent() {
    if (!doingOKEventAnimate || closed_) return;
    doingOKEventAnimate = false;
    Callback cb = eventOK;
    if (PopupManager* m = PopupManager::Instance()) m->Close();
    if (cb) cb();
}

// Counterpart of CheckAnimateOKEvent with its own flag, so a pending close runs eventClose and not
// eventOK.
void Popup::CheckAnimateCloseEvent() {
    if (!doingCloseAnimate || closed_) return;
    doingCloseAnimate = false;
    Callback cb = eventClose;
    if (PopupManager* m = PopupManager::Instance()) m->Close();
    if (cb) cb();
}

void Popup::CompleteOkMotion() {
    if (InGameScene()) SetTargetFrameRate(kLowFps);
    CheckAnimateOKEvent();
}

void Popup::CompleteCloseMotion() {
    if (InGameScene()) SetTargetFrameRate(kLowFps);
    CheckAnimateCloseEvent();
}

bool Popup::OnBackKey() {
    if (DisableBackKey || closed_) return false;
    // A virtual call, so a derived popup's own close handling applies to the back key too.
    OnEventClose();
    return true;
}

Popup* Popup::SetBlocking(bool touchBlock, bool show) {
    if (PopupManager* m = PopupManager::Instance()) m->SetBlocking(this, touchBlock, show);
    return this;
}

Popup* Popup::SetDisableBackKey() {
    DisableBackKey = true;
    return this;
}

Popup* Popup::SetHookingEvent(Callback cb) {
    eventHooking = std::move(cb);
    return this;
}

Popup* Popup::SetCloseEvent(Callback cb) {
    eventClose = std::move(cb);
    return this;
}

Popup* Popup::SetOKEvent(Callback cb) {
    eventOK = std::move(cb);
    return this;
}

Popup* Popup::SetNegativeEvent(Callback cb) {
    eventNegative = std::move(cb);
    return this;
}

// Hides all layoutObjects before showing the matches, so an object in both lists ends up visible.
// Several entries of one type all apply, in the order they were added.
void Popup::ChangeLayout(LayoutType type) {
    for (auto& o : layoutObjects)
        if (Usable(o)) o->SetActive(false);
    for (const PopupLayout& l : layouts) {
        if (l.type != type || !Usable(l.obj)) continue;
        engine::GameObject* go = l.obj.Get();
        go->SetActive(true);
        const auto& v = l.posAndScale;
        if (v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0) continue;
        // {0, 40, 300, 200} places the object at (0, 40) with size 300 by 200. An object without a
        // RectTransform gets the position only.
        go->GetTransform()->SetLocalPosition({v[0], v[1], 0});
        if (auto* rt = engine::RectOf(go)) rt->SetSizeDelta({v[2], v[3]});
    }
}

// Only records the entry, adding to earlier ones of the same type; ChangeLayout applies it.
void Popup::SetLayout(LayoutType type, engine::GameObject* obj, std::array<float, 4> posAndScale) {
    layouts.push_back(PopupLayout{obj, posAndScale, type});
}

// Called by the manager before it deactivates and destroys the object. Clearing the flags drops a
// pending OK or close, so its callback does not run from here.
void Popup::MarkClosed() {
    closed_ = true;
    doingOKEventAnimate = false;
    doingCloseAnimate = false;
    StopAllRoutines();
    engine::Tweens::Kill(GetTransform());
    for (auto& [obj, scale] : dicTweeningBaseScale) {
        (void)scale;
        // Scaled objects are this popup's own; they still exist until the end of the frame.
        engine::Tweens::Kill(static_cast<const engine::Object*>(obj));
    }
}

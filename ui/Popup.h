#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/IPopupData.h"
#include "ui/PopupType.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class UpdateCoin;

// An object scaled in at open after its own delay.
struct TweeningPopupObject {
    float delay = 0.25f;
    float duration = 0.26f;
    engine::Ref<engine::GameObject> obj;
};

enum class LayoutType : std::int32_t {
    None = 0,
    Logout_NoFreeLife_NotFullLife = 1,
    Logout_NoFreeLife_FullLife = 2,
    Logout_FreeLife_NotFullLife = 3,
    Logout_FreeLife_FullLife = 4,
    Login_NoFreeLife_NotFullLife = 5,
    Login_NoFreeLife_FullLife = 6,
    Login_FreeLife_NotFullLife = 7,
    Login_FreeLife_FullLife = 8,
    Max = 9,
};

struct PopupLayout {
    engine::Ref<engine::GameObject> obj;
    // Local x, local y, width, height; all zero keeps the object's placement.
    std::array<float, 4> posAndScale{};
    LayoutType type = LayoutType::None;
};

// Base of every popup, on the root of its template. PopupManager makes, stacks and destroys popups;
// this class opens them (sound, slide or animator, staggered scale-in) and asks to be closed through one
// of four paths. Callbacks run after the popup is gone and the popup below has reopened.
class Popup : public engine::Component {
public:
    using Callback = std::function<void()>;

    int PriorityAtLobby = 0;
    bool ImportantPriorityAtLobby = true;
    engine::Ref<engine::GameObject> MainView;
    std::vector<engine::Ref<engine::GameObject>> CloseTweeningButtons;
    std::vector<engine::Ref<engine::GameObject>> DefaultTweeningButtons;
    // Each scaled object's own scale, taken the first time it is scaled in.
    std::map<const engine::GameObject*, engine::Vector3> dicTweeningBaseScale;
    bool DoBackBlur = true;
    bool UseClosingByBlocker = true;
    Callback eventClose;
    Callback eventHooking;
    Callback eventNegative;
    Callback eventOK;
    std::vector<engine::Ref<engine::GameObject>> layoutObjects;
    std::vector<PopupLayout> layouts;
    std::vector<engine::Ref<engine::GameObject>> ListTweenObjects;
    float listTweenObjectsDelay = 0;
    PopupType popupType = PopupType::PopupNone;
    std::shared_ptr<IPopupData> popupData;
    bool ShowOpenCloseTweenEffect = true;
    float tweeningMaxDelay = 0;
    std::vector<TweeningPopupObject> tweeningObjects;
    float tweenTimeToOpen = 0.5f;
    float tweenTimeToClose = 0.25f;
    bool DisableBackKey = false;
    bool enabledTouchBlock = true;
    bool enabledBackBlocking = true;
    bool enableOpenCloseSound = true;
    bool doingCloseAnimate = false;
    bool doingOKEventAnimate = false;
    engine::Ref<engine::Animator> aniOpenClose;

    static constexpr const char* kOpenState = "FXA_UIPopup_Open";
    static constexpr const char* kOpenStateA = "FXA_UIPopup_Open_A";
    static constexpr const char* kCloseState = "FXA_UIPopup_Close";
    static constexpr const char* kCloseStateA = "FXA_UIPopup_Close_A";
    // Local y the root slides from at open and to at close.
    static constexpr float kSlideOffY = -720;

    // The popup's own coin counter, when it shows one.
    virtual UpdateCoin* PopupUpdateCoin() const { return nullptr; }
    // The open animator state has played to its end.
    virtual void OpenComplete() {}
    virtual void SoundPlayShow();
    virtual void SoundPlayHide() {}
    virtual void OnEventOK();
    virtual void OnEventNegative();
    virtual void OnEventClose();
    virtual void QuickEventClose();

    // Opens a popup that PopupManager::Create made; every opening ends here.
    void BaseOpen();

    Popup* SetBlocking(bool touchBlock, bool show);
    Popup* SetDisableBackKey();
    Popup* SetHookingEvent(Callback cb);
    Popup* SetCloseEvent(Callback cb);
    Popup* SetOKEvent(Callback cb);
    Popup* SetNegativeEvent(Callback cb);

    // What the back key does when it reaches this popup on top: the close path unless it is disabled.
    // True when the popup acted.
    bool OnBackKey();

    void ActionMotion(bool isClose);
    void CheckAnimateOKEvent();
    void CheckAnimateCloseEvent();
    void CompleteOkMotion();
    void CompleteCloseMotion();
    void ChangeLayout(LayoutType type);
    void SetLayout(LayoutType type, engine::GameObject* obj, std::array<float, 4> posAndScale);

    // Closed by the manager: off the stack and on its way out. Late animation ends of a closed popup
    // do nothing.
    bool IsClosed() const { return closed_; }

protected:
    void OnCreated() override;
    void OnStarted() override {}
    void OnActivated() override {}

    void SetSimpleAnimation();
    void SetSimpleCloseAnimation(Callback action);
    void StartPopupTween();
    void StartTweeningObjects();
    // Scales obj in from zero to its remembered scale over duration, after delay (+0.2 s with the slide).
    void ScaleIn(engine::GameObject* obj, float duration, float delay);
    // Runs action once when the animator's current state has played to its end.
    engine::Routine AnimationWatch(Callback action);
    bool UseAnimatorStateA() const;

private:
    friend class PopupManager;
    // Stops what could still reach back into the manager: routines, tweens, pending flags.
    void MarkClosed();

    bool closed_ = false;
    bool haveHomeY_ = false;
    float homeY_ = 0;
};

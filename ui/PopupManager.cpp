/*
 * Creates popups from templates, stacks the open ones and keeps a dimming blocker behind the top
 * one. Create builds an inactive popup; its BaseOpen then calls AddOpenedPopup, which makes it the
 * last entry of listOpenedPopupObject and the current popup. Close destroys the current popup and
 * reopens the one below, or, when none is left, fades the blocker and opens the next waiting
 * popup. Since Close works on whatever is current, CurrentPopup, CurrentPopupType and the end of
 * the stack have to change together.
 */
#include "ui/PopupManager.h"

#include "core/PlayerDataManager.h"

#include <algorithm>

#include "core/SceneControlManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/input/EventTrigger.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/DynamicCanvasScaler.h"
#include "ui/Popup.h"
#include "ui/PopupCommon.h"
#include "ui/PopupList.h"
#include "ui/SupportNotchScreenCanvasScaler.h"
#include "ui/UIManager.h"

namespace {
// A popup still on screen: not destroyed and not closed.
Popup* Live(const engine::Ref<Popup>& r) {
    Popup* p = r.Get();
    return p && !p->IsClosed() ? p : nullptr;
}

constexpr int kPopupLayerSortingOrder = 100;
constexpr float kBlockerAlpha = 0.5f;
}  // namespace

void PopupManager::OnCreated() {
    MonoSingleton<PopupManager>::OnCreated();
    engine::World& w = GetWorld();
    // Without a list template an empty PopupList is made, which still finds types registered with
    // the world.
    engine::GameObject* table =
        w.HasTemplate(PrefabPopupList) ? w.Instantiate(PrefabPopupList, GetGameObject()) : nullptr;
    if (!table) {
        table = w.CreateGameObject("PopupList", GetGameObject());
        table->AddComponent<PopupList>();
    }
    m_PopupList = table->GetComponent<PopupList>();
    if (!ParentPopupGroup) BuildLayer();
    // Remembered so that ReturnOrigionCanvasScaler can restore it.
    if (auto* scaler = popupCanvasScaler.Get()) origionCanvasScaler = scaler->matchWidthOrHeight;
    // Hidden from the start rather than at the first frame, which would hide it behind a popup opened
    // in between.
    if (engine::GameObject* b = ObjBackBlocking.Get()) b->SetActive(false);
}

// Needed for a layer wired by the scene; BuildLayer has already set the image on a layer it made.
void PopupManager::OnStarted() {
    if (engine::GameObject* b = ObjBackBlocking.Get(); b && !imageBackBlocking)
        imageBackBlocking = b->GetComponent<engine::Image>();
}

// The popup layer when the scene did not wire one: an overlay canvas over the rest of the UI holding the
// popups' group and the blocker.
void PopupManager::BuildLayer() {
    engine::World& w = GetWorld();
    engine::GameObject* canvasObj = engine::CreateUIObject(w, "PopupCanvas", GetGameObject());
    auto* canvas = canvasObj->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kPopupLayerSortingOrder;
    // Seen through the layer's camera when there is one, so that other camera layers (the currency bar,
    // the board in item mode) can be put over or under the popups by their depth.
    if (engine::Camera* cam = PopupCamera.Get()) {
        canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = cam;
        canvas->planeDistance = 100;
        canvasObj->SetLayer(kPopupLayer);
    }
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {720, 1280};
    SupportNotchScreenCanvasScaler::FitPortrait(canvasObj);
    canvasObj->AddComponent<DynamicCanvasScaler>();
    popupCanvas = canvas;
    popupCanvasScaler = scaler;

    engine::GameObject* group = engine::CreateUIObject(w, "ParentPopupGroup", canvasObj);
    engine::RectOf(group)->StretchToParent();
    ParentPopupGroup = group;

    // The blocker shares its parent with the popups, because PlaceBlockerBehind works by sibling
    // order.
    engine::GameObject* blocker = engine::CreateUIObject(w, "BackBlocking", group);
    engine::RectOf(blocker)->StretchToParent();
    auto* image = blocker->AddComponent<engine::Image>();
    // Starts fully transparent, so the first fade runs from 0.
    image->color = engine::Color(0, 0, 0, 0);
    EventTriggerBackBlocking = blocker->AddComponent<engine::EventTrigger>();
    ObjBackBlocking = blocker;
    imageBackBlocking = image;
}

PopupManager* PopupManager::CreateWithCamera(engine::World& w) {
    engine::World::BuildScope scope(w);
    engine::GameObject* go = w.CreateGameObject("PopupManager");
    auto* cam = w.CreateGameObject("PopupCamera", go)->AddComponent<engine::Camera>();
    cam->depth = kPopupCameraDepth;
    // Draws only the popup layer and does not clear the colour, so the picture beneath stays
    // visible.
    cam->clearColor = false;
    cam->cullingMask = 1 << kPopupLayer;
    auto* manager = go->AddComponent<PopupManager>();
    // BuildLayer reads PopupCamera once to choose the canvas's render mode, so the camera has to
    // be set before OnCreated runs. Keep this assignment inside the build scope.
    manager->PopupCamera = cam;
    return manager;
}

void PopupManager::RefreshScaler() {
    if (engine::CanvasScaler* s = popupCanvasScaler.Get()) {
        s->SetEnabled(false);
        s->SetEnabled(true);
    }
}

// When the current popup already has this type, that popup is returned and data is dropped, so a
// non-null result is not always a new popup. Null means that no popup could be made.
Popup* PopupManager::Create(PopupType type, std::shared_ptr<IPopupData> data, bool checkingLobbyPriority,
                            bool prevPoupNotView) {
    if (Popup* cur = Live(CurrentPopup); cur && type == CurrentPopupType) return cur;
    std::string name = m_PopupList ? m_PopupList->GetPopup(type) : std::string();
    if (name.empty()) return nullptr;
    return CreateFromTemplate(name, type, std::move(data), checkingLobbyPriority, prevPoupNotView);
}

Popup* PopupManager::CreateFromTemplate(const std::string& templateName, PopupType type,
                                        std::shared_ptr<IPopupData> data, bool checkingLobbyPriority,
                                        bool prevPoupNotView) {
    // Repeated from Create because this method can also be called directly.
    if (Popup* cur = Live(CurrentPopup); cur && type == CurrentPopupType) return cur;
    engine::World& w = GetWorld();
    if (!w.HasTemplate(templateName)) return nullptr;

    if (Popup* cur = Live(CurrentPopup)) {
        engine::Ref<Popup> ref(cur);
        // Finishes a pending OK or close at once. Its motion would otherwise end later and call
        // Close, which would then hit the new popup instead of the old one.
        cur->CheckAnimateOKEvent();
        // The OK callback can close or open popups, so the old one is looked up again through the
        // reference.
        if (Popup* still = Live(ref)) still->CheckAnimateCloseEvent();
    }
    // CurrentPopup is read again because the steps above may have changed it. Passing
    // prevPoupNotView as true leaves the current popup's view showing.
    if (Popup* cur = Live(CurrentPopup); cur && !prevPoupNotView)
        if (engine::GameObject* view = cur->MainView.Get()) view->SetActive(false);

    engine::GameObject* group = ParentPopupGroup.Get();
    engine::GameObject* go = w.Instantiate(templateName, group);
    if (!go) return nullptr;
    // Stays hidden until BaseOpen, which gives the caller time to set callbacks and texts.
    go->SetActive(false);
    Popup* popup = go->GetComponent<Popup>();
    if (!popup) {
        engine::Log::Warning("popup template '" + templateName + "' has no popup on its root");
        w.Destroy(go);
        return nullptr;
    }
    RefreshScaler();
    if (auto* rt = engine::RectOf(go)) rt->StretchToParent();
    go->GetTransform()->SetLocalPosition({0, 0, 0});
    popup->popupType = type;
    popup->popupData = std::move(data);
    // The blocker already serves the new popup here, although the popup joins the stack only in
    // BaseOpen.
    SetBlocking(popup, true, popup->DoBackBlur);
    // Remembered for ShowArrangedPopupAtLobby, which later decides which of these stay.
    if (checkingLobbyPriority) listPriorityPopupAtLobby.emplace_back(popup);
    return popup;
}

// Does nothing unless blocker and popup are siblings.
void PopupManager::PlaceBlockerBehind(Popup* p) {
    engine::GameObject* blocker = ObjBackBlocking.Get();
    engine::GameObject* pg = p->GetGameObject();
    if (!blocker || blocker->Parent() != pg->Parent()) return;
    int pi = pg->SiblingIndex();
    int bi = blocker->SiblingIndex();
    // SetSiblingIndex counts after taking the blocker out, which shifts the popup down only when the
    // blocker stood before it.
    blocker->SetSiblingIndex(bi < pi ? pi - 1 : pi);
}

void PopupManager::SetBlocking(Popup* popup, bool touchBlock, bool show) {
    if (!popup) return;
    // Stored on the popup so that Close can apply the same settings again when this popup is
    // uncovered.
    popup->enabledTouchBlock = touchBlock;
    popup->enabledBackBlocking = show;
    if (touchBlock)
        EnableBackCloseEvent();
    else
        DisableBackCloseEvent();
    PlaceBlockerBehind(popup);
    engine::Image* image = imageBackBlocking.Get();
    // A fade-out still running would switch the blocker off at its end, behind the popup now
    // shown.
    if (image) engine::Tweens::Kill(image);
    engine::GameObject* blocker = ObjBackBlocking.Get();
    if (!blocker) return;
    if (!show) {
        blocker->SetActive(false);
        return;
    }
    blocker->SetActive(true);
    if (!image) return;
    engine::Ref<engine::Image> ref(image);
    // Fades from the present alpha, so a blocker caught in mid-fade does not jump. The tween holds
    // references because the image may be gone before it ends.
    engine::Tweens::To<float>(
        image, [ref] { return ref ? ref->color.a : 0.0f; },
        [ref](float a) {
            if (ref) ref->color.a = a;
        },
        kBlockerAlpha, 0.2f);
}

// The blocker stays active for the 0.3 s of the fade and is switched off at its end. SetBlocking
// cancels this when a popup opens in the meantime.
void PopupManager::FadeOutBlocker() {
    engine::Image* image = imageBackBlocking.Get();
    engine::GameObject* blocker = ObjBackBlocking.Get();
    if (!image) {
        if (blocker) blocker->SetActive(false);
        return;
    }
    engine::Tweens::Kill(image);
    engine::Ref<engine::Image> ref(image);
    engine::Ref<engine::GameObject> blockerRef(blocker);
    engine::Tweens::To<float>(
        image, [ref] { return ref ? ref->color.a : 0.0f; },
        [ref](float a) {
            if (ref) ref->color.a = a;
        },
        0.0f, 0.3f)
        .OnComplete([blockerRef] {
            if (blockerRef) blockerRef->SetActive(false);
        });
}

// Opens the popup at once when none is showing, otherwise queues it. Null therefore covers a
// queued popup as well as a type without a template.
Popup* PopupManager::Add(PopupType type, std::shared_ptr<IPopupData> popupdata) {
    if (Popup* cur = Live(CurrentPopup); cur && type == CurrentPopupType) return cur;
    if (!m_PopupList || m_PopupList->GetPopup(type).empty()) return nullptr;
    if (!Live(CurrentPopup)) {
        Popup* p = Create(type, std::move(popupdata), false, false);
        if (p) p->BaseOpen();
        return p;
    }
    waitingPopups.emplace_back(type, std::move(popupdata));
    return nullptr;
}

void PopupManager::DestroyPopup(Popup* p) {
    engine::GameObject* go = p->GetGameObject();
    // Comes first, so that Live rejects the popup from here on even though the object still
    // exists.
    p->MarkClosed();
    // Off screen and out of input now; the object itself goes at the end of the frame, so the button
    // whose handler closed it is not freed under its own call.
    go->SetActive(false);
    GetWorld().Destroy(go);
}

void PopupManager::PruneStack() {
    // Removes every entry of a closed popup, including repeats left by opening the same popup more
    // than once.
    std::erase_if(listOpenedPopupObject, [](const engine::Ref<Popup>& r) { return !Live(r); });
}

// With a stack of [A, B] and B current, B is destroyed and pruned, A is taken off, and A's
// BaseOpen puts it back as the current popup. The event methods run their callbacks after this
// returns, so those see A already reopened.
void PopupManager::Close() {
    Popup* cur = Live(CurrentPopup);
    if (cur) {
        if (engine::GameObject* b = ObjBackBlocking.Get()) b->SetAsFirstSibling();
        cur->SoundPlayHide();
        DestroyPopup(cur);
    }
    PruneStack();
    if (!listOpenedPopupObject.empty()) {
        Popup* c = CurrentPopup.Get();
        std::erase_if(listOpenedPopupObject, [c](const engine::Ref<Popup>& r) { return r.Get() == c; });
    }
    if (!listOpenedPopupObject.empty()) {
        Popup* p = listOpenedPopupObject.back().Get();
        SetBlocking(p, p->enabledTouchBlock, p->enabledBackBlocking);
        // Must precede BaseOpen, which adds the popup again; otherwise it would be listed twice.
        listOpenedPopupObject.pop_back();
        RefreshScaler();
        p->BaseOpen();
        return;
    }
    IsActive = false;
    FadeOutBlocker();
    CurrentPopupType = PopupType::PopupNone;
    CurrentPopup = nullptr;
    // While everything is being closed, a waiting popup would open off the stack and never close.
    if (!closingAll_) NextOpen();
}

void PopupManager::NextOpen() {
    if (waitingPopups.empty()) return;
    // Taken out of the queue before anything else runs, because the event below may add to the
    // queue.
    WaitingPopupItem item = std::move(waitingPopups.front());
    waitingPopups.pop_front();
    Popup* p = Create(item.Type, item.PopupData, false, false);
    if (!p) return;
    // Listeners are told before the popup is shown.
    if (OnWaitingPopupEvent) OnWaitingPopupEvent(p->popupType);
    p->BaseOpen();
}

// Closes as many popups as were stacked at the start, each pass uncovering the next. Waiting
// popups are discarded, not opened.
void PopupManager::CloseAllPopup(bool UseCloseEvent) {
    // The earlier value is restored at the end, so a nested call from a close callback does not
    // end the outer call's closing state.
    bool wasClosingAll = closingAll_;
    closingAll_ = true;
    std::size_t passes = listOpenedPopupObject.size();
    for (std::size_t i = 0; i < passes; ++i) {
        // Caught per pass, so one throwing callback does not leave the remaining popups open.
        try {
            Popup* top = Live(CurrentPopup);
            // Copied before Close, which destroys the popup that holds it.
            Popup::Callback cb = top ? top->eventClose : nullptr;
            Close();
            if (UseCloseEvent && cb) cb();
        } catch (...) {
            engine::Log::Warning("a popup failed to close; the others still close");
        }
    }
    // A close callback may have opened more than the passes took; nothing stays on screen off the stack.
    for (auto& r : listOpenedPopupObject)
        if (Popup* p = Live(r)) DestroyPopup(p);
    listOpenedPopupObject.clear();
    waitingPopups.clear();
    IsActive = false;
    FadeOutBlocker();
    CurrentPopupType = PopupType::PopupNone;
    CurrentPopup = nullptr;
    closingAll_ = wasClosingAll;
}

// The last entry is the top of the stack. The type is copied from the popup, so popupType must be
// set before opening, as CreateFromTemplate does.
void PopupManager::AddOpenedPopup(Popup* popup) {
    if (!popup) return;
    listOpenedPopupObject.emplace_back(popup);
    CurrentPopup = popup;
    CurrentPopupType = popup->popupType;
}

// Returns null when the type has no popup or its popup is not a PopupCommon.
Popup* PopupManager::OpenCommonPopup(PopupType type, const std::string& title, const std::string& message) {
    Popup* made = Create(type);
    auto* common = dynamic_cast<PopupCommon*>(made);
    if (!common) {
        // Nothing would ever open or close a popup made here off the stack.
        if (made && made != Live(CurrentPopup)) {
            DestroyPopup(made);
            if (Popup* cur = Live(CurrentPopup)) {
                // Undoes what creating the rejected popup changed for the current one: the
                // blocker's settings and place, and the hidden view.
                SetBlocking(cur, cur->enabledTouchBlock, cur->enabledBackBlocking);
                if (engine::GameObject* view = cur->MainView.Get()) view->SetActive(true);
            } else {
                FadeOutBlocker();
            }
        }
        return nullptr;
    }
    // The empty label keeps the template's button text. A yes/no popup also goes through this
    // three-text form, so its two button labels are not touched.
    common->Open(title, message, "");
    return common;
}

// In the game scene an available starter pack is offered first, and its close event then leads on
// to the coin shop. Otherwise the shop opens directly.
void PopupManager::OpenPopupShopCoin() {
    SceneControlManager* scenes = SceneControlManager::InstanceIfAny();
    bool inGame = scenes && scenes->CurrentSceneType == SceneType::Game;
    const bool starterPack = PlayerDataManager::Instance()->IsStarterPackAvailable();
    if (inGame && starterPack) {
        if (Popup* p = Create(PopupType::PopupStarterPack)) {
            p->SetCloseEvent([] {
                if (PopupManager* m = PopupManager::Instance())
                    m->StarterPackCloseEventAfterShopCoinButtonPress();
            });
            p->BaseOpen();
        }
        return;
    }
    StarterPackCloseEventAfterShopCoinButtonPress();
}

void PopupManager::StarterPackCloseEventAfterShopCoinButtonPress() {
    Popup* p = Create(PopupType::PopupShopCoin);
    if (!p) return;
    p->SetCloseEvent([] {
        if (UIManager* ui = UIManager::Instance()) ui->OffPopupShopCoin();
    });
    p->BaseOpen();
}

// A listener id of 0 means none is attached. The check keeps repeated SetBlocking calls from
// stacking listeners, which would handle one click several times.
void PopupManager::EnableBackCloseEvent() {
    engine::EventTrigger* trigger = EventTriggerBackBlocking.Get();
    if (!trigger || blockerListener_ != 0) return;
    blockerListener_ = trigger->pointerClick.Add([](engine::PointerEventData&) {
        if (PopupManager* m = PopupManager::InstanceIfAny()) m->OnPressBlocker();
    });
}

void PopupManager::DisableBackCloseEvent() {
    if (blockerListener_ == 0) return;
    if (engine::EventTrigger* trigger = EventTriggerBackBlocking.Get())
        trigger->pointerClick.Remove(blockerListener_);
    // Cleared even when the trigger is gone, so that a later enable can attach again.
    blockerListener_ = 0;
}

// Takes the popup's normal close path, with its motion and callback. A click while the blocker
// fades out after the last popup finds no current popup and does nothing.
void PopupManager::OnPressBlocker() {
    Popup* cur = Live(CurrentPopup);
    if (cur && cur->UseClosingByBlocker) cur->OnEventClose();
}

void PopupManager::ReturnOrigionCanvasScaler() {
    if (engine::CanvasScaler* s = popupCanvasScaler.Get()) s->SetMatchWidthOrHeight(origionCanvasScaler);
}

// Switches the whole blocker object on or off; the image's alpha is not changed.
void PopupManager::SetObjectBlockerAlpha(bool value) {
    if (engine::GameObject* b = ObjBackBlocking.Get()) b->SetActive(value);
}

// True when no popup is open or when the current one is a light tutorial of either type.
bool PopupManager::ExceptionPopup() const {
    if (!Live(CurrentPopup)) return true;
    return CurrentPopupType == PopupType::PopupLiteTutorial ||
           CurrentPopupType == PopupType::PopupLiteTutorialB;
}

// Thins out the popups created with checkingLobbyPriority. All important ones stay; if there are
// fewer than two, others fill up to two, lowest PriorityAtLobby first. With one important popup
// and others at 5 and 3, the important one and the 3 stay.
void PopupManager::ShowArrangedPopupAtLobby() {
    if (listPriorityPopupAtLobby.empty()) return;
    // The stable sort keeps popups of equal priority in the order they were created.
    std::stable_sort(listPriorityPopupAtLobby.begin(), listPriorityPopupAtLobby.end(),
                     [](const engine::Ref<Popup>& a, const engine::Ref<Popup>& b) {
                         int pa = a ? a->PriorityAtLobby : 0, pb = b ? b->PriorityAtLobby : 0;
                         return pa < pb;
                     });
    std::vector<Popup*> chosen;
    for (auto& r : listPriorityPopupAtLobby)
        if (Popup* p = Live(r); p && p->ImportantPriorityAtLobby) chosen.push_back(p);
    if (chosen.size() <= 1)
        for (auto& r : listPriorityPopupAtLobby) {
            if (chosen.size() >= 2) break;
            if (Popup* p = Live(r); p && !p->ImportantPriorityAtLobby) chosen.push_back(p);
        }
    if (!chosen.empty()) {
        for (auto& r : listPriorityPopupAtLobby) {
            Popup* p = Live(r);
            if (!p || std::find(chosen.begin(), chosen.end(), p) != chosen.end()) continue;
            std::erase_if(listOpenedPopupObject, [p](const engine::Ref<Popup>& e) { return e.Get() == p; });
            DestroyPopup(p);
        }
    }
    // The current popup may be among those destroyed, so the current popup and its type are taken
    // again from the end of the stack.
    PruneStack();
    if (!listOpenedPopupObject.empty()) {
        Popup* top = listOpenedPopupObject.back().Get();
        CurrentPopup = top;
        CurrentPopupType = top->popupType;
        if (engine::GameObject* view = top->MainView.Get()) view->SetActive(true);
    } else {
        CurrentPopup = nullptr;
        CurrentPopupType = PopupType::PopupNone;
    }
    listPriorityPopupAtLobby.clear();
}

Popup* PopupManager::TopPopup() const {
    return Live(CurrentPopup);
}

// Reports the key as used whenever a popup is open, even if that popup has its back key disabled,
// so the caller can tell that a popup stood in the way.
bool PopupManager::OnBackKey() {
    Popup* cur = Live(CurrentPopup);
    if (CurrentPopupType == PopupType::PopupNone || !cur) return false;
    cur->OnBackKey();
    return true;
}

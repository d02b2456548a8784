#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/IPopupData.h"
#include "ui/PopupType.h"

namespace engine {
class World;
class Camera;
class Canvas;
class CanvasScaler;
class EventTrigger;
class GameObject;
class Image;
}  // namespace engine

class Popup;
class PopupList;

// The single owner of every popup on screen. Popups are made from templates by type, hidden below the
// next one, stacked and destroyed on close; requests made through Add while a popup is open wait in a
// queue until the stack empties. One shared blocker dims what lies behind the top popup and takes the
// taps that miss it.
class PopupManager : public MonoSingleton<PopupManager> {
public:
    struct WaitingPopupItem {
        PopupType Type = PopupType::PopupNone;
        std::shared_ptr<IPopupData> PopupData;
        WaitingPopupItem(PopupType type, std::shared_ptr<IPopupData> data)
            : Type(type), PopupData(std::move(data)) {}
    };
    using EventWaitingPopup = std::function<void(PopupType)>;

    // The layer and camera depth of the popup layer seen through a camera: over the bar's under-popup
    // depth (10), under its over-popup depth and the board in item mode (13).
    static constexpr int kPopupLayer = 6;
    static constexpr float kPopupCameraDepth = 11;

    // A manager whose popup layer is seen through a camera of its own (PopupCamera).
    static PopupManager* CreateWithCamera(engine::World& w);

    EventWaitingPopup OnWaitingPopupEvent;
    bool IsActive = false;
    // Template of the type table; when no such template is registered the table is made empty and
    // reads the world's registered popup templates.
    std::string PrefabPopupList = "PopupList";
    engine::Ref<PopupList> m_PopupList;
    PopupType CurrentPopupType = PopupType::PopupNone;
    engine::Ref<Popup> CurrentPopup;
    // Camera of the popup layer; none for the overlay layer built by default, whose world space is
    // screen pixels.
    engine::Ref<engine::Camera> PopupCamera;
    engine::Ref<engine::GameObject> ObjBackBlocking;
    engine::Ref<engine::EventTrigger> EventTriggerBackBlocking;
    engine::Ref<engine::GameObject> ParentPopupGroup;
    std::vector<engine::Ref<Popup>> listOpenedPopupObject;
    engine::Ref<engine::Canvas> popupCanvas;
    engine::Ref<engine::CanvasScaler> popupCanvasScaler;
    engine::Ref<engine::Image> imageBackBlocking;
    float origionCanvasScaler = 0;
    std::deque<WaitingPopupItem> waitingPopups;
    std::vector<engine::Ref<Popup>> listPriorityPopupAtLobby;

    // A popup of the type, parented and hidden, not yet opened (the caller opens it with BaseOpen or
    // its own Open); the popup on top when it is of that type; none when the type has no template.
    Popup* Create(PopupType type, std::shared_ptr<IPopupData> data = nullptr,
                  bool checkingLobbyPriority = false, bool prevPoupNotView = false);
    template <class T>
    T* CreateAs(PopupType type, std::shared_ptr<IPopupData> data = nullptr) {
        return dynamic_cast<T*>(Create(type, std::move(data)));
    }
    // Create from a template by name, for popups without a type of their own.
    Popup* CreateFromTemplate(const std::string& templateName, PopupType type = PopupType::PopupNone,
                              std::shared_ptr<IPopupData> data = nullptr, bool checkingLobbyPriority = false,
                              bool prevPoupNotView = false);
    // Opens a popup now when none is open, else queues the request and gives none.
    Popup* Add(PopupType type, std::shared_ptr<IPopupData> popupdata = nullptr);
    // Closes the popup on top: destroys it and reopens the one below, or fades the blocker out and opens
    // the next waiting request.
    void Close();
    // Closes every open popup; with UseCloseEvent false their close callbacks are not raised. Waiting
    // requests are dropped: they belong to the scene being left.
    void CloseAllPopup(bool UseCloseEvent);
    void NextOpen();
    // Stores the blocker settings on the popup and applies them to the shared blocker, directly behind it.
    void SetBlocking(Popup* popup, bool touchBlock, bool show);
    // Pushes a popup and makes it current; called by Popup::BaseOpen.
    void AddOpenedPopup(Popup* popup);
    // Creates the popup and, when it is a PopupCommon, opens it with the texts; none otherwise.
    Popup* OpenCommonPopup(PopupType type, const std::string& title, const std::string& message);
    void OpenPopupShopCoin();
    void StarterPackCloseEventAfterShopCoinButtonPress();
    void EnableBackCloseEvent();
    void DisableBackCloseEvent();
    void OnPressBlocker();
    void ReturnOrigionCanvasScaler();
    void SetObjectBlockerAlpha(bool value);
    // True when no popup is current or the current one is a lite tutorial.
    bool ExceptionPopup() const;
    void ShowArrangedPopupAtLobby();

    // The back key reaching the popups: the top popup gets it (and ignores it when its back key is
    // disabled). False when no popup is open, so the shell may act on its own.
    bool OnBackKey();
    // The popup on top, when one is open.
    Popup* TopPopup() const;
    bool BackCloseEventEnabled() const { return blockerListener_ != 0; }

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    void BuildLayer();
    void RefreshScaler();
    void DestroyPopup(Popup* p);
    void FadeOutBlocker();
    void PlaceBlockerBehind(Popup* p);
    void PruneStack();

    engine::Event<>::Id blockerListener_ = 0;
    bool closingAll_ = false;
};

#pragma once

#include <string>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "ui/PopupType.h"

class Popup;

// Creates, stacks, queues and closes the popups.
class PopupManager : public MonoSingleton<PopupManager> {
public:
    // Closes every open popup; with UseCloseEvent false their close callbacks are not raised.
    void CloseAllPopup(bool UseCloseEvent);
    bool IsActive = false;
    // The popup on top of the stack, or none.
    engine::Ref<Popup> CurrentPopup;
    PopupType CurrentPopupType = PopupType::PopupNone;

    // No popup template is registered yet, so these give none.
    Popup* Create(PopupType type);
    Popup* OpenCommonPopup(PopupType type, const std::string& title, const std::string& message);
    void SetBlocking(Popup* popup, bool touchBlock, bool show);
};

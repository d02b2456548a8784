#pragma once

#include <functional>

#include "engine/Component.h"
#include "ui/PopupType.h"

// Base of every popup. Only the members used so far exist.
class Popup : public engine::Component {
public:
    PopupType popupType = PopupType::PopupNone;
    std::function<void()> eventOK;
    bool enabledTouchBlock = true;
    bool enabledBackBlocking = true;

    Popup* SetOKEvent(std::function<void()> cb) {
        eventOK = std::move(cb);
        return this;
    }
    Popup* SetBlocking(bool touchBlock, bool show);
    // Opens a popup that PopupManager::Create made.
    virtual void BaseOpen();
    // The close path of the close button and the back key.
    virtual void OnEventClose();
};

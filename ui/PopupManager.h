#pragma once

#include "core/MonoSingleton.h"

// Creates, stacks, queues and closes the popups.
class PopupManager : public MonoSingleton<PopupManager> {
public:
    // Closes every open popup; with UseCloseEvent false their close callbacks are not raised.
    void CloseAllPopup(bool UseCloseEvent);
    bool IsActive = false;
};

#pragma once

#include <functional>

#include "ui/Popup.h"

// Asks before the application quits.
class PopupAppQuit : public Popup {
public:
    // Ends the application; the executable wires it to its main loop.
    inline static std::function<void()> QuitApplication;

    void OnEventOK() override;
    void OnEventAppQuitByBackButton();

private:
    static void Quit();
};

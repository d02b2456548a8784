#pragma once

#include "ui/Popup.h"

// Asks before the application quits.
class PopupAppQuit : public Popup {
public:
    void OnEventOK() override;
    void OnEventAppQuitByBackButton();

private:
    static void Quit();
};

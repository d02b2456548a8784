#include "ui/PopupAppQuit.h"

#include "engine/Log.h"

void PopupAppQuit::Quit() {
    if (QuitApplication)
        QuitApplication();
    else
        engine::Log::Info("quit asked with no application to end");
}

void PopupAppQuit::OnEventOK() {
    Popup::OnEventOK();
    Quit();
}

void PopupAppQuit::OnEventAppQuitByBackButton() {
    Popup::OnEventClose();
    Quit();
}

#include "ui/PopupAppQuit.h"

#include "engine/Device.h"
#include "engine/World.h"

void PopupAppQuit::Quit() {
    if (QuitApplication)
        QuitApplication();
    else if (engine::World* w = engine::World::Current())
        engine::Device::Of(*w).Quit();
}

void PopupAppQuit::OnEventOK() {
    Popup::OnEventOK();
    Quit();
}

void PopupAppQuit::OnEventAppQuitByBackButton() {
    Popup::OnEventClose();
    Quit();
}

#include "ui/PopupAppQuit.h"

#include "engine/Device.h"
#include "engine/World.h"

// The host stops after the frame in which the device was asked to quit.
void PopupAppQuit::Quit() {
    if (engine::World* w = engine::World::Current()) engine::Device::Of(*w).Quit();
}

void PopupAppQuit::OnEventOK() {
    Popup::OnEventOK();
    Quit();
}

void PopupAppQuit::OnEventAppQuitByBackButton() {
    Popup::OnEventClose();
    Quit();
}

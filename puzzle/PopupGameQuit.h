#pragma once

#include "ui/Popup.h"

namespace engine {
class World;
}

// Opened by the HUD's quit button, which has stopped play: quit for a heart, or go on playing.
class PopupGameQuit : public Popup {
public:
    // One heart, back to the lobby. Play stays stopped through the switch, so no timer runs out behind
    // the curtain.
    void OnPressGameQuit();
    // Play goes on.
    void OnEventClose() override;

    static void RegisterTemplate(engine::World& world);

private:
    // Quit or cancel has been chosen; the other button does nothing during the close.
    bool decided_ = false;
};

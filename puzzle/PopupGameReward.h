#pragma once

#include "engine/Ref.h"
#include "ui/Popup.h"

namespace engine {
class Text;
class World;
}  // namespace engine

// Opened when the last goal card is done: its one button pays the clear, advances the level and goes back
// to the lobby.
class PopupGameReward : public Popup {
public:
    engine::Ref<engine::Text> _level;
    bool _isClick = false;

    void OnPressExitToLobby();
    // Runs once, however often it is asked for.
    void ExitToLobby();
    // The back key and the close path leave the same way as the button: a cleared level is never lost.
    void OnEventClose() override;

    static void RegisterTemplate(engine::World& world);

protected:
    void OnStarted() override;
};

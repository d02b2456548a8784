#pragma once

#include "engine/Ref.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

// Opened when the last goal card is done: its one button pays the clear, advances the level and goes back
// to the lobby.
class PopupGameReward : public Popup {
public:
    engine::Ref<engine::Text> _level;
    bool _isClick = false;
    // What the clear pays, shown from the start.
    engine::Ref<engine::Text> _txtReward;
    engine::Ref<engine::Text> _txtRewardCount;
    engine::Ref<engine::GameObject> _objReward;

    void OnPressExitToLobby();
    // Runs once, however often it is asked for.
    void ExitToLobby();
    // The back key and the close path leave the same way as the button: a cleared level is never lost.
    void OnEventClose() override;
    // The soft coins a clear pays now: the level's stars, none once the stored level is past the last.
    static int PaidStars();

    static void RegisterTemplate(engine::World& world);

protected:
    void OnStarted() override;
};

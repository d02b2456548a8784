#pragma once

#include <string>

#include "engine/Ref.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

// Opened when the level's time runs out: continue for coins, or give up for a heart.
class PopupGameOver : public Popup {
public:
    static constexpr int kContinueCoin = 9;
    static constexpr int kContinueInGameCoin = 200;
    static constexpr float kContinueSeconds = 60;

    std::string _objBlock;
    engine::Ref<engine::GameObject> _trParent;
    // Says why a continue was refused: the coins the player has and the price.
    engine::Ref<engine::Text> _txtRefused;

    // Continue: 9 coins buy 60 more seconds and 200 in-game coins; with fewer coins nothing happens.
    void OnEventOK() override;
    // Give up: fail event, one heart, back to the lobby.
    void OnEventClose() override;

    static void RegisterTemplate(engine::World& world);

protected:
    void OnStarted() override;

private:
    // A continue or a give-up has been decided; later presses during the close do nothing.
    bool decided_ = false;
};

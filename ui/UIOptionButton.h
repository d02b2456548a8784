#pragma once

#include "engine/Component.h"

// The settings button of a bar.
class UIOptionButton : public engine::Component {
public:
    enum class OptionMenuType : int { Lobby = 0, Game = 1 };

    OptionMenuType optionMenuType = OptionMenuType::Lobby;

    // Opens the settings popup with this button's menu type in the Game scene and in the lobby; elsewhere
    // nothing happens.
    void OnPressMainButton();
};

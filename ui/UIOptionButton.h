#pragma once

#include "engine/Component.h"

// The settings button of a bar.
class UIOptionButton : public engine::Component {
public:
    enum class OptionMenuType : int { Lobby = 0, Game = 1 };

    OptionMenuType optionMenuType = OptionMenuType::Lobby;

    // Opens the settings popup from the Game scene; elsewhere nothing happens.
    void OnPressMainButton();
};

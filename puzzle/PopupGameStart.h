#pragma once

#include <string>

#include "engine/Ref.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

// The level start popup of the lobby: the level number and its goals, and the play button.
class PopupGameStart : public Popup {
public:
    // Template name of a goal card (a UIBlock).
    std::string _objBlock;
    engine::Ref<engine::GameObject> _trParent;
    engine::Ref<engine::Text> _txtCurrentLevel;

    // Shows the goals of the level's row.
    void Init(int level);
    // Enters the level when a heart is left, else opens the heart shop; sends the start event either way.
    void OnClickGamePlay();

    static void RegisterTemplate(engine::World& world);
};

#pragma once

namespace engine {
class World;
}

// The popup templates of a level in play: game over, quit, clear, item info and the level-up item pack.
// The level start popup belongs to the lobby and registers with the boot (PopupGameStart::RegisterTemplate).
void RegisterLevelPopupTemplates(engine::World& world);

#pragma once

namespace engine {
class World;
}

// Registers the scene "Lobby" and the lobby's popup templates (settings, rating, fan page, force update).
void RegisterLobbyScene(engine::World& world);

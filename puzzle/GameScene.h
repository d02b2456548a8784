#pragma once

namespace engine {
class World;
}

// Registers the scene "Game" (one level of the merge puzzle) and its templates.
void RegisterGameScene(engine::World& world);

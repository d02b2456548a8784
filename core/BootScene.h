#pragma once

namespace engine {
class World;
}

// Registers the boot scene "Boot": the input event system, the scene manager, the transition overlay and the
// player state store.
void RegisterBootScene(engine::World& world);

#pragma once

namespace engine {
class World;
}

// Registers the boot scene "Boot": the input event system, the scene manager and the transition overlay.
void RegisterBootScene(engine::World& world);

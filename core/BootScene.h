#pragma once

namespace engine {
class World;
}

// Registers the boot scene "Boot": the boot root first (its start hook must run before the player state
// store's), its loading screen, the input event system, the scene manager, the transition overlay, the
// managers and the player state store, then the app-info services.
void RegisterBootScene(engine::World& world);

#pragma once

namespace engine {
class World;
}

// Registers the boot scene "Boot": the boot root first (its start hook must run before the player state
// store's), its loading screen, the input event system, the scene manager, the transition overlay, the
// managers and the player state store, then the app-info services.
// BootRoot::Omit leaves the boot root and its loading screen out, for tests that use the boot scene's
// managers without the boot running its start and switching to the Lobby.
enum class BootRoot { Run, Omit };
void RegisterBootScene(engine::World& world, BootRoot bootRoot = BootRoot::Run);

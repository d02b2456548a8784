#pragma once

namespace engine {
class World;
}

// The settings page as the lobby's tab shows it (not a popup of the stack).
inline constexpr const char* kSettingTabTemplate = "LobbyTab/Setting";

// Registers the settings popup (11) with its tab page, and the rating (19), fan-page (24) and
// force-update (36) popups.
void RegisterLobbyPopupTemplates(engine::World& world);

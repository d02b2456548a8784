#pragma once

// Physics layers of the Game scene.
namespace GameLayers {
constexpr int Slot = 8;
constexpr int Block = 9;
// The blocker the level-1 guide lays over the board.
constexpr int TutorialBlock = 11;
constexpr int UI = 5;

// Names the game's layers in the engine's layer table (the engine names only its own).
void Register();
}  // namespace GameLayers

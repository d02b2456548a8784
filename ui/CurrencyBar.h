#pragma once

namespace engine {
class World;
}
class UIManager;

// Builds the currency bar of the boot scene under the UI manager's object and hands its parts to the
// manager: a camera-mode canvas with its own camera, and on a panel at the top edge the heart counter,
// the coin counter with its "+" button, the soft-coin counter and the season-coin group.
void BuildCurrencyBar(engine::World& w, UIManager* ui);

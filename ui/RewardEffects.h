#pragma once

namespace engine {
class World;
}
class UIManager;

// The reward effects of the boot scene: registers the fly effects' templates (glow, icon and burst per
// currency, the pooled item icon "ItemEffect" and its burst "Eff_Get_Item03") and the main characters,
// gives the UI manager the reward icons, its ease curves, the effect canvas with its own camera and its
// anchors, and builds the pools "UIPool", "CharPool" and "BuildUpPool".
void BuildRewardEffects(engine::World& w, UIManager* ui);

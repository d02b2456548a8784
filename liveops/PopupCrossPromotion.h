#pragma once

namespace engine {
class World;
}  // namespace engine

// The cross-promotion popup (type 22): a plain popup showing the promoted app's picture, with a download
// button that opens its store page. The heart shop opens it when it is closed without a purchase while
// the promotion is on.
void RegisterCrossPromotionPopupTemplate(engine::World& world);

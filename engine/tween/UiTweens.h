#pragma once

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tween shorthands for the UI model: fades, colours, fills and anchored moves. Each is bound to the
// component it changes, so it dies silently with it.
namespace UiTweens {

// Alpha of an image or text label's colour.
Tween Fade(Graphic* g, float to, float duration);
// Alpha of a canvas group.
Tween Fade(CanvasGroup* group, float to, float duration);
Tween ColorTo(Graphic* g, Color to, float duration);
Tween Fill(Image* image, float to, float duration);
Tween AnchorPos(RectTransform* rt, Vector2 to, float duration);
Tween AnchorPosX(RectTransform* rt, float to, float duration);
Tween AnchorPosY(RectTransform* rt, float to, float duration);
Tween SizeDelta(RectTransform* rt, Vector2 to, float duration);

}  // namespace UiTweens
}  // namespace engine

/*
 * Computes the visible part of a partly filled image and resizes an image to its sprite's pixel
 * size, which it asks of a world service.
 */
#include "engine/ui/Image.h"

#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSizes.h"

namespace engine {

engine::Rect Image::FilledLocalRect() const {
    RectTransform* rt = Rect();
    if (!rt) return {};
    engine::Rect r = rt->LocalRect();
    if (type != ImageType::Filled) return r;
    float f = FillAmount();
    if (fillMethod == FillMethod::Horizontal) {
        float w = r.width * f;
        // Width 200 at fill 0.25 leaves 50; with origin 1 the left edge moves right by 150,
        // keeping the right edge fixed.
        return {fillOrigin == 1 ? r.x + r.width - w : r.x, r.y, w, r.height};
    }
    if (fillMethod == FillMethod::Vertical) {
        float h = r.height * f;
        return {r.x, fillOrigin == 1 ? r.y + r.height - h : r.y, r.width, h};
    }
    return r;
}

bool Image::SetNativeSize() {
    RectTransform* rt = Rect();
    if (!rt || sprite.empty()) return false;
    auto* sizes = GetWorld().GetService<ISpriteSizes>();
    if (!sizes) return false;
    auto s = sizes->SpriteSize(sprite);
    if (!s) return false;
    // Brings the anchors together, so that the size delta is the size itself and not an amount
    // added to a stretched span.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(*s);
    return true;
}

}  // namespace engine

/*
 * Holds a value in a range and mirrors it into the anchors of a fill and a handle. Pointer input
 * becomes a fraction of the slider's area, then a value, and ends in Set like the other setters;
 * Set limits the value, redraws and then notifies.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::OnCreated() {
    Selectable::OnCreated();
    UpdateVisuals();
}

// Limits the current value to the new range and notifies if that changes it: 8 becomes 5 when the
// range shrinks to 0 to 5.
void Slider::SetRange(float min, float max) {
    minValue_ = min;
    maxValue_ = max;
    Set(value_, true);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::NormalizedValue() const {
    if (maxValue_ == minValue_) return 0;
    return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue_ + (maxValue_ - minValue_) * Clamp01(n));
}

void Slider::Set(float v, bool notify) {
    // The ends may be given in reverse, but std::clamp needs them in order.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, since a new range alters its fraction. Listeners run last
    // and see the finished state.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    auto setAxis = [axis](Vector2 v, float value) {
        if (axis == 0)
            v.x = value;
        else
            v.y = value;
        return v;
    };
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        auto* image = fill->GetGameObject()->GetComponent<Image>();
        if (image && image->type == ImageType::Filled) {
            // A filled image shows the value itself, so its anchors keep the full area.
            image->SetFillAmount(n);
        } else if (reverse) {
            // At 0.3 the low anchor goes to 0.7, leaving the last 30% filled.
            amin = setAxis(amin, 1 - n);
        } else {
            amax = setAxis(amax, n);
        }
        fill->SetAnchors(amin, amax);
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = reverse ? 1 - n : n;
        handle->SetAnchors(setAxis({0, 0}, at), setAxis({1, 1}, at));
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    RectTransform* area = nullptr;
    // The fill's own rectangle changes with the value, so its parent serves as the fixed scale.
    if (RectTransform* fill = fillRect.Get()) area = dynamic_cast<RectTransform*>(fill->Parent());
    if (!area) area = RectOf(GetGameObject());
    Vector2 local;
    if (!area || !area->ScreenToLocalPoint(screen, local)) return;
    Rect r = area->LocalRect();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    float size = vertical ? r.height : r.width;
    if (size <= 0) return;
    // Local coordinates start at the pivot, so the low edge is subtracted: -25 in a centred width
    // of 200 gives 75 / 200 = 0.375, or 0.625 when reversed.
    float n = vertical ? (local.y - r.y) / size : (local.x - r.x) / size;
    n = Clamp01(n);
    SetNormalizedValue(reverse ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace engine

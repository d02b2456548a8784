#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/input/EventHandlers.h"

namespace engine {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

// A view that the pointer drags its content rectangle through. The content follows the pointer along the
// enabled axes; past the view's edges it stretches with resistance (Elastic) and springs back over about
// `elasticity` seconds, or stops at the edge (Clamped). Released, it keeps its velocity, which decays by
// decelerationRate per second (inertia). Positions are the content's anchored position; times are
// unscaled. onBeginDrag / onEndDrag are raised at the ends of a drag; other components on the same object
// may implement the drag handlers too.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Ref<RectTransform> content;
    // The visible area; this object's rectangle when empty.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Vector2 velocity{};
    Event<Vector2> onValueChanged;
    Event<> onBeginDrag;
    Event<> onEndDrag;

    bool IsDragging() const { return dragging_; }
    void StopMovement() { velocity = {}; }
    // 0 at the left / bottom end of the content, 1 at the right / top end.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void OnLateFrame() override;
    void OnDeactivated() override;

    RectTransform* View() const;
    // Content and view rectangles in the view's local space.
    Rect ViewBounds() const;
    Rect ContentBounds() const;
    // How far the content, moved by delta, must move back to sit within the view.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 p);
    static float RubberDelta(float overStretching, float viewSize);

    bool dragging_ = false;
    Vector2 pointerStartLocal_{};
    Vector2 contentStartPosition_{};
    Vector2 prevPosition_{};
    bool hasPrev_ = false;
};

// Smoothly moves current towards target, critically damped, reaching it in about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);

}  // namespace engine

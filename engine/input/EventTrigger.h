#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/input/EventHandlers.h"

namespace engine {

// Raises an event for each pointer event its object receives, so a scene can bind handlers without a
// component of its own. Having it on an object makes that object a target for all of these events.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
public:
    Event<PointerEventData&> pointerDown, pointerUp, pointerClick, pointerEnter, pointerExit;
    Event<PointerEventData&> beginDrag, drag, endDrag, drop;

    void OnPointerDown(PointerEventData& e) override { pointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { pointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { pointerClick.Invoke(e); }
    void OnPointerEnter(PointerEventData& e) override { pointerEnter.Invoke(e); }
    void OnPointerExit(PointerEventData& e) override { pointerExit.Invoke(e); }
    void OnBeginDrag(PointerEventData& e) override { beginDrag.Invoke(e); }
    void OnDrag(PointerEventData& e) override { drag.Invoke(e); }
    void OnEndDrag(PointerEventData& e) override { endDrag.Invoke(e); }
    void OnDrop(PointerEventData& e) override { drop.Invoke(e); }
};

}  // namespace engine

#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/input/EventHandlers.h"

namespace engine {
class Text;
}

namespace QelBuildUp {

// A build button floating over an object of the episode: it bobs; a press opens its second step with the
// object's name and price, an info panel and an arrow set by the screen quarter it sits in; its blocker or
// the back key closes that again.
class BuildButtonEvent : public engine::Component, public engine::IPointerClickHandler {
public:
    int objectIndex = 0;
    engine::Ref<engine::GameObject> step1;
    engine::Ref<engine::GameObject> step2;
    engine::Ref<engine::GameObject> infoPanel;
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::GameObject> blocker;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtPrice;
    float bob = 9;

    bool IsOpen() const { return open_; }
    void Open();
    void Close();
    void OnPointerClick(engine::PointerEventData& e) override;

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    bool open_ = false;
};

// The draggable part of a build button: follows the pointer and goes back to its place when let go.
class BuildButtonDragEvent : public engine::Component,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
public:
    engine::Ref<BuildButtonEvent> button;
    engine::Ref<engine::GameObject> dragHighlight;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void ReturnHome();

protected:
    void OnDeactivated() override;

private:
    bool dragging_ = false;
    engine::Vector3 home_{};
};

// Where a build button is dropped: with enough soft coins the object is built (the coins are not taken);
// with too few the not-enough message and a failed-build report.
class BuildButtonDropEvent : public engine::Component,
                             public engine::IDropHandler,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler {
public:
    void OnDrop(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
};

}  // namespace QelBuildUp

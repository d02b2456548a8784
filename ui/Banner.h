#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// A notice that slides down from the top edge, stays a while and slides back out, then destroys itself.
class Banner : public engine::Component {
public:
    engine::Ref<engine::RectTransform> BGRectTransform;
    float fromY = 0;
    bool isShowing = false;
    // The sliding content.
    engine::Ref<engine::GameObject> ObjectMainView;
    engine::Vector2 resizePosMax{};
    engine::Vector2 resizePosMin{};
    // When set, the banner stays after its showing time.
    bool stopShowDelay = false;
    float tweenValueInTime = 0.4f;
    float tweenValueOutTime = 0.45f;
    float tweenValueShowingTime = 2;

    static constexpr float kHiddenY = 65;

    // Counts the banner out of the manager.
    virtual void CloseBanner();

protected:
    void OnStarted() override;

private:
    engine::Routine ShowRoutine();
    engine::Routine HideRoutine();
};

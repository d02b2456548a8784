#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

// Spawns a main character into a popup and slides the popup's rectangle up from below, showing the
// character as the slide starts; returns the character to "CharPool" when it goes.
class MainCharInPopup : public engine::Component {
public:
    static constexpr float kSlideFromY = -972;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kSlideDelay = 0.2f;

    int MainCharNo = 1;
    std::string Expression;  // empty: "STATIC"
    engine::Ref<engine::Transform> MainChar;

protected:
    void OnStarted() override;
    void OnDisposed() override;
};

// Returns a character to "CharPool" when it was spawned from there; true when it was.
bool ReturnMainCharToPool(engine::Transform* mainChar);

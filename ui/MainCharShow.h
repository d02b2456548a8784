#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

// Spawns a main character under its object at each activation.
class MainCharShow : public engine::Component {
public:
    int MainCharNo = 1;
    std::string Expression;  // empty: "STATIC"
    engine::Ref<engine::Transform> MainChar;

    // Returns the character to "CharPool".
    void HideMainChar();

protected:
    void OnActivated() override;
};

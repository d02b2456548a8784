#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

// Holds a character someone else spawned and returns it to "CharPool" when it goes.
class MainCharSpawn : public engine::Component {
public:
    int MainCharNo = 1;
    std::string Expression;
    engine::Ref<engine::Transform> MainChar;

protected:
    void OnDisposed() override;
};

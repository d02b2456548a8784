#pragma once

#include "engine/Component.h"

namespace engine {

// Routes pointer input to the scene. It can be switched off (Enabled false) and stays the current one
// while off, so whoever switched it off can switch it back on.
class EventSystem : public Component {
public:
    // The event system of the running world that was created last and still exists.
    static EventSystem* Current();

protected:
    void OnCreated() override;
    void OnDisposed() override;
};

}  // namespace engine

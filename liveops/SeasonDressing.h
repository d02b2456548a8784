#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

// While a season event runs, the lobby wears its dressing: a garland across the top of the room and a
// ribbon naming the event with the time it has left. Nothing is added when no event runs.
namespace SeasonDressing {
void DressLobby(engine::World& w, engine::GameObject* canvas);
}

// Keeps a label on the running season's time left, once a second.
class SeasonRemainTimeLabel : public engine::Component {
public:
    engine::Ref<engine::Text> label;

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    float untilNext_ = 0;
};

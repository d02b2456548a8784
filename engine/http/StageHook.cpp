#include "engine/http/StageHook.h"

namespace engine {

void AddGuardedStageHook(World& world, FrameStage stage, std::weak_ptr<char> alive,
                         std::function<void()> fn) {
    auto id = std::make_shared<Event<>::Id>(0);
    World* w = &world;
    // Event::Invoke runs a copy of the handler list, so removing this hook while it runs is safe.
    *id = world.AddStageHook(stage, [w, stage, id, alive = std::move(alive), fn = std::move(fn)] {
        if (alive.expired()) {
            w->RemoveStageHook(stage, *id);
            return;
        }
        fn();
    });
}

}  // namespace engine

#pragma once

#include <functional>
#include <memory>

#include "engine/World.h"

namespace engine {

// Adds fn to the world's frame stage for as long as `alive` lives; once it has died, the hook removes
// itself at its next call. Objects that may outlive the world (or die with it, in any order) use this
// instead of removing their hook in a destructor.
void AddGuardedStageHook(World& world, FrameStage stage, std::weak_ptr<char> alive, std::function<void()> fn);

}  // namespace engine

#pragma once

namespace engine {
class World;
}

namespace QelBuildUp {

// Registers the build-up's popups (task page and its rows, and the others as they come) with the
// popup type table.
void RegisterBuildUpPopups(engine::World& world);

}  // namespace QelBuildUp

/*
 * Looks a pool up by name in the current world on every call and keeps no pointer, so callers have
 * to handle null when there is no world yet.
 */
#include "ui/NamedPools.h"

#include "engine/World.h"
#include "engine/pool/SpawnPool.h"

namespace {

engine::SpawnPool* PoolNamed(const char* name) {
    engine::World* w = engine::World::Current();
    return w ? engine::SpawnPool::Find(*w, name) : nullptr;
}

}  // namespace

engine::SpawnPool* PoolChar() {
    return PoolNamed(kCharPoolName);
}
engine::SpawnPool* PoolBuildUp() {
    return PoolNamed(kBuildUpPoolName);
}
engine::SpawnPool* UIPool() {
    return PoolNamed(kUIPoolName);
}

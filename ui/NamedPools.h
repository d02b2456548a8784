#pragma once

namespace engine {
class SpawnPool;
}

// The shared named pools of the UI layer; each accessor gives none while no pool of its name exists.
inline constexpr const char* kCharPoolName = "CharPool";
inline constexpr const char* kBuildUpPoolName = "BuildUpPool";
inline constexpr const char* kUIPoolName = "UIPool";

// The main characters.
engine::SpawnPool* PoolChar();
// The build-up's task rows and effects.
engine::SpawnPool* PoolBuildUp();
// The pooled reward icons.
engine::SpawnPool* UIPool();

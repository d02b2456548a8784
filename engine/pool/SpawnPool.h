#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class Transform;

// A named pool of copies of templates (registered with World::RegisterTemplate). Spawning hands out an
// idle copy, or makes one, and activates it; despawning deactivates it and parks it under the pool's own
// object. Pools are found by name among the pools of the world. The builder sets poolName and the
// templates before the creation hook runs.
class SpawnPool : public Component {
public:
    struct Prefab {
        std::string templateName;
        int preloadAmount = 0;
    };

    std::string poolName;
    std::vector<Prefab> prefabs;

    // The pool of that name in the world, or none.
    static SpawnPool* Find(World& world, std::string_view name);

    // A copy of a listed template, active, under parent (world position not kept) or under the pool when
    // parent is none; none for a name the pool does not list or a template that builds nothing.
    Transform* Spawn(std::string_view templateName, Transform* parent = nullptr);
    // Takes back a copy this pool handed out; false for anything else. A copy already being destroyed
    // (with the object that held it) is only forgotten.
    bool Despawn(Transform* instance);
    // The same after delay seconds of scaled time (nothing happens when the pool goes first).
    void Despawn(Transform* instance, float delay);
    bool IsSpawned(const Transform* instance) const;

    std::size_t SpawnedCount() const;
    std::size_t IdleCount(std::string_view templateName) const;

protected:
    void OnCreated() override;
    void OnDisposed() override;

private:
    const Prefab* FindPrefab(std::string_view name) const;
    Transform* Make(const std::string& templateName);

    std::vector<Ref<Transform>> spawned_;
    std::map<std::string, std::deque<Ref<Transform>>, std::less<>> idle_;
};

}  // namespace engine

/*
 * Recycles copies of templates instead of building a new one for every use. A copy moves between
 * an idle queue for its template and the spawned list: Spawn takes from the first and adds to the
 * second, and Despawn does the reverse. Both hold Refs, since a copy can be destroyed elsewhere
 * while the pool still lists it; such entries are skipped when met. Pools register by name in a
 * per-world service, which Find reads.
 */
#include "engine/pool/SpawnPool.h"

#include <algorithm>
#include <memory>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

namespace {

// The live pools of a world by name; the latest created wins a shared name.
struct SpawnPoolRegistry {
    std::map<std::string, Ref<SpawnPool>, std::less<>> pools;

    static SpawnPoolRegistry& Of(World& w) {
        if (auto* r = w.GetService<SpawnPoolRegistry>()) return *r;
        w.SetService<SpawnPoolRegistry>(std::make_shared<SpawnPoolRegistry>());
        return *w.GetService<SpawnPoolRegistry>();
    }
};

}  // namespace

SpawnPool* SpawnPool::Find(World& world, std::string_view name) {
    auto* registry = world.GetService<SpawnPoolRegistry>();
    if (!registry) return nullptr;
    auto it = registry->pools.find(name);
    return it == registry->pools.end() ? nullptr : it->second.Get();
}

void SpawnPool::OnCreated() {
    // Registered under the name held at this moment; OnDisposed looks it up by poolName again, so
    // the name must stay the same in between.
    SpawnPoolRegistry::Of(GetWorld()).pools[poolName] = this;
    for (const Prefab& p : prefabs) {
        for (int i = 0; i < p.preloadAmount; ++i) {
            Transform* made = Make(p.templateName);
            // A template that builds nothing now is not retried for the rest of its preload
            // amount.
            if (!made) break;
            made->GetGameObject()->SetActive(false);
            idle_[p.templateName].push_back(made);
        }
    }
}

void SpawnPool::OnDisposed() {
    auto* registry = GetWorld().GetService<SpawnPoolRegistry>();
    if (!registry) return;
    auto it = registry->pools.find(poolName);
    // The entry is removed only if it is this pool's or already dead, so a newer pool that took
    // over the name stays findable.
    if (it != registry->pools.end() && (it->second == this || !it->second)) registry->pools.erase(it);
}

const SpawnPool::Prefab* SpawnPool::FindPrefab(std::string_view name) const {
    auto it =
        std::find_if(prefabs.begin(), prefabs.end(), [&](const Prefab& p) { return p.templateName == name; });
    return it == prefabs.end() ? nullptr : &*it;
}

Transform* SpawnPool::Make(const std::string& templateName) {
    GameObject* copy = GetWorld().Instantiate(templateName, GetGameObject());
    if (!copy) return nullptr;
    // Despawn picks the idle queue by object name, so a copy must keep this name to be found again
    // by Spawn.
    copy->SetName(templateName);
    return copy->GetTransform();
}

Transform* SpawnPool::Spawn(std::string_view templateName, Transform* parent) {
    const Prefab* prefab = FindPrefab(templateName);
    if (!prefab) return nullptr;
    Transform* instance = nullptr;
    auto& queue = idle_[prefab->templateName];
    // Takes the oldest idle copy first, discarding entries whose object is gone or being
    // destroyed. If none is left, a new copy is made.
    while (!queue.empty() && !instance) {
        instance = queue.front().Get();
        queue.pop_front();
        if (instance && instance->GetGameObject()->IsDestroying()) instance = nullptr;
    }
    if (!instance) instance = Make(prefab->templateName);
    if (!instance) return nullptr;
    if (parent) instance->SetParent(parent, false);
    // Listed before activation, so code that runs on activation already finds the copy counted as
    // spawned.
    spawned_.push_back(instance);
    instance->GetGameObject()->SetActive(true);
    return instance;
}

bool SpawnPool::Despawn(Transform* instance) {
    if (!instance) return false;
    auto it = std::find_if(spawned_.begin(), spawned_.end(),
                           [&](const Ref<Transform>& r) { return r == instance; });
    if (it == spawned_.end()) return false;
    spawned_.erase(it);
    GameObject* go = instance->GetGameObject();
    // The copy has already left the spawned list; returning here keeps a dying object out of the
    // idle queue.
    if (go->IsDestroying() || GetGameObject()->IsDestroying()) return true;
    go->SetActive(false);
    instance->SetParent(GetTransform(), false);
    idle_[go->Name()].push_back(instance);
    return true;
}

void SpawnPool::Despawn(Transform* instance, float delay) {
    if (!instance) return;
    if (delay <= 0 || !IsActiveAndEnabled()) {
        Despawn(instance);
        return;
    }
    // The lambda captures nothing and takes its values as parameters, because parameters are kept
    // in the coroutine's frame while captures would vanish with the temporary lambda. The Ref lets
    // the routine notice that the copy was destroyed during the wait.
    StartRoutine([](SpawnPool* pool, Ref<Transform> target, float seconds) -> Routine {
        co_await WaitSeconds(seconds);
        if (Transform* t = target.Get()) pool->Despawn(t);
    }(this, Ref<Transform>(instance), delay));
}

bool SpawnPool::IsSpawned(const Transform* instance) const {
    if (!instance) return false;
    return std::any_of(spawned_.begin(), spawned_.end(),
                       [&](const Ref<Transform>& r) { return r.Get() == instance; });
}

std::size_t SpawnPool::SpawnedCount() const {
    // Copies destroyed without Despawn remain in the list as empty Refs, so its size alone would
    // count too many.
    return std::count_if(spawned_.begin(), spawned_.end(), [](const Ref<Transform>& r) { return bool(r); });
}

std::size_t SpawnPool::IdleCount(std::string_view templateName) const {
    auto it = idle_.find(templateName);
    if (it == idle_.end()) return 0;
    return std::count_if(it->second.begin(), it->second.end(),
                         [](const Ref<Transform>& r) { return r && !r->GetGameObject()->IsDestroying(); });
}

}  // namespace engine

#include "engine/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace engine {
namespace {
thread_local World* g_current = nullptr;
}

std::size_t detail::NextTypeSlot() {
    static std::atomic<std::size_t> next{1};
    return next++;
}

World::World() : previous_(g_current) {
    g_current = this;
    bootScene_ = NewScene("Boot");
    bootScene_->loaded_ = true;
}

World::~World() {
    shuttingDown_ = true;
    routines_.StopAll();
    secondary_.StopAll();
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
        Scene& s = **it;
        while (!s.roots_.empty()) DestroyNow(s.roots_.back().get(), false);
    }
    scenes_.clear();
    if (g_current == this) g_current = previous_;
}

World* World::Current() {
    return g_current;
}

IClock& World::Clock() const {
    if (auto* c = GetService<IClock>()) return *c;
    static SystemClock fallback;
    return fallback;
}

IPreferenceStore& World::Prefs() const {
    if (auto* p = GetService<IPreferenceStore>()) return *p;
    auto* self = const_cast<World*>(this);
    self->SetService<IPreferenceStore>(std::make_shared<MemoryPreferenceStore>());
    return *GetService<IPreferenceStore>();
}

// ---- objects

GameObject* World::CreateGameObject(std::string name, GameObject* parent) {
    Scene* target = parent ? parent->scene_ : (buildScene_ ? buildScene_ : bootScene_);
    auto go = std::make_unique<GameObject>(this, target, std::move(name));
    GameObject* raw = go.get();
    target->roots_.push_back(std::move(go));
    if (parent) raw->SetParent(parent, false);
    return raw;
}

void World::Destroy(GameObject* go) {
    if (go && !go->destroying_) destroyQueue_.emplace_back(go);
}

void World::Destroy(Component* c) {
    if (c && !c->destroying_) destroyComponentQueue_.emplace_back(c);
}

void World::DestroyImmediate(GameObject* go) {
    if (go) DestroyNow(go, true);
}

void World::DestroyImmediate(Component* c) {
    if (!c || c->destroying_) return;
    GameObject* go = c->gameObject_;
    Dispose(c, true);
    auto& list = go->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyNow(GameObject* go, bool hooks) {
    if (DisposeTree(go, hooks)) Detach(go);
}

bool World::DisposeTree(GameObject* go, bool hooks) {
    if (go->destroying_) return false;
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g->destroying_) continue;
        g->destroying_ = true;
        order.push_back(g);
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
    }
    for (GameObject* g : order)
        for (std::size_t i = 0; i < g->components_.size(); ++i) Dispose(g->components_[i].get(), hooks);
    return true;
}

void World::Detach(GameObject* go) {
    auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
    // From the back: scenes are torn down last object first.
    auto rit = std::find_if(list.rbegin(), list.rend(), [go](auto& p) { return p.get() == go; });
    if (rit != list.rend()) {
        auto it = std::next(rit).base();
        std::unique_ptr<GameObject> holder = std::move(*it);
        list.erase(it);
        holder.reset();
    }
}

void World::DestroyQueued() {
    while (!destroyQueue_.empty()) {
        auto queued = std::move(destroyQueue_);
        destroyQueue_.clear();
        // Every object's hooks run first; then each sibling list loses its destroyed members in one pass,
        // so destroying many objects costs no scan of a list per object.
        std::vector<Ref<GameObject>> disposed;
        for (auto& r : queued) {
            GameObject* g = r.Get();
            if (g && DisposeTree(g, true)) disposed.push_back(std::move(r));
        }
        // Lists are found after the hooks (which may have moved objects), and only those of owners that
        // stay: an object whose parent went too is freed with that parent.
        std::vector<std::vector<std::unique_ptr<GameObject>>*> lists;
        for (auto& r : disposed) {
            GameObject* g = r.Get();
            if (!g || (g->parent_ && g->parent_->destroying_)) continue;
            auto* list = g->parent_ ? &g->parent_->children_ : &g->scene_->roots_;
            if (std::find(lists.begin(), lists.end(), list) == lists.end()) lists.push_back(list);
        }
        for (auto* list : lists)
            std::erase_if(*list, [](const std::unique_ptr<GameObject>& p) { return p->destroying_; });
    }
}

void World::Dispose(Component* c, bool hooks) {
    if (c->destroying_) return;
    c->destroying_ = true;
    routines_.StopAllOwnedBy(c);
    if (hooks && !shuttingDown_) {
        Ref<Component> r(c);
        if (c->active_) {
            c->active_ = false;
            c->OnDeactivated();
        }
        if (r && c->created_) c->OnDisposed();
    }
    Unregister(c);
}

void World::Unregister(Component* c) {
    if (c->worldIndex_ < components_.size() && components_[c->worldIndex_] == c) {
        components_[c->worldIndex_] = nullptr;
        ++nullSlots_;
    }
    for (int k = 0; k < Component::kHookKinds; ++k) {
        auto& list = hooked_[k];
        if (c->hookIndex_[k] < list.size() && list[c->hookIndex_[k]] == c) {
            list[c->hookIndex_[k]] = nullptr;
            ++hookedNulls_[k];
        }
    }
}

void World::CompactComponents() {
    if (nullSlots_ > 0) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < components_.size(); ++r) {
            if (!components_[r]) continue;
            components_[w] = components_[r];
            components_[w]->worldIndex_ = static_cast<std::uint32_t>(w);
            ++w;
        }
        components_.resize(w);
        nullSlots_ = 0;
    }
    for (int k = 0; k < Component::kHookKinds; ++k) {
        if (hookedNulls_[k] == 0) continue;
        auto& list = hooked_[k];
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[w] = list[r];
            list[w]->hookIndex_[k] = static_cast<std::uint32_t>(w);
            ++w;
        }
        list.resize(w);
        hookedNulls_[k] = 0;
    }
}

std::size_t World::ComponentCount() const {
    return components_.size() - nullSlots_;
}

GameObject* World::Find(std::string_view name) const {
    for (auto& s : scenes_) {
        if (!s->loaded_) continue;
        std::vector<GameObject*> stack;
        for (auto it = s->roots_.rbegin(); it != s->roots_.rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            if (!g->activeInHierarchy_ || g->destroying_) continue;
            if (g->name_ == name) return g;
            for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
        }
    }
    return nullptr;
}

void World::RegisterComponent(Component* c) {
    c->worldIndex_ = static_cast<std::uint32_t>(components_.size());
    components_.push_back(c);
    for (int k = 0; k < Component::kHookKinds; ++k) {
        c->hookIndex_[k] = static_cast<std::uint32_t>(hooked_[k].size());
        hooked_[k].push_back(c);
    }
    if (buildDepth_ > 0) {
        c->awaitingBuild_ = true;
        pendingCreate_.emplace_back(c);
    } else {
        RefreshComponent(c);
    }
}

void World::RefreshComponent(Component* c) {
    if (c->destroying_ || c->awaitingBuild_ || shuttingDown_) return;
    Ref<Component> r(c);
    GameObject* go = c->gameObject_;
    if (go->activeInHierarchy_ && !c->created_) {
        c->created_ = true;
        c->OnCreated();
        if (!r || c->destroying_) return;
    }
    bool want = go->activeInHierarchy_ && c->enabled_ && c->created_;
    if (want && !c->active_) {
        c->active_ = true;
        c->OnActivated();
        if (!r) return;
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            pendingStart_.push_back(r);
        }
    } else if (!want && c->active_) {
        c->active_ = false;
        c->OnDeactivated();
    }
}

void World::OnHierarchyActiveChanged(GameObject* go) {
    if (!go || go->destroying_) return;
    Ref<GameObject> keep(go);
    for (std::size_t i = 0; i < go->components_.size() && keep; ++i) {
        Component* c = go->components_[i].get();
        // Deactivating an object ends the routines of its components.
        if (!go->activeInHierarchy_) routines_.StopAllOwnedBy(c);
        RefreshComponent(c);
    }
}

// ---- scenes

Scene* World::NewScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(name, nextSceneHandle_++));
    return scenes_.back().get();
}

void World::RegisterScene(const std::string& name, SceneBuilder builder) {
    sceneBuilders_[name] = std::move(builder);
}

bool World::HasScene(const std::string& name) const {
    return sceneBuilders_.count(name) > 0;
}

void World::BuildScene(Scene* s, const SceneBuilder& b) {
    Scene* prev = buildScene_;
    ++buildDepth_;
    buildScene_ = s;
    b(*this, *s);
    buildScene_ = prev;
    EndBuild();
}

Scene* World::LoadBootScene(const std::string& name) {
    auto it = sceneBuilders_.find(name);
    bootScene_->name_ = name;
    if (it == sceneBuilders_.end()) {
        Log::Error("no scene named '" + name + "'");
        return bootScene_;
    }
    BuildScene(bootScene_, it->second);
    return bootScene_;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    pendingLoads_.push_back({name, op, time_.frameCount});
    return op;
}

Scene* World::LoadSceneNow(const std::string& name) {
    auto it = sceneBuilders_.find(name);
    if (it == sceneBuilders_.end()) {
        Log::Error("no scene named '" + name + "'");
        return nullptr;
    }
    Scene* s = NewScene(name);
    s->loaded_ = true;
    BuildScene(s, it->second);
    return s;
}

void World::CompletePendingLoads() {
    if (pendingLoads_.empty()) return;
    std::vector<PendingLoad> ready;
    std::erase_if(pendingLoads_, [&](PendingLoad& p) {
        if (p.requestFrame >= time_.frameCount) return false;
        ready.push_back(std::move(p));
        return true;
    });
    for (auto& p : ready) {
        p.op->scene = LoadSceneNow(p.name);
        p.op->progress = 1;
        p.op->isDone = true;
        p.op->completed.Invoke();
    }
}

void World::UnloadScene(Scene* scene) {
    if (!scene || scene == bootScene_) return;
    while (!scene->roots_.empty()) DestroyNow(scene->roots_.back().get(), true);
    std::erase_if(scenes_, [scene](auto& s) { return s.get() == scene; });
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->loaded_) out.push_back(s.get());
    return out;
}

Scene* World::FindScene(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->loaded_ && s->name_ == name) return s.get();
    return nullptr;
}

// ---- templates

void World::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
    templates_[name] = std::move(builder);
}

bool World::HasTemplate(const std::string& name) const {
    return templates_.count(name) > 0;
}

std::vector<std::string> World::TemplateNames() const {
    std::vector<std::string> names;
    for (const auto& [name, _] : templates_) names.push_back(name);
    return names;
}

std::vector<std::string> World::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, _] : sceneBuilders_) names.push_back(name);
    return names;
}

GameObject* World::Instantiate(const std::string& name, GameObject* parent) {
    auto it = templates_.find(name);
    if (it == templates_.end()) return nullptr;
    TemplateBuilder builder = it->second;  // the builder may register templates itself
    Scene* prev = buildScene_;
    ++buildDepth_;
    buildScene_ = parent ? parent->scene_ : (prev ? prev : bootScene_);
    GameObject* root = builder(*this);
    if (root && parent) root->SetParent(parent, false);
    buildScene_ = prev;
    EndBuild();
    return root;
}

World::BuildScope::BuildScope(World& w) : w_(w) {
    ++w_.buildDepth_;
}
World::BuildScope::~BuildScope() {
    w_.EndBuild();
}

void World::EndBuild() {
    if (--buildDepth_ > 0) return;
    auto list = std::move(pendingCreate_);
    pendingCreate_.clear();
    for (auto& r : list) {
        Component* c = r.Get();
        if (!c) continue;
        c->awaitingBuild_ = false;
        RefreshComponent(c);
    }
}

// ---- frame

template <class F>
void World::ForEachActive(F&& f) {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !c->active_ || !c->started_ || c->destroying_) continue;
        f(c);
    }
}

namespace {
constexpr std::size_t kComponentsAhead = 32, kTransformsAhead = 16;
}

template <class F>
void World::ForEachHooked(int kind, F&& f) {
    auto& list = hooked_[kind];
    const unsigned bit = 1u << kind;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Fetch ahead what a hook most often touches: the components, and the transforms they move.
        if (i + kComponentsAhead < n) {
            if (Component* ahead = list[i + kComponentsAhead]) __builtin_prefetch(ahead);
        }
        if (i + kTransformsAhead < n) {
            if (Component* ahead = list[i + kTransformsAhead]) __builtin_prefetch(ahead->transform_);
        }
        Component* c = list[i];
        if (!c || !c->active_ || !c->started_ || c->destroying_) continue;
        f(c);
        // Still in its slot means still alive (a component destroyed in its own hook has left the list).
        if (list[i] == c && (c->noHook_ & bit)) {
            list[i] = nullptr;
            ++hookedNulls_[kind];
        }
    }
}

void World::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    auto list = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& r : list) {
        Component* c = r.Get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->destroying_ || c->started_ || !c->active_) continue;
        c->started_ = true;
        c->OnStarted();
    }
}

void World::RunStage(FrameStage s) {
    stages_[static_cast<int>(s)].Invoke();
}

Event<>::Id World::AddStageHook(FrameStage stage, std::function<void()> fn) {
    return stages_[static_cast<int>(stage)].Add(std::move(fn));
}

void World::RemoveStageHook(FrameStage stage, Event<>::Id id) {
    stages_[static_cast<int>(stage)].Remove(id);
}

void World::Step(float dt) {
    World* prevCurrent = g_current;
    g_current = this;

    if (dt < 0) dt = 0;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    RunStage(FrameStage::BeginFrame);
    CompletePendingLoads();

    fixedAccumulator_ += time_.deltaTime;
    const int maxSteps = static_cast<int>(std::ceil(time_.maximumDeltaTime / time_.fixedDeltaTime));
    for (int steps = 0; fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime && steps < maxSteps; ++steps) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        ForEachHooked(Component::kHookFixedStep, [](Component* c) { c->OnFixedStep(); });
    }
    if (fixedAccumulator_ > time_.fixedDeltaTime) fixedAccumulator_ = 0;

    RunPendingStarts();
    RunStage(FrameStage::BeforeFrame);
    ForEachHooked(Component::kHookFrame, [](Component* c) { c->OnFrame(); });
    routines_.Update();
    secondary_.Update();
    RunStage(FrameStage::AfterRoutines);
    ForEachHooked(Component::kHookLateFrame, [](Component* c) { c->OnLateFrame(); });
    RunStage(FrameStage::EndFrame);

    auto comps = std::move(destroyComponentQueue_);
    destroyComponentQueue_.clear();
    for (auto& r : comps)
        if (Component* c = r.Get()) DestroyImmediate(c);
    DestroyQueued();
    routines_.Reap();
    secondary_.Reap();
    CompactComponents();

    g_current = prevCurrent ? prevCurrent : this;
}

void World::SendAppPause(bool paused) {
    ForEachActive([paused](Component* c) { c->OnAppPause(paused); });
}
void World::SendAppFocus(bool focused) {
    ForEachActive([focused](Component* c) { c->OnAppFocus(focused); });
}
void World::SendAppQuit() {
    ForEachActive([](Component* c) { c->OnAppQuit(); });
}

}  // namespace engine

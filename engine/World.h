#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

class IClock;
class IPreferenceStore;
class World;

// A loaded scene: a name and the root objects it owns.
class Scene {
public:
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }

private:
    friend class World;
    friend class GameObject;
    std::string name_;
    int handle_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Progress of an asynchronous operation (a scene load); done on a later frame.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0;
    Scene* scene = nullptr;
    Event<> completed;
};

// Creates the objects of a scene. Objects it makes are owned by that scene; creation hooks run after it
// returns, as the load completes.
using SceneBuilder = std::function<void(World&, Scene&)>;
// Creates a fresh copy of a template and returns its root.
using TemplateBuilder = std::function<GameObject*(World&)>;

// Points in the frame where engine systems (input, tweens, rendering) plug in.
enum class FrameStage { BeginFrame, BeforeFrame, AfterRoutines, EndFrame, Count };

// The running game: scenes, objects and components, the frame loop, routines and services.
//
// Frame order of Step(dt): scene loads that were asked for complete; fixed steps of 0.02 s; pending
// OnStarted in creation order; OnFrame; resumed routines (main, then secondary); tweens (AfterRoutines);
// OnLateFrame; EndFrame systems; then the objects destroyed during the frame are destroyed. Among
// components, hooks run in creation order; the boot scene is built first, so its objects come first.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code runs in; set by the most recently constructed live world.
    static World* Current();

    // ---- services
    template <class I>
    void SetService(std::shared_ptr<I> s) {
        const std::size_t slot = TypeSlot<I>();
        if (slot >= services_.size()) services_.resize(slot + 1);
        services_[slot] = std::move(s);
    }
    template <class I>
    I* GetService() const {
        const std::size_t slot = TypeSlot<I>();
        return slot < services_.size() ? static_cast<I*>(services_[slot].get()) : nullptr;
    }
    IClock& Clock() const;
    IPreferenceStore& Prefs() const;
    Random& Rng() { return random_; }
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }

    // ---- objects
    // A new object, under parent or at the root of the scene being built (else the boot scene).
    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Destroyed at the end of the frame.
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    // Destroyed now, hooks included.
    void DestroyImmediate(GameObject* go);
    void DestroyImmediate(Component* c);

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_) {
            if (!c || c->destroying_) continue;
            if (!includeInactive && !c->gameObject_->ActiveInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (!c || c->destroying_) continue;
            if (!includeInactive && !c->gameObject_->ActiveInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }
    // First active object with this name, in any loaded scene.
    GameObject* Find(std::string_view name) const;
    std::size_t ComponentCount() const;

    // ---- scenes
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    // The registered scene names, in name order.
    std::vector<std::string> SceneNames() const;
    // Builds the boot scene at once; it stays loaded and is the active scene for the whole run.
    Scene* LoadBootScene(const std::string& name);
    Scene* BootScene() const { return bootScene_; }
    // Loads a scene on top of the others; it completes on the next frame.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads a scene on top of the others at once.
    Scene* LoadSceneNow(const std::string& name);
    void UnloadScene(Scene* scene);
    std::vector<Scene*> LoadedScenes() const;
    Scene* FindScene(const std::string& name) const;

    // ---- templates
    void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    bool HasTemplate(const std::string& name) const;
    // The registered template names, in name order.
    std::vector<std::string> TemplateNames() const;
    // A fresh copy of the template under parent (nullptr: at the root of the active scene); none when
    // no template has the name.
    GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr);

    // While a build scope is open, creation hooks wait, so a builder can set up fields first.
    class BuildScope {
    public:
        explicit BuildScope(World& w);
        ~BuildScope();

    private:
        World& w_;
    };

    // ---- frame
    void Step(float dt);
    void SendAppPause(bool paused);
    void SendAppFocus(bool focused);
    void SendAppQuit();
    RoutineScheduler& Routines() { return routines_; }
    RoutineScheduler& SecondaryRoutines() { return secondary_; }
    Event<>::Id AddStageHook(FrameStage stage, std::function<void()> fn);
    void RemoveStageHook(FrameStage stage, Event<>::Id id);
    // Frees assets nothing references any more (raised to every asset cache).
    void UnloadUnusedAssets() { unloadUnusedAssets.Invoke(); }
    Event<> unloadUnusedAssets;

    // Called by GameObject and Component.
    void RegisterComponent(Component* c);
    void RefreshComponent(Component* c);
    void OnHierarchyActiveChanged(GameObject* go);

private:
    template <class F>
    void ForEachActive(F&& f);
    template <class F>
    void ForEachHooked(int kind, F&& f);
    void CompletePendingLoads();
    void RunPendingStarts();
    void RunStage(FrameStage s);
    void DestroyNow(GameObject* go, bool hooks);
    // Marks the subtree destroyed and disposes its components; false when it already was.
    bool DisposeTree(GameObject* go, bool hooks);
    // Takes a disposed object out of its sibling list, which frees it.
    void Detach(GameObject* go);
    void DestroyQueued();
    void Dispose(Component* c, bool hooks);
    void Unregister(Component* c);
    void CompactComponents();
    Scene* NewScene(const std::string& name);
    void BuildScene(Scene* s, const SceneBuilder& b);
    void EndBuild();

    World* previous_;
    Time time_;
    Random random_;
    std::vector<std::shared_ptr<void>> services_;  // by TypeSlot of the interface
    std::vector<Component*> components_;
    std::size_t nullSlots_ = 0;
    // Per frame hook, the components that may have it, in creation order. A component whose hook turns
    // out to be the empty base one leaves that list, so a frame visits only the hooks that do something.
    std::vector<Component*> hooked_[Component::kHookKinds];
    std::size_t hookedNulls_[Component::kHookKinds] = {};
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> pendingCreate_;
    int buildDepth_ = 0;
    Scene* buildScene_ = nullptr;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* bootScene_ = nullptr;
    int nextSceneHandle_ = 1;
    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::map<std::string, TemplateBuilder> templates_;
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        std::int64_t requestFrame;
    };
    std::vector<PendingLoad> pendingLoads_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    Event<> stages_[static_cast<int>(FrameStage::Count)];
    double fixedAccumulator_ = 0;
    bool shuttingDown_ = false;
    RoutineScheduler routines_{&time_};
    RoutineScheduler secondary_{&time_};
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace engine {

class Scene;
class World;

// A scene object: a named node with an active flag, layer, tag, a transform, ordered children and the
// components it owns. Parentless objects are owned by their scene.
class GameObject : public Object {
public:
    GameObject(World* world, Scene* scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    World& GetWorld() const { return *world_; }
    Scene* GetScene() const { return scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // This object and all its descendants.
    void SetLayerRecursively(int layer);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    // Hidden objects are not listed and not saved, and survive the freeing of unreferenced assets.
    bool Hidden() const { return hidden_; }
    void SetHidden(bool h) { hidden_ = h; }
    bool IsDestroying() const { return destroying_; }

    GameObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    GameObject* Child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    // Moves this object under newParent (nullptr: to the root of its scene), keeping its world placement
    // when worldPositionStays.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const GameObject* ancestor) const;
    // A direct child by name, or a descendant by a "a/b/c" path.
    GameObject* FindChild(std::string_view path) const;
    // Depth-first search of the whole subtree by name.
    GameObject* FindDescendant(std::string_view name) const;

    Transform* GetTransform() const { return transform_; }
    template <class T>
    T* GetTransformAs() const {
        return dynamic_cast<T*>(transform_);
    }
    // Swaps in another kind of transform (a rect transform), keeping the local placement.
    void ReplaceTransform(std::unique_ptr<Transform> t);

    template <class T, class... A>
    T* AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class World;
    friend class Component;

    void AttachComponent(std::unique_ptr<Component> c);
    void RefreshHierarchyState();
    void SetSceneRecursive(Scene* s);

    // The hot members first, the plain transform inline beside them in a cache line of its own: a
    // component moving its object touches that one line.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool hidden_ = false;
    bool destroying_ = false;
    World* world_;
    Transform* transform_;  // ownTransform_, or the one swapped in
    alignas(64) Transform ownTransform_;
    Scene* scene_;
    std::string name_;
    int layer_ = 0;
    std::string tag_ = "Untagged";
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<Transform> swappedTransform_;
};

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    raw->typeSlot_ = static_cast<std::uint32_t>(TypeSlot<T>());
    AttachComponent(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    const std::size_t slot = TypeSlot<T>();
    for (auto& c : components_) {
        if (c->destroying_) continue;
        // The exact class needs no cast through the type tree.
        if (c->typeSlot_ == slot) return static_cast<T*>(c.get());
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroying_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_) {
        auto sub = ch->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
}

inline Transform* Component::GetTransform() const {
    return transform_;
}
inline World& Component::GetWorld() const {
    return *world_;
}
inline const std::string& Component::Name() const {
    return gameObject_->Name();
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine

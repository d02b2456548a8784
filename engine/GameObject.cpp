/*
 * Maintains the object tree and the state that follows from it. An object is owned by its parent's
 * child list or, without a parent, by its scene's root list, and the order in that list is the
 * sibling order. SetActive and SetParent both end in RefreshHierarchyState, which recomputes the
 * active flags below the object and reports the changes to the world.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

GameObject::GameObject(World* world, Scene* scene, std::string name)
    : world_(world), transform_(&ownTransform_), ownTransform_(this), scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then own components; hooks have already run (or are skipped at shutdown).
    children_.clear();
    components_.clear();
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointers are set and ownership is taken before registration, so the world never
    // receives a half-attached component.
    raw->gameObject_ = this;
    raw->transform_ = transform_;
    raw->world_ = world_;
    components_.push_back(std::move(c));
    world_->RegisterComponent(raw);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    RefreshHierarchyState();
}

void GameObject::RefreshHierarchyState() {
    // First settle the flags of the whole subtree, so hooks see a consistent hierarchy; then notify.
    std::vector<Ref<GameObject>> changed;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        bool want = g->activeSelf_ && (g->parent_ ? g->parent_->activeInHierarchy_ : true);
        // An unchanged flag means nothing below can change either, so that branch is skipped.
        // Switching on a parent leaves a child with activeSelf_ false, and everything under it,
        // untouched.
        if (want == g->activeInHierarchy_ && g != this) continue;
        if (want != g->activeInHierarchy_) {
            g->activeInHierarchy_ = want;
            changed.emplace_back(g);
        }
        // Pushed in reverse so they pop in sibling order; a parent is thus reported before its
        // children.
        for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
    }
    for (auto& r : changed) world_->OnHierarchyActiveChanged(r.Get());
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& c : children_) c->SetSceneRecursive(s);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Moving an object under itself or its own descendant would make a cycle, so the call does
    // nothing.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;
    // Read while still linked to the old parent, since the world values depend on it.
    Vector3 worldPos = transform_->Position();
    Vector3 worldScale = transform_->LossyScale();
    float worldRot = transform_->RotationZ();

    std::unique_ptr<GameObject> self;
    auto& fromList = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(fromList.begin(), fromList.end(), [this](auto& p) { return p.get() == this; });
    if (it == fromList.end()) return;
    // Holds ownership between the two lists; erasing the slot while it still owned the object
    // would destroy it in the middle of this call.
    self = std::move(*it);
    fromList.erase(it);

    parent_ = newParent;
    if (newParent) {
        if (newParent->scene_ != scene_) SetSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else {
        // An object that loses its parent becomes a root of the scene it is already in.
        scene_->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        transform_->SetPosition(worldPos);
        transform_->SetRotationZ(worldRot);
        Vector3 ps = newParent ? newParent->GetTransform()->LossyScale() : Vector3::One();
        // Gives the local scale that restores the world scale: 6 under a parent scaled by 2
        // becomes 3. On an axis where the parent's scale is 0, the world value is used as it is.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_->SetLocalScale(
            {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Runs last, so active-state hooks see the new parent and the final position.
    RefreshHierarchyState();
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index is the final place in the list. Moving A to 2 in A, B, C, D first leaves B, C, D and
// then gives B, C, A, D. Values out of range go to the nearest end.
void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int cur = SiblingIndex();
    if (list.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == cur) return;
    auto self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = parent_; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

// Walks down one direct child per path segment, taking the first sibling with that name and never
// going back to try another. An empty path gives nullptr, not this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == head) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return cur == this ? nullptr : const_cast<GameObject*>(cur);
}

// Searches depth first, so a match deep under the first child wins over a direct second child of
// that name.
GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (auto* d = c->FindDescendant(name)) return d;
    }
    return nullptr;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    if (!t) return;
    t->SetLocalPosition(transform_->LocalPosition());
    t->SetLocalScale(transform_->LocalScale());
    t->SetLocalRotationZ(transform_->LocalRotationZ());
    // Handles to the transform being replaced read as empty from now on, as if it had gone.
    if (transform_ == &ownTransform_) ownTransform_.RenewLife();
    // This destroys any transform swapped in earlier, so its local values had to be copied first.
    swappedTransform_ = std::move(t);
    transform_ = swappedTransform_.get();
    // Components keep their own pointer to the transform and would otherwise still point at the
    // old one.
    for (auto& c : components_) c->transform_ = transform_;
}

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (auto& child : children_) child->SetLayerRecursively(layer);
}

}  // namespace engine

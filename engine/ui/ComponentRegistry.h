#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/World.h"

namespace engine {

// The live components of one kind in a world, in registration order. Members add themselves when created
// and remove themselves when disposed; entries whose target is gone are skipped and pruned, so a missed
// removal (a shutdown without hooks) cannot leave a dangling pointer. Adding and removing cost the same
// however many members there are.
template <class T>
class ComponentRegistry {
public:
    static ComponentRegistry& Of(World& w) {
        if (auto* r = w.GetService<ComponentRegistry<T>>()) return *r;
        w.SetService<ComponentRegistry<T>>(std::make_shared<ComponentRegistry<T>>());
        return *w.GetService<ComponentRegistry<T>>();
    }

    void Add(T* c) {
        if (!c) return;
        auto it = index_.find(c);
        if (it != index_.end()) {
            if (items_[it->second].Get() == c) return;
            // A member that went without removing itself, and a new one at its address.
            items_[it->second].Reset();
            ++holes_;
            index_.erase(it);
        }
        index_.emplace(c, items_.size());
        items_.emplace_back(c);
    }
    void Remove(T* c) {
        auto it = index_.find(c);
        if (it == index_.end()) return;
        items_[it->second].Reset();
        ++holes_;
        index_.erase(it);
    }
    // The live members, in registration order.
    std::vector<T*> Live() {
        std::vector<T*> out;
        out.reserve(items_.size());
        bool gone = holes_ > 0;
        for (auto& r : items_) {
            if (T* p = r.Get())
                out.push_back(p);
            else
                gone = true;
        }
        if (gone) Prune();
        return out;
    }

private:
    void Prune() {
        std::vector<Ref<T>> kept;
        kept.reserve(items_.size());
        index_.clear();
        for (auto& r : items_) {
            if (T* p = r.Get()) {
                index_.emplace(p, kept.size());
                kept.push_back(std::move(r));
            }
        }
        items_ = std::move(kept);
        holes_ = 0;
    }

    std::vector<Ref<T>> items_;
    std::unordered_map<const T*, std::size_t> index_;
    std::size_t holes_ = 0;
};

}  // namespace engine

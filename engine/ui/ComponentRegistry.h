#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/World.h"

namespace engine {

// The live components of one kind in a world, in registration order. Members add themselves when created
// and remove themselves when disposed; entries whose target is gone are skipped and pruned, so a missed
// removal (a shutdown without hooks) cannot leave a dangling pointer.
template <class T>
class ComponentRegistry {
public:
    static ComponentRegistry& Of(World& w) {
        if (auto* r = w.GetService<ComponentRegistry<T>>()) return *r;
        w.SetService<ComponentRegistry<T>>(std::make_shared<ComponentRegistry<T>>());
        return *w.GetService<ComponentRegistry<T>>();
    }

    void Add(T* c) {
        if (c && std::none_of(items_.begin(), items_.end(), [c](const Ref<T>& r) { return r.Get() == c; }))
            items_.emplace_back(c);
    }
    void Remove(T* c) {
        std::erase_if(items_, [c](const Ref<T>& r) { return !r || r.Get() == c; });
    }
    // The live members, in registration order.
    std::vector<T*> Live() {
        std::erase_if(items_, [](const Ref<T>& r) { return !r; });
        std::vector<T*> out;
        out.reserve(items_.size());
        for (auto& r : items_) out.push_back(r.Get());
        return out;
    }

private:
    std::vector<Ref<T>> items_;
};

}  // namespace engine

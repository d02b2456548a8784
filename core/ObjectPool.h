#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "core/ObjectInfo.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/World.h"

// A pool of pre-made copies of templates, keyed by template name. Every copy carries its template's
// name as its object name; that name is the key when it comes back. Copies live under the pool's own
// object, so they go away with the pool and its scene.
template <class T>
class ObjectPool : public MonoSingleton<ObjectPool<T>> {
public:
    // The templates; set by the scene builder before the creation hook runs.
    std::vector<ObjectInfo> _prefabInfos;

    // The oldest idle copy, left idle and inactive; one is made when the queue is empty.
    virtual T* Peek(const std::string& name) {
        auto it = _pool.find(name);
        if (it == _pool.end()) return nullptr;
        auto& queue = it->second;
        DropDead(queue);
        if (queue.empty()) {
            T* made = CreateElement(name);
            if (!made) return nullptr;
            made->GetGameObject()->SetActive(false);
            queue.push_back(made);
        }
        return queue.front().Get();
    }

    // A fresh copy of the template, in no queue or list; none for an unknown name or a template
    // without a T on its root.
    virtual T* CreateElement(const std::string& name) {
        auto it = std::find_if(_originals.begin(), _originals.end(),
                               [&](const auto& entry) { return entry.first == name; });
        if (it == _originals.end()) return nullptr;
        engine::World& world = this->GetWorld();
        engine::GameObject* copy = world.Instantiate(it->second._prefab, this->GetGameObject());
        if (!copy) return nullptr;
        T* element = copy->template GetComponent<T>();
        if (!element) {
            world.Destroy(copy);
            return nullptr;
        }
        copy->SetName(name);
        return element;
    }

    // An active copy handed out; made on the spot when none is idle.
    virtual T* RentalObject(const std::string& name) {
        auto it = _pool.find(name);
        if (it == _pool.end()) return nullptr;
        auto& queue = it->second;
        DropDead(queue);
        T* element = nullptr;
        if (!queue.empty()) {
            element = queue.front().Get();
            queue.pop_front();
        } else {
            element = CreateElement(name);
            if (!element) return nullptr;
        }
        _rentObjects.push_back(element);
        element->GetGameObject()->SetActive(true);
        return element;
    }

    virtual void ReturnObject(T* obj) {
        if (!obj) return;
        engine::GameObject* go = obj->GetGameObject();
        go->SetActive(false);
        auto it = _pool.find(go->Name());
        if (it == _pool.end()) {
            this->GetWorld().Destroy(go);
            return;
        }
        auto& queue = it->second;
        auto rented = std::find(_rentObjects.begin(), _rentObjects.end(), obj);
        if (rented != _rentObjects.end()) {
            queue.push_back(obj);
            _rentObjects.erase(rented);
            return;
        }
        // A second return of the same copy finds it idle and leaves it; anything else is foreign.
        if (std::find(queue.begin(), queue.end(), obj) == queue.end()) this->GetWorld().Destroy(go);
    }

    void ForceReturnAllObjects() {
        for (auto& ref : _rentObjects) {
            T* element = ref.Get();
            if (!element) continue;
            engine::GameObject* go = element->GetGameObject();
            go->SetActive(false);
            auto it = _pool.find(go->Name());
            if (it != _pool.end())
                it->second.push_back(element);
            else
                this->GetWorld().Destroy(go);
        }
        _rentObjects.clear();
    }

    // Idle copies under a name (0 for an unknown name) and copies handed out.
    std::size_t IdleCount(const std::string& name) const {
        auto it = _pool.find(name);
        if (it == _pool.end()) return 0;
        return std::count_if(it->second.begin(), it->second.end(), [](const auto& r) { return bool(r); });
    }
    std::size_t RentedCount() const {
        return std::count_if(_rentObjects.begin(), _rentObjects.end(), [](const auto& r) { return bool(r); });
    }

protected:
    void OnCreated() override {
        MonoSingleton<ObjectPool<T>>::OnCreated();
        for (const ObjectInfo& info : _prefabInfos) {
            if (_pool.count(info._prefab)) continue;
            _originals.emplace_back(info._prefab, info);
            _pool[info._prefab];
        }
        for (const auto& [name, info] : _originals) {
            auto& queue = _pool[name];
            for (int i = 0; i < info._poolCount; ++i) {
                T* made = CreateElement(name);
                if (!made) break;
                made->GetGameObject()->SetActive(false);
                queue.push_back(made);
            }
        }
    }

    // The templates by name, in the order first seen.
    std::vector<std::pair<std::string, ObjectInfo>> _originals;
    // The idle copies, oldest first.
    std::map<std::string, std::deque<engine::Ref<T>>> _pool;
    std::vector<engine::Ref<T>> _rentObjects;

private:
    // Copies destroyed by someone else are not handed out again.
    static void DropDead(std::deque<engine::Ref<T>>& queue) {
        queue.erase(std::remove_if(queue.begin(), queue.end(), [](const auto& r) { return !r; }),
                    queue.end());
    }
};

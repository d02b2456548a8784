#pragma once

#include "engine/Component.h"
#include "engine/TypeName.h"
#include "engine/World.h"

namespace detail {

// One instance per manager type T, found or created on first use. Tag keeps the statics of the two
// singleton families apart.
template <class T, class Tag>
class MonoSingletonImpl : public engine::Component {
public:
    // The recorded instance while its object exists; else the first active T (or derived) in the
    // loaded scenes; else a new hidden object with a T on it.
    static T* Instance() {
        if (T* p = _instance.Get()) return p;
        engine::World* world = engine::World::Current();
        if (!world) return nullptr;
        T* found = world->FindObjectOfType<T>();
        if (!found) {
            engine::GameObject* go = world->CreateGameObject(engine::TypeName<T>());
            go->SetHidden(true);
            found = go->AddComponent<T>();
        }
        _instance = found;
        return found;
    }
    // The recorded instance only, without finding or creating one.
    static T* InstanceIfAny() { return _instance.Get(); }

    inline static engine::Ref<T> _instance;

protected:
    // The instance created last wins; an earlier one is left alone.
    void OnCreated() override { _instance = static_cast<T*>(this); }
};

}  // namespace detail

struct MonoSingletonTag {};
template <class T>
using MonoSingleton = detail::MonoSingletonImpl<T, MonoSingletonTag>;

namespace QelXPM {
struct MonoSingletonTag {};
template <class T>
using MonoSingleton = detail::MonoSingletonImpl<T, MonoSingletonTag>;
}  // namespace QelXPM

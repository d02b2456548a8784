#include "engine/EventSystem.h"

#include "engine/World.h"

namespace engine {
namespace {
Ref<EventSystem> g_current;
}

EventSystem* EventSystem::Current() {
    if (auto* e = g_current.Get()) return e;
    if (World* w = World::Current()) {
        auto* found = w->FindObjectOfType<EventSystem>();
        g_current = found;
        return found;
    }
    return nullptr;
}

void EventSystem::OnCreated() {
    g_current = this;
}

void EventSystem::OnDisposed() {
    if (g_current.Get() == this) g_current.Reset();
}

}  // namespace engine

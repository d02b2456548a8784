/*
 * Forwards enabled changes and routine calls from a component to its world.
 */
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

void Component::SetEnabled(bool on) {
    // Setting the same value again must not trigger another refresh.
    if (enabled_ == on) return;
    enabled_ = on;
    GetWorld().RefreshComponent(this);
}

RoutineHandle Component::StartRoutine(Routine r) {
    // A refused start returns an empty handle and leaves the routine unrun.
    if (destroying_ || !gameObject_->ActiveInHierarchy()) {
        Log::Warning("a routine cannot start on the inactive object '" + gameObject_->Name() + "'");
        return {};
    }
    return GetWorld().Routines().Start(std::move(r), this);
}

void Component::StopRoutine(const RoutineHandle& h) {
    GetWorld().Routines().Stop(h);
}

void Component::StopAllRoutines() {
    GetWorld().Routines().StopAllOwnedBy(this);
}

}  // namespace engine

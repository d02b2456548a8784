/*
 * Looks up the running world or player on every call and falls back when there is none, to the
 * system clock, a null store or level 1.
 */
#include "liveops/EventClock.h"

#include "core/PlayerDataManager.h"
#include "engine/Clock.h"
#include "engine/Preferences.h"
#include "engine/World.h"

engine::DateTime EventLocalNow() {
    if (engine::World* w = engine::World::Current()) return w->Clock().LocalNow();
    return engine::SystemClock().LocalNow();
}

// Callers must be ready for null.
engine::IPreferenceStore* EventPrefs() {
    engine::World* w = engine::World::Current();
    return w ? &w->Prefs() : nullptr;
}

int EventPlayerLevel() {
    PlayerDataManager* player = PlayerDataManager::InstanceIfAny();
    return player ? player->CurrentLevelNo : 1;
}

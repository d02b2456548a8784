#pragma once

#include "engine/DateTime.h"

namespace engine {
class IPreferenceStore;
}

// The device's local clock and the preference store of the running world; the timed-event records are
// plain objects, not components, so they reach both through the current world.
engine::DateTime EventLocalNow();
engine::IPreferenceStore* EventPrefs();
// The player's current level; 1 before the player state store exists.
int EventPlayerLevel();

#pragma once

#include <functional>
#include <type_traits>

#include "engine/DateTime.h"

// The analytics reason of a grant (the analytics layer's ItemEarnedBy value); any enumeration converts.
struct PlayerDataEarnedBy {
    int value = 0;
    constexpr explicit PlayerDataEarnedBy(int v) : value(v) {}
    template <class E>
    requires std::is_enum_v<E>
    constexpr PlayerDataEarnedBy(E e) : value(static_cast<int>(e)) {}
};

// Calls from the player state store into subsystems that are wired in by the game set-up (analytics,
// the server sync flag, the level-up item, the sound table, the episode list). Each is skipped while
// unset, so the store works on its own in tests and tools.
struct PlayerDataLinks {
    // The analytics layer: a heart grant (gained, the earned-by reason's value) and the last heart spent.
    std::function<void(int gained, int earnedBy)> sendHeartEarned;
    std::function<void(int lastPlayedLevel)> sendHeartNoMoreHearts;
    // The session record's install date, and the day-one check run on every later start.
    std::function<void(const engine::DateTime& installDateTime)> setInstallDateTime;
    std::function<void()> checkDayOne;
    // Marks the player's data as changed for the game server.
    std::function<void()> syncUserDataToServer;
    // Adds level-up items to the puzzle's stock.
    std::function<void(int count)> increaseLevelItem;
    // Plays a sound effect by its index in the sound table.
    std::function<void(int sfxIndex)> playSfx;
    // Whether the episode list has an event episode after the current one.
    std::function<bool()> existNextEventEpisode;
};

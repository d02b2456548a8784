#pragma once

#include <map>
#include <string>

#include "core/MonoSingleton.h"

// The in-game coins of the running level and the level-up item count.
class VrenData : public MonoSingleton<VrenData> {
public:
    static constexpr const char* KEY_LEVEL_ITEM = "LevelItem";

    int _currentCoin = 0;
    int _levelItem = 0;
    bool _isMaxLevelClear = false;

    // Adds delta; refuses (false, nothing changed) when the balance would go below 0.
    bool UseInGameCoin(int delta);

    // The stored item count (1 when none is stored).
    int GetLevelItem() const;
    // Adds delta to the stored count and stores the sum at once.
    void IncreaseLevelItem(int delta);

    // The level events of the second analytics service; dropped (never queued) while it is not ready.
    static void SendGameStartEvent(int level);
    static void SendGameFailEvent(int level);
    static void SendGameClearEvent(int level);
    // The service has reported itself initialised and no parameter is empty.
    static bool IsLevelEventReady(const std::map<std::string, std::string>& parameters);

protected:
    void OnStarted() override;
};

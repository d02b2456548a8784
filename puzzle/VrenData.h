#pragma once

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

protected:
    void OnStarted() override;

private:
    bool loadedLevelItem_ = false;
};

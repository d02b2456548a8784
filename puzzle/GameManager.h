#pragma once

#include <string>

#include "core/MonoSingleton.h"

// The level in play: its timer and whether play has ended.
class GameManager : public MonoSingleton<GameManager> {
public:
    int _clearIdx = 0;
    int _clearLevel = 0;
    int _getStar = 0;
    float _limitTime = 0;
    float _limitTime_max = 0;
    bool _isGameEnd = false;

    void Init();
    // True when every goal card has nothing left to deliver.
    bool CheckGameClear();
    // An index into the spawnable ids, drawn by the level's weights.
    int RandomValue();
    // The draw itself, for weights given as text ("5,3,2") and a uniform r01 in [0, 1].
    static int PickWeighted(const std::string& prod, double r01);

protected:
    void OnStarted() override;
    void OnFrame() override;
};

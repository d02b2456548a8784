/*
 * Runs the level's clock and answers two questions for the rest of the game: whether the goals are
 * met and which entry to spawn next. Init takes the time limit from the current level's row;
 * OnFrame counts it down and opens the game-over popup when it runs out.
 */
#include "puzzle/GameManager.h"

#include "core/PlayerDataManager.h"
#include "engine/Camera.h"
#include "engine/World.h"
#include "puzzle/ListText.h"
#include "puzzle/PopupGameOpen.h"
#include "puzzle/SpecManager.h"
#include "puzzle/UIBlock.h"
#include "puzzle/UIManager_InGame.h"
#include "puzzle/VrenBoard.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

void GameManager::OnStarted() {
    Init();
}

void GameManager::Init() {
    const LevelSpec* row = SpecManager::GetLevelSpec(PlayerDataManager::Instance()->CurrentLevelNo);
    _limitTime = _limitTime_max = row ? static_cast<float>(row->time_limit) : 0;
    // The clock shows the level's time from the start, also while a guide holds it.
    UIManager_InGame::Instance()->SetSlodTimer(_limitTime, _limitTime_max);
}

bool GameManager::CheckGameClear() {
    for (auto& card : VrenBoard::Instance()->_clearBlockList)
        if (card && card->_remainCnt != 0) return false;
    return true;
}

int GameManager::PickWeighted(const std::string& prod, double r01) {
    std::vector<int> weights = SplitIntList(prod);
    float sum = 0;
    for (int w : weights) sum += static_cast<float>(w);
    // With "5,3,2" the sum is 10; r01 = 0.7 gives r = 7, which fails against 5, drops to 2 and
    // passes against 3, so index 1 is drawn.
    float r = sum * static_cast<float>(r01);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (r < static_cast<float>(weights[i])) return static_cast<int>(i);
        r -= static_cast<float>(weights[i]);
    }
    // Reached with an empty list, with weights that are all 0, or at r01 = 1.
    return 0;
}

int GameManager::RandomValue() {
    const LevelSpec* row = SpecManager::GetLevelSpec(PlayerDataManager::Instance()->CurrentLevelNo);
    return PickWeighted(row ? row->prod : std::string(), GetWorld().Rng().Range(0.0f, 1.0f));
}

void GameManager::OnFrame() {
    VrenBoard* board = VrenBoard::Instance();
    if (_isGameEnd || board->_isTutorial) return;
    _limitTime -= GetWorld().GetTime().deltaTime;
    if (_limitTime < 0) {
        if (auto* cam = board->_boardCamera.Get()) cam->depth = 1;
        OpenGamePopup(PopupType::PopupGameOver);
        // Stops the countdown, so the popup opens once per expiry; the zero below keeps a negative
        // time off the clock.
        _isGameEnd = true;
        _limitTime = 0;
    }
    UIManager_InGame::Instance()->SetSlodTimer(_limitTime, _limitTime_max);
}

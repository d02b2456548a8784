/*
 * Gives the shared analytics record its starting times, clears its level counters when a level
 * begins and sums up the collect targets.
 */
#include "liveops/AppEventTempBox.h"

#include <numeric>

#include "liveops/AppEventCommonParameters.h"

AppEventTempBox::AppEventTempBox() {
    // Read once, so all five times start out exactly equal.
    const engine::DateTime now = AppEventCommonParameters::LocalNow();
    dateTimeGameStart = now;
    dateTimeLoadGame = now;
    installDateTime = now;
    dateTimeSpendStart = now;
    PurchaseFunnelStepElapsedTime = now;
}

// Session totals, fail streaks and dungeon counters are left alone, since they span several
// levels.
void AppEventTempBox::InitGamePlay() {
    IsPay = false;
    dateTimeGameStart = AppEventCommonParameters::LocalNow();
    gameContinueCount = 0;
    GameUnMatchedMoveBlockCount = 0;
    howManyMakeBlock2x2 = 0;
    howManyMakeBlock3x3 = 0;
    howManyMakeBlock4x1 = 0;
    howManyMakeBlock5x1 = 0;
    totalCollectCount = 0;
    NumOfItemsAlreadyUsedInLevel = 0;
    UsedMoveCount = 0;
    GetTokenCountInLevel = 0;
    continuousBuildCount = 0;
    CompleteToGetToken = false;
}

void AppEventTempBox::SetTotalCollectCount(const std::vector<int>& countOfEachTargetCount) {
    // Replaces the old total: {3, 5, 2} gives 10 and an empty list gives 0.
    totalCollectCount = std::accumulate(countOfEachTargetCount.begin(), countOfEachTargetCount.end(), 0);
}

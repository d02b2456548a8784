/*
 * Holds the state that analytics events need but that no single call can supply, such as when a
 * visit began or how a push was opened. Writers set a field first and a sender reads it later, so
 * a value stays in force until it is overwritten. The level counters are cleared together at a
 * level start, while the session and dungeon counters run on.
 */
#pragma once

#include <vector>

#include "engine/DateTime.h"
#include "liveops/AppEventManager.h"

// The per-session analytics record: counters, flags and times that other subsystems write a few of and
// the event senders read. Never saved; a new process starts a new record. Times are local.
class AppEventTempBox {
public:
    using AM = AppEventManager;

    AM::AdAccessedBy adAccessedBy = AM::AdAccessedBy::Etc;
    AM::LifeAccessedBy askLifeAccessedBy = AM::LifeAccessedBy::Etc;
    AM::CoinCategory coinCategory = AM::CoinCategory::Null;
    bool isAutoStarterPack = true;
    int countFailStreak = 0;
    // Set again by InitGamePlay, so after a level start it holds that level's beginning.
    engine::DateTime dateTimeGameStart;
    engine::DateTime dateTimeLoadGame;
    // Holds the time this record was made until another value is written.
    engine::DateTime installDateTime;
    int eventVersion = 1;
    // The time-spent sender measures from here and then moves it to now, even when it drops the
    // span.
    engine::DateTime dateTimeSpendStart;
    // An int rather than a bool: it starts at -1, apart from both 0 and 1.
    int didClearLastPlayedLevel = -1;
    AM::FacebookLoginFromWhere fbLoginWhere = AM::FacebookLoginFromWhere::ETC;
    bool forceUpdate = false;
    int gameContinueCount = 0;
    int GameUnMatchedMoveBlockCount = 0;
    int howManyMakeBlock2x2 = 0;
    int howManyMakeBlock3x3 = 0;
    int howManyMakeBlock4x1 = 0;
    int howManyMakeBlock5x1 = 0;
    int NumOfItemsAlreadyUsedInLevel = 0;
    int UsedMoveCount = 0;
    int GetTokenCountInLevel = 0;
    bool CompleteToGetToken = false;
    bool IsFirstLevelFail = false;
    bool IsFirstLifeZero = false;
    // Cleared by the update popup sender after its event has been sent.
    bool isOpenedUpdatePopup = false;
    AM::GetPermissionAccessedBy permissionAccessedBy = AM::GetPermissionAccessedBy::ETC;
    int prevGameClearCount = 0;
    int prevGameFailCount = 0;
    // Read by the remote push sender, which adds the player's purchase figures just for Resumed;
    // the default therefore leaves them out.
    AM::SessionStartedAs remotePushAs = AM::SessionStartedAs::Relaunched;
    engine::DateTime PurchaseFunnelStepElapsedTime;
    AM::LifeAccessedBy sendLifeAccessedBy = AM::LifeAccessedBy::Etc;
    // The session counts are not touched by InitGamePlay, so they grow across levels.
    int sessionGameClearCount = 0;
    int sessionGameFailCount = 0;
    int sessionGamePlayCount = 0;
    int totalCollectCount = 0;
    int TotalSpendInGameItemsCount = 0;
    int TotalSpentCoin = 0;
    int DungeonOpenCount = 0;
    int FirstGetTokenTime = 0;
    int LevelCountForTokenTime = 0;
    int DungeonLevelPlayCount = 0;
    int DungeonLevelFailCount = 0;
    int MidRewardCountInDungeon = 0;
    int MidRewardCountInEvent = 0;
    int MidRewardFailedCount = 0;
    bool TokenCountSwitch = false;
    // Goes back to 0 at a level start as well as through ResetContinousBuildCount.
    int continuousBuildCount = 0;
    bool IsPay = false;
    bool firstSessionFailCheck = true;
    bool AutoDailyRewardPopup = false;

    // Declared for the record's shape; nothing writes or reads them.
    AM::StageClearPopupClosedAction stageClearedPopupClosedAction = AM::StageClearPopupClosedAction::None;
    bool AutoStepSpinPopup = false;
    int didAreaTutorialPlay = 0;
    int didPlayerQuit = 0;
    int inviteActionType = 0;
    int isExistFacebookAcount = 0;
    int isExistPlayerAccount = 0;
    bool isPurchaseInGameOver = false;
    bool isRewaredFacebookLoginReward = false;
    bool isThisLevelClearedBefore = false;
    int isUseDeviceIDForADID = 0;
    int lastRewardCount = 0;
    int lastRewardItemIndex = 0;
    int loggedInType = 0;
    AM::MetaGameAccessedBy metaGameAccessedBy = AM::MetaGameAccessedBy::Lobby_Icon;
    bool permissionPublishActions = false;
    bool permissionUserFriends = false;
    int prevBonusGameBestScore = 0;
    int prevBonusGameClearedCount = 0;
    int prevBonusGameFailCount = 0;
    int prevBonusGamePlayCount = 0;
    int prevBonusGameStar = 0;
    int prevGameBestScore = 0;
    int prevGamePlayCount = 0;
    int prevGameStar = 0;
    int levelRankWithFriends = 0;
    int TotalSpentSoftCoin = 0;
    bool IsUsedRetryChance = false;

    // Every time field starts at the local now of construction.
    AppEventTempBox();

    void ResetContinousBuildCount() { continuousBuildCount = 0; }
    // Clears the per-level counters at a level start.
    void InitGamePlay();
    // Stores the sum of the list. Call it after InitGamePlay, which would set the total back to 0.
    void SetTotalCollectCount(const std::vector<int>& countOfEachTargetCount);
};

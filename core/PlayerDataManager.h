/*
 * Declares one shared object that holds the player's state in public fields, and defines its small
 * accessors and the two server-record templates in place. Methods share state through those fields
 * rather than through return values. A method such as SaveCoinData takes no argument, so a field
 * has to hold its new value before the save is called. AsyncUserData shows that path: it copies a
 * server record into the fields, then calls the saves. The lifecycle hooks are overrides that the
 * MonoSingleton base declares, and the string constants name the stored values.
 */
#pragma once

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Language.h"
#include "core/MonoSingleton.h"
#include "core/RewardItemData.h"
#include "core/ServerItemIndex.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "liveops/AppEventManager.h"

// A forward declaration is enough here because the class holds this type only through a
// std::unique_ptr. Code that creates, destroys or looks inside the object needs the full
// definition.
class CommonUserLocalData;

// Everything the game remembers about the player: currencies and hearts, level and episode progress,
// first-run and session facts, the device id, rating and purchase records, sound switches and the small
// records of the live operations. Every value lives in the preference store and is written as it changes.
class PlayerDataManager : public MonoSingleton<PlayerDataManager> {
public:
    // ---- types
    enum class eUserDataType : int { STARTER_PACK = 0 };

    using EventPlayerData = engine::Event<>;
    using EventChangeState = engine::Event<eUserDataType>;

    // One special offer slot.
    struct SpecialOfferSaveData {
        engine::DateTime EndDateTime;  // local clock; a new record holds now
        // Counts seconds on the local clock, unlike lastHeartTick, which counts in UTC. The two
        // can't be subtracted from each other without first removing the time zone offset.
        int EndTimeStamp = 0;          // local seconds of the end; the stored truth
        bool AlreadyPurchased = false;

        // Having its own constructor means this struct is not an aggregate, so it can't be filled
        // with a braced list of three values. Create it first, then set the members.
        SpecialOfferSaveData();
        void Start();
        void Purchased();
    };

    struct ConvertToIem {
        int item_type = 0;
        int count = 0;
    };

    // ---- static members
    static constexpr int DefaultHeartCount = 5;
    static constexpr int MaxHeartCount = 5;
    // Minutes, while lastHeartTick holds seconds, so arithmetic that joins the two needs a factor
    // of 60: 30 minutes is 1800 seconds.
    static constexpr int HeartRefillTimeMin = 30;
    // Fixes the size of specialOfferSaveDatas, so valid slot indexes run from 0 to 3. Changing it
    // changes the number of slots in memory.
    static constexpr int MAX_SPECIAL_OFFER = 4;
    static constexpr std::array<int, 3> WinningStreakRewardBuffId = {4, 5, 6};
    static constexpr const char* KEY_DEVICE_ID = "Device";
    // This and the next three are inline static, so the whole program shares one copy and the
    // header can define it without duplicate symbols. They exist apart from the instance, which
    // lets the static GetDeviceID work without one.
    inline static std::string deviceID;
    inline static int firstGameLaunchTick = 0;
    inline static int sequenceWinCount = 0;
    inline static int DefaultBoosterCount = 0;

    // ---- keys without a field of their own
    static constexpr const char* KEY_FIRST_GAME_LAUNCH_TICK = "FirstGameLaunchTick_2";
    // The text of a key, not the name of its constant, is what identifies a stored value. Renaming
    // a constant is harmless, but editing its text makes values saved under the old text
    // unreachable.
    static constexpr const char* KEY_FIRST_SEASON_EVENT = "FirstSeasonEvent";
    static constexpr const char* KEY_SEASON_EVENT_PACKAGE_BUY_CHECKER = "SeasonEventPackageBuyChecker_";
    static constexpr const char* KEY_IS_RECEIVED_SEASON_EVENT_SPECIAL_BONUS =
        "IsReceivedSeasonEventSpecialBonus";
    static constexpr const char* KEY_PAY_COUNT = "P_Count";
    static constexpr const char* KEY_PAY_TOTAL = "P_Total";
    static constexpr const char* KEY_PAY_DATE = "P_Date";
    static constexpr const char* KEY_STEP_PACKAGE_INDEX = "StepP_Index";
    static constexpr const char* KEY_LAST_LOGIN_DATE_TIME = "LastLoginDateTime";
    static constexpr const char* KEY_IS_PLAYING_EVENT_EPISODE = "IsPlayingEventEpisode";
    static constexpr const char* KEY_CURRENT_EVENT_EPISODE_END_DATE_TIME = "CurrentEventEpisodeEndDateTime";
    static constexpr const char* KEY_NEXT_EVENT_EPISODE_START_DATE_TIME = "NextEventEpisodeStartDateTime";
    static constexpr const char* KEY_IS_SHOWED_EVENT_COIN_PACK = "IsShowedEventCoinPack";
    static constexpr const char* KEY_PIGGY_BANK_STEP = "PiggyBankStep";
    static constexpr const char* KEY_PIGGY_BANK_JEWEL = "PiggyBankJewel";
    static constexpr const char* KEY_PIGGY_BANK_CLEARED_STAGE = "PiggyBankClearedStage";
    static constexpr const char* KEY_FIRST_PIGGY_BANK = "FirstPiggyBank";
    static constexpr const char* KEY_FIRST_PIGGY_BANK_FULL = "FirstPiggyBankFull";
    static constexpr const char* KEY_PREV_DAY_OF_YEAR_AD_VIEW_BY_COIN_SHOP = "PrevDayOfYearAdViewByCoinShop";
    static constexpr const char* KEY_REMAIN_COUNT_AD_VIEW_BY_COIN_SHOP = "RemainCountAdViewByCoinShop";
    static constexpr const char* KEY_WINNING_STREAK_COUNT = "WinningStreakCount";
    static constexpr const char* KEY_COUNTRY_CODE = "CountryCode";
    static constexpr const char* KEY_LAST_LEVEL_STREAK_FAIL_COUNT = "lastLevelStreakFailCount";
    static constexpr const char* KEY_FIRST_PLAY = "FirstPlay";
    static constexpr const char* KEY_INSTALL_DATE = "InstallDate";
    static constexpr const char* KEY_D1_CHECK_DAY = "D1CheckDay";
    static constexpr const char* KEY_SESSION_START_DATE_TIME = "SessionStartDateTime";
    static constexpr const char* KEY_SESSION_END_DATE_TIME = "SessionEndDateTime";
    static constexpr const char* KEY_LAST_DAILY_BONUS = "LastDailyBonus";
    static constexpr const char* KEY_IS_DAILY_AD_PLAYABLED = "IsDailyADPlayabled";
    static constexpr const char* KEY_ENABLE_STARTER_PACK = "EnableStarterPack";
    static constexpr const char* KEY_STARTER_PACK_END_TIME = "StarterPackEndTime";
    static constexpr const char* KEY_SPECIAL_OFFER_RESTART_PLAYABLE_LEVEL =
        "SpecialOfferRestartPlayableLevel";
    static constexpr const char* KEY_SPECIAL_OFFER_SAVE_DATA = "SpecialOfferSaveData";
    static constexpr const char* KEY_HEART_CHARGE_PACK_DAY_OF_YEAR = "HeartChargePackDayOfYear";
    // Easily confused with KEY_PREV_SEASON_EVENT: the text stored here is spelled like that
    // constant's name, while that constant's own text is "PrevSeasonEvent". They are two separate
    // entries in the store.
    static constexpr const char* KEY_PREV_SEASON_EVENT_CHECK = "KEY_PREV_SEASON_EVENT";
    static constexpr const char* KEY_USER_NICKNAME = "UserNickname";

    // ---- events
    EventPlayerData OnStartLoadComplete;
    // Handlers receive an eUserDataType that tells them what changed. STARTER_PACK is the one
    // value the enum defines, so a handler should still test it in case others are added.
    EventChangeState OnUserStateChange;

    // ---- fields, in the order of the save record
    int lastLevelStreakFailCount = 0;
    int adsCount = 0;
    bool IsNewMember = false;
    ::SystemLanguage SystemLanguage = ::SystemLanguage::English;
    // Reading an absent key with operator[] inserts it with the value 0, here and in
    // dicPlayedLevelStarPoint. Use find or count for a lookup that must not make a level look
    // played.
    std::map<int, int> dicPlayedLevelScore;
    std::map<int, int> dicPlayedLevelStarPoint;
    // Starts at -1, which lies below the first level number, 1, so it can't be mistaken for a
    // level before one is assigned.
    int lastPlayedLevel = -1;
    bool IsFirstAppInstall = true;
    engine::DateTime lastLoginDateTime;  // local now at creation
    std::string countryCode;
    // Held in microseconds, so turning it into whole seconds needs a duration_cast, which drops
    // the fraction: 1,999,999 microseconds becomes 1 second.
    std::chrono::microseconds heartRemainTimeSpan{0};
    bool loadedHeartData = false;
    static constexpr const char* SAVE_KEY_GAMECLEARCOIN = "gameclearcoin";
    static constexpr const char* SAVE_KEY_GAMECLEARSOFTCOIN = "gameclearsoftcoin";
    int rewardGameClearCoin = 0;
    int rewardGameClearSoftCoin = 0;
    // std::vector<bool> packs its elements as bits, so operator[] yields a proxy rather than a
    // bool&. Both booster lists start empty, so they must be sized before they are indexed.
    std::vector<bool> markPreBooster;
    std::vector<bool> runPreBooster;
    int LastPlayedUnixTime = 0;
    bool IsFirstPlayer = true;
    bool IsFirstSession = true;
    bool IsIPad = false;
    bool cheatSuperPower = false;
    bool CanIGetLogSortingOrder = false;
    engine::DateTime lastRecvDailyBonusDateTime;  // local now at creation
    bool IsDailyADPlayabled = true;
    int StepPackageIndex = 0;
    std::map<std::string, int> dicSyncToServerEtc;
    int IsNickNamePopup = 0;
    static constexpr const char* KEY_SAVE_NICKNAMEPOPUP = "NickPopupOpen";
    bool IsForceUpdate = false;
    static constexpr const char* KEY_SAVE_FORCESYNC = "ForceSync";
    int isSyncTolocal = 0;
    static constexpr const char* KEY_SAVE_RATING = "rating";
    static constexpr const char* KEY_SAVE_RATING_DAY = "rating_day";
    static constexpr const char* KEY_SAVE_RATING_OPENCOUNT = "rating_openCount";
    int isRating = 0;
    int isRatingDay = 0;
    int ratingOpenCount = 0;
    static constexpr const char* KEY_SAVE_RANKING_ALERT = "ranking_alert";
    int RANKING_ALERT = 0;
    int ForceLevel = 0;
    int ForceAppVersion = 0;
    bool IsPassLobby = false;
    // Sole owner of the object, and null until something is assigned. Resetting or replacing it
    // destroys the previous object, so raw pointers taken from it must not be kept beyond that.
    std::unique_ptr<CommonUserLocalData> commonUserLocalData;
    static constexpr const char* KEY_SAVE_RANKINGDATE = "ranking_date";
    static constexpr const char* KEY_SAVE_RANKINGPRESSCOUNT = "ranking_pressCount";
    std::string SaveDateRanking;
    int PressRankingCount = 0;
    int addedStarCount = 0;
    bool isNewClear = false;
    bool isBonusLevelClear = false;
    bool isSeansonSpinEventLevelClear = false;
    std::string strBuilder;
    int PayCount = 0;
    float PayTotalDollar = 0;
    std::string LastPayUnixTimeStamp;  // local now as text at creation
    std::string FbID;
    // This text is also the beginning of "Booster_Tutorial_" and "Booster_Time_", so a search for
    // keys by this prefix would match all three families.
    static constexpr const char* KEY_HEADER_BOOSTER = "Booster_";
    static constexpr const char* KEY_HEADER_BOOSTER_TUTORIAL = "Booster_Tutorial_";
    static constexpr const char* KEY_HEADER_BOOSTER_TIME = "Booster_Time_";
    static constexpr const char* KEY_LEVEL = "LocalGid";
    static constexpr const char* KEY_OPTION_SOUND_BGM = "SoundBGM";
    static constexpr const char* KEY_OPTION_SOUND_EFFECT = "SoundEffect";
    // The last letter separates two families: "LvS" belongs to the score and "LvP" to the stars,
    // so S does not stand for star here.
    static constexpr const char* KEY_HEADER_LEVEL_SCORE = "LvS";
    static constexpr const char* KEY_HEADER_LEVEL_STAR = "LvP";
    static constexpr const char* KEY_HEADER_ALL_CLEAR_LEVEL_TAG = "AllClearedLevel";
    // The three currency keys all end in CCC but are separate entries: "CCC" for coins, "SOFT_CCC"
    // for soft coins and "SEASON_EVENT_CCC" for season coins.
    static constexpr const char* KEY_COIN = "CCC";
    static constexpr const char* KEY_USER_TYPE = "UserType";
    static constexpr const char* KEY_UID = "Uid";
    static constexpr const char* KEY_SOFT_COIN = "SOFT_CCC";
    static constexpr const char* KEY_SEASON_EVENT_COIN = "SEASON_EVENT_CCC";
    static constexpr const char* KEY_HEART = "HeartCount";
    static constexpr const char* KEY_HEART_ON_FREE_HEART = "OnFreeHeart";
    static constexpr const char* KEY_HEART_TIME = "HeartTick";
    static constexpr const char* KEY_HEART_UNLIMIT_END_TIME = "UnlimitHeartEndTime";
    static constexpr const char* KEY_CURRENT_EPISODE = "CurrentEpisode";
    static constexpr const char* KEY_CURRENT_EVENT_EPISODE = "CurrentEventEpisode";
    static constexpr const char* KEY_ALL_CLEARED_EPISODE = "AllClearedEpisode";
    static constexpr const char* KEY_PREV_SEASON_EVENT = "PrevSeasonEvent";
    static constexpr const char* KEY_LEVE_PLAY = "LevelPlayCount_";
    static constexpr const char* KEY_LEVEL_FAIL_PLAY = "LevelFailCount_";
    bool AllLevelCleared = false;
    // Level numbers start at 1. AsyncUserData keeps to this by turning a server gid of 0 into 1.
    int CurrentLevelNo = 1;
    static constexpr double LIMIT_BOOSTER_TIME = 30;
    bool IsOnSoundBGM = true;
    bool IsOnSoundEffect = true;
    // A new object starts with full hearts, since DefaultHeartCount and MaxHeartCount are both 5.
    int heartCount = DefaultHeartCount;
    int lastHeartTick = 0;                     // UTC seconds
    // On a different clock from lastHeartTick above. Comparing them directly would be off by the
    // zone offset, for example 32,400 seconds at UTC+9.
    engine::DateTime UnlimitHeartEndDateTime;  // local clock; local now at creation
    int coin = 0;
    std::string UserType;
    std::string NickName;
    int Uid = 0;
    int softCoin = 0;
    int seasonEventCoin = 0;
    std::vector<bool> listIsBuyedSeasonEventPackage;
    bool IsReceivedSeasonEventSpecialBonus = false;
    int CurrentEpisodeNo = 1;
    int CurrentEventEpisodeNo = 0;
    std::string CurrentSavePropList;
    int PlayingEpisodeNo = 1;
    bool AllClearedEpisode = false;
    bool IsPlayingEventEpisode = false;
    engine::DateTime CurrentEventEpisodeEndDateTime;
    engine::DateTime NextEventEpisodeStartDateTime;
    bool IsShowedEventCoinPack = false;
    int PiggyBankStep = 0;
    int PiggyBankJewel = 0;
    int PiggyBankClearedStageCount = 0;
    bool FirstPiggyBank = true;
    bool FirstPiggyBankFull = false;
    // One limit for each step, indexed by PiggyBankStep: step 0 gives 400, step 1 gives 700 and
    // step 2 gives 1000. The finished state, -1, has no entry, so rule it out before indexing.
    std::array<int, 3> PiggyBankMaxJewelBySteps = {400, 700, 1000};
    engine::DateTime starterPackEndDateTime;
    bool enableStarterPack = false;
    // An empty optional means that the slot has no record, which differs from a record with
    // default values. Check has_value before dereferencing, because reading an empty optional is
    // undefined behaviour.
    std::array<std::optional<SpecialOfferSaveData>, MAX_SPECIAL_OFFER> specialOfferSaveDatas;
    int SpecialOfferRestartPlayableLevel = 0;
    int RemainAdViewByCoinShop = 0;
    int winningStreakCount = 0;
    int backupWinningStreakCount = 0;

    PlayerDataManager();
    // Only declared here because destroying commonUserLocalData needs the complete
    // CommonUserLocalData type. Defaulting it in the header would force that definition on every
    // file that includes this one.
    ~PlayerDataManager() override;

    // ---- identity and device
    // The id kept in the preference store; made once (a random UUID) and kept for as long as the store.
    static std::string GetDeviceID();
    void SetUserType(const std::string& type);
    void SetUserUid(int uid);
    void SetUserNick(const std::string& nick);
    std::string LoadUserNick();
    // The stored country code of the device.
    std::string Country() const;
    void SetIsNewMember(int isNew);

    // ---- sessions
    static std::string GetSessionStartDateTimeString();
    static std::string GetSessionEndDateTimeString();
    static void SetSessionStartDateTimeString();
    static void SetSessionEndDateTimeString();

    // ---- level progress
    void SaveCurrentLevel();
    int GetCurrentLevel() const;
    void UpdateLevelScore(int gid, int score, int starPoint);
    void SaveLocalScoreAndStarPoint();
    void SaveLevelPlayCount(int gid);
    void SaveLevelFailCount(int gid);
    int LoadLevelPlayCount(int gid) const;
    int LoadLevelFailCount(int gid) const;

    // ---- episode progress
    void SaveCurrentEpisodeNo();
    // True when the server's built-object list holds the point's digits anywhere (a substring test).
    bool IsEpisodePropSavePoint(int point) const;
    void DeleteSaveProbList();
    // A server record with `episode` and `prop_list`; nothing when none.
    template <class UserProp>
    void AsyncUserEpisode(const UserProp* userProp);
    // A server record with `uid`, `coin`, `star`, `gid`, `pay_count` and `pay_total`; nothing when none.
    template <class UserInfo>
    void AsyncUserData(const UserInfo* userInfo);

    // ---- rating, ranking and flags
    void SetRating(int value);
    void SetRatingDay(int value);
    void SetInCreaseRatingCount(int count);
    // The three rating getters return the fields in memory and don't read the store, so they are
    // cheap but show only what has been loaded or set so far.
    int GetRating() const { return isRating; }
    int GetRatingDay() const { return isRatingDay; }
    int GetRatingOpenCount() const { return ratingOpenCount; }
    int LoadRankingAlert();
    void SaveRankingAlert();
    int LoadNickNamePopupOpen();
    void SaveNickNamePopupOpen();
    void SetSyncTolocal(int value);
    int LoadForceSync();
    int LoadPressCount();
    void SaveRankingCount();
    void SetFourceUpdate(bool value);
    void SetForceLevel(int level);
    void SetForceAppVersion(int version);
    bool IsStartLevelForceUpdate() const;

    // ---- purchase record
    void SavePayInfo();
    // Depends on the number of payments, not the amount: a count of 1 with a total of 0 makes a
    // paying user, while a count of 0 never does.
    bool IsPayUser() const { return PayCount > 0; }
    void IncStepPackageIndex();

    // ---- sound switches
    void SaveOptionSound();

    // ---- backup
    std::string GetJsonSaveDataForBackup() const;

    // ---- notifications
    void InitLocalNotification();

    // ---- coins
    int Coin() const { return coin; }
    // Changes the field alone, with no save and no event. Follow it with SaveCoinData if the value
    // has to outlast the session. The one-argument SoftCoin and HeartCount overloads work the same
    // way with their own fields.
    void Coin(int value) { coin = value; }
    void IncreaseCoin(int incCoin);
    void DecreaseCoin(int decCoin);
    void SetCoin(int _coin);
    void SaveCoinData();

    // ---- soft coins
    int SoftCoin() const { return softCoin; }
    void SoftCoin(int value) { softCoin = value; }
    void IncreaseSoftCoin(int incSoftCoin);
    void DecreaseSoftCoin(int decSoftCoin);
    void SetSoftCoin(int _softCoin);
    void SaveSoftCoinData();

    // ---- season coins
    int SeasonEventCoin() const { return seasonEventCoin; }
    // Season coins have no one-argument setter like Coin or SoftCoin, so their methods express a
    // change as an amount to add or take away.
    void IncreaseSeasonEventCoin(int incSeasonEventCoin);
    void DecreaseSeasonEventCoin(int decSeasonEventCoin);
    void SaveSeasonEventCoinData();

    // ---- held clear reward (memory only)
    void SetGameClearReward(int coin, int softcoin);
    void ReleaseGameClearReward();
    int RewardGameClearCoin() const { return rewardGameClearCoin; }
    int RewardGameCLearSoftCoin() const { return rewardGameClearSoftCoin; }

    // ---- hearts
    int HeartCount() const { return heartCount; }
    void HeartCount(int value) { heartCount = value; }
    void IncreaseHeart(int incHeart, AppEventManager::ItemEarnedBy earnedBy, bool autoInc);
    void DecreaseHeart(int gid);
    bool CheckHeart() const;
    bool IsUnlimitHeart() const;
    void SetUnlimitHeart(int timeSec, AppEventManager::ItemEarnedBy earnedBy);
    // Not const, unlike CheckHeart and IsUnlimitHeart, so it can't be called through a const
    // reference to the manager.
    int GetHeartRemainTimeSec();
    void RefreshHeartTime(AppEventManager::ItemEarnedBy earnedBy);
    void SaveHeartData();

    // ---- rewards
    void RewardServerItem(ServerItemIndex itemIndex, int count, AppEventManager::ItemEarnedBy earnedBy,
                          int gid, bool holdOnUpdateCoin);
    static std::string GetRewardCountValue(ServerItemIndex itemIndex, int count);

    // ---- daily bonus
    void LoadIsDailyADPlayabled();
    void LoadLastDailyBonusDate();
    void SetIsDailyADPlayabled(bool value);
    void SetDailyBonusReceived();

    // ---- season packages
    void LoadSeasonEventPackageBuyInfo();
    void SaveSeasonEventPackageBuyInfo(bool reset);
    bool IsNewSeasonEvent();

    // ---- event episodes
    void StartEventEpisode();
    bool IsExpiredEventEpisode() const;
    void EndEventEpisode(bool isCleared);
    bool CanPlayNextEpisode() const;

    // ---- piggy bank: steps 0 to 2, -1 once finished
    void SavePiggyBank();
    bool IsEnablePiggyBank() const;
    void IncreasePiggyBankStep();
    void IncreasePiggyBankJewel(int jewel);
    int GetCurrentPiggyBankMaxJewel() const;
    void PiggyBankClearedStage();
    bool IsPiggyBankFull() const;

    // ---- starter pack
    void StartStarterPack();
    void PurchasedStarterPack();
    bool IsStarterPackAvailable() const;

    // ---- special offers
    void LoadSpecialOffer();
    void SaveSpecialOffer();
    int GetAvailableSpecialOfferIndex() const;

    // ---- events
    void Dispatcher(eUserDataType type);

    // ---- coin-shop ads
    void SaveADViewByCoinShop();

    // ---- win streak
    int WinningStreakCount() const { return winningStreakCount; }
    void SaveWinningStreakData();
    // Constant false, so code guarded by it never runs. IncreaseWinningStreakCount has an empty
    // body and GetWinningStreakDecreaseMoveCount returns 0, so callers can keep calling them
    // without changing the streak or the move count.
    bool IsEnableWinningStreakEvent() const { return false; }
    void IncreaseWinningStreakCount() {}
    void ResetWinningStreakCount();
    void RestoreWinningStreakCount();
    int GetWinningStreakDecreaseMoveCount() const { return 0; }

    // ---- 2-hour heart pack
    bool CanBuyHeartCharge2HourProduct() const;
    void SetBuyHeartCharge2HourProduct();

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnFixedStep() override;
    // Does nothing on quit, so this hook is no last chance to save. A value changed through a
    // plain setter must already have been saved by then.
    void OnAppQuit() override {}

private:
    // These loaders take no arguments and return nothing, so their results can only show up as
    // changed state. Code that needs a loaded value must run after the matching loader.
    void LoadCurrencies();
    void LoadSeasonEventCoin();
    void LoadHeartData();
    void LoadPayInfo();
    void LoadLevelProgress();
    void LoadLastLoginDate();
    void LoadEpisodeProgress();
    void LoadPiggyBank();
    void LoadADViewByCoinShop();
    void LoadWinningStreak();
    void LoadFlags();
    void LoadFirstPlay();
    void ApplySoundOptions();
    void SetServerSyncFlag();
    // The episode number of the episode-table row for an episode id; none when no row has it.
    static std::optional<int> EpisodeNumberOf(int episodeId);
};

template <class UserProp>
void PlayerDataManager::AsyncUserEpisode(const UserProp* userProp) {
    // A null record means the server had none, so the local episode and prop list stay as they
    // are.
    if (!userProp) return;
    // The test asks whether a row was found, not whether the number is nonzero. With an unknown
    // episode id the current number stays, rather than falling back to 0 or 1.
    if (auto episodeNo = EpisodeNumberOf(userProp->episode)) CurrentEpisodeNo = *episodeNo;
    // Runs even when the episode id had no row, and replaces the old list instead of merging with
    // it.
    CurrentSavePropList = userProp->prop_list;
}

// The server record wins outright: with 120 coins held locally and 80 in the record, the player
// ends up with 80.
template <class UserInfo>
void PlayerDataManager::AsyncUserData(const UserInfo* userInfo) {
    if (!userInfo) return;
    coin = userInfo->coin;
    // The record's star member is the soft-coin balance. It has nothing to do with the stars
    // earned in levels, which are kept in dicPlayedLevelStarPoint.
    softCoin = userInfo->star;
    PayCount = userInfo->pay_count;
    // Narrows the total to float, which keeps about seven significant digits, so compare totals
    // with a tolerance rather than for exact equality.
    PayTotalDollar = static_cast<float>(userInfo->pay_total);
    // A gid of 0 becomes level 1, and other values pass through unchanged, so 37 stays 37.
    CurrentLevelNo = userInfo->gid == 0 ? 1 : userInfo->gid;
    SetUserUid(userInfo->uid);
    // The saves come after the assignments because they take no arguments. Moving one above its
    // field's assignment would have it work with the old value.
    SaveCoinData();
    SaveSoftCoinData();
    SavePayInfo();
}

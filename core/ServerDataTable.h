/*
 * Declares the singleton that holds the option values and data tables which other code reads
 * straight from its public fields. LoadTableFromLocalFile and SetTable fill it through the same
 * loaders, the first without and the second with writing the rows back to the cache. A typed
 * option field keeps its default until a loaded table sets it. The static limits belong to the
 * class, not to the instance, so they can be read without one.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/DynamicBalanceSheet.h"
#include "core/MonoSingleton.h"
#include "core/PacketDataReplies.h"
#include "core/PacketDataTables.h"

class CommonServerDataTable;

// The one in-memory home of the server-configurable data: the option table (texts parsed into typed
// fields that other subsystems read directly) and the data tables (episodes, dialog lines, shop, items,
// events).
class ServerDataTable : public MonoSingleton<ServerDataTable> {
public:
    inline static int PRICE_COIN_CONTINUE_GAME = 50;
    // The highest open level, replaced by the MAX_LEVEL option when the table has it.
    inline static int MAX_LEVEL = 40;
    inline static int MAX_LOCAL_EPISODE = 3;  // episodes 1 to 3 ship with the app
    // Taken from the MAX_EPISODE option, then from MAX_EPISODE_ANDROID when that is at least 1.
    inline static int MAX_EPISODE = 3;
    inline static std::string UpdateURL;

    // These texts are the keys under which the counts are saved; with a changed key the next load
    // would start from 0.
    static constexpr const char* kPrefDynamicBalancingWinningStreakCount =
        "DynamicBalancingWinningStreakCount";
    static constexpr const char* kPrefDynamicBalancingTryCount = "DynamicBalancingTryCount";

    bool EnableTavimorCrossPromotion = false;
    bool EnableIOSInAppRating = true;
    // The 5 holds only until the first option table is loaded; from then on it is the table's
    // count, or 0 when the table has none.
    int InterstitalAdGameClearCount = 5;
    int InterstitalAdGameLevel = 0;
    int RewardedAdGameLevel = 0;
    std::string LowTierCountryList;
    int LowTierCountryInterstitialAdGameClearCount = 0;
    int LowTierCountryInterstitialAdGameLevel = 0;
    int LowTierCountryRewardedAdGameLevel = 0;
    int LowTierCountryInterstitialAdTimeIntervalSec = 0;
    int InterstitialAdGameLevelStep1 = 0;
    int InterstitialAdGameClearCountStep1 = 0;
    int InterstitialAdGameLevelStep2 = 0;
    int InterstitialAdGameClearCountStep2 = 0;
    int InterstitialAdGameLevelStep3 = 0;
    int InterstitialAdGameClearCountStep3 = 0;
    int InterstitialAdTimeIntervalSec = 0;
    int clear_default_coin = 50;
    bool EnableFacebookLikeButton = false;
    // The raw option texts by option_id. The typed fields are copies made at load, so a change to
    // this map alone does not reach them.
    std::map<std::string, std::string> m_dicTableOption;
    // Main and event episodes together, keyed by episode number, so a number has one row at most.
    std::map<int, PacketDataSpecEpisode> m_dicTableEpisode;
    std::vector<PacketDataSpecDialog> m_listTableEpisodeDialog;
    // In rising order of rate, as LoadTableSpecSpin sorts it.
    std::vector<PacketDataSpin> m_listSpin;
    std::vector<PacketDataShop> m_listShop;
    std::vector<PacketDataItem> m_listItem;
    std::vector<PacketDataFinale> m_listFinale;
    std::vector<PacketDataAdsReward> m_listAdsRewards;
    std::vector<PacketDataAds> m_listAds;
    std::vector<PacketDataWinningStreak> m_listWinningStreak;
    std::vector<PacketDataGameMission> m_listgameMission;
    int SessionTimeMinute = 10;
    bool EnableAndroidAppQuitCrossPromotionPopup = false;
    std::string EpisodeBundleFilePath;
    std::string EpisodeImageFilePath;
    bool BugSeeEnable = false;
    bool DynamicBalancingOnOff = false;
    int StoreUpdateAlarmVersion = 0;
    int QelCrossPromotionStartEpisode = 0;
    int QelCrossPromotionEndEpisode = 0;
    std::string QelCrossPromotionExceptionCountryList;
    bool IsEmptySpaceSwapAbled = true;
    bool Is2x2UsedAbled = true;
    bool IsSpecialUlvoColorAbled = true;
    int Abtest_on = 0;
    std::string Abtest_name;
    int RewardSoftCoin = 0;
    int DAILY_FREE_COIN_LEVEL = 0;
    int LEVEL_BONUS_HARD = 0;
    int LEVEL_BONUS_VERYHARD = 0;
    std::string UPDATE_ALARM_MIN_VERSION;
    std::string UPDATE_ALARM_MIN_VERSION_IOS = "0";
    std::string UPDATE_ALARM_MIN_VERSION_AMAZON = "0";
    int UPDATE_ALARM_MIN_LEVEL = 0;
    int UPDATE_ALARM_MIN_LEVEL_IOS = 0;
    int UPDATE_ALARM_MIN_LEVEL_AMAZON = 0;
    std::unique_ptr<CommonServerDataTable> eventServerDataList;
    std::string TEST_TYPE = "a";
    std::string TEST_PROB_TYPE = "a";
    int RANKING_MIN_LEVEL = 0;
    // No value means not parsed yet, while an empty list means parsed with no index enabled.
    std::optional<std::vector<int>> listEnabledLocalPushIndex;  // built on first use per option load
    // Each Increase method raises one of these two counts and sets the other to 0, so after such a
    // call only one of them is running.
    int DynamicBalancingWinningStreakCount = 0;
    int DynamicBalancingTryCount = 0;
    std::optional<DynamicBalance_Suc> dynamicBalancingDataSuccess;
    std::optional<DynamicBalance_Try> dynamicBalancingDataTry;

    ServerDataTable();
    ~ServerDataTable() override;

    // The pointer stays owned by this table; callers must not delete it.
    CommonServerDataTable* EventServerDataList() const { return eventServerDataList.get(); }

    // ---- loading
    // Every table from the table cache or the shipped resources, then UpdateEventData.
    void LoadTableFromLocalFile();
    // Every table the reply carries, each written back to the cache; nothing without a reply. Gives the
    // cache file names that were written.
    std::set<std::string> SetTable(const std::optional<ResPacketLoadGameTable>& res);
    // Hands the option map to the event tables; call it after using LoadTableSpecOption on its
    // own, which does not do so.
    void UpdateEventData();
    void LoadDynamicBalancingData();

    // Absent or empty lists change nothing; fileSave writes the rows to the table's cache file.
    void LoadTableSpecOption(const std::optional<std::vector<PacketDataOption>>& lists, bool fileSave);
    void LoadTableSpecEpisodeData(const std::optional<std::vector<PacketDataSpecEpisode>>& lists,
                                  const std::optional<std::vector<PacketDataSpecEpisode>>& listsEvent,
                                  bool fileSave);
    void LoadTableSpecDialogData(const std::optional<std::vector<PacketDataSpecDialog>>& lists,
                                 bool fileSave);
    void LoadTableSpecSpin(const std::optional<std::vector<PacketDataSpin>>& lists, bool fileSave);
    void LoadTableSpecTutorial(const std::optional<std::vector<PacketDataTutorial>>& lists, bool fileSave);
    void LoadTableSpecTutorialB(const std::optional<std::vector<PacketDataTutorialB>>& lists, bool fileSave);
    void LoadTableSpecShop(const std::optional<std::vector<PacketDataShop>>& lists, bool fileSave);
    void LoadTableSpecItem(const std::optional<std::vector<PacketDataItem>>& lists, bool fileSave);
    void LoadTableSpecLang(const std::optional<std::vector<PacketDataLang>>& lists, bool fileSave);
    void LoadTableSpecFinale(const std::optional<std::vector<PacketDataFinale>>& lists, bool fileSave);
    void LoadTableSpecWinningStreak(const std::optional<std::vector<PacketDataWinningStreak>>& lists,
                                    bool fileSave);
    void LoadTableSpecDailyMission(const std::optional<std::vector<PacketDataGameMission>>& lists,
                                   bool fileSave);
    void LoadTableSpecADS_Reward(const std::optional<std::vector<PacketDataAdsReward>>& lists, bool fileSave);
    void LoadTableSpecADS(const std::optional<std::vector<PacketDataAds>>& lists, bool fileSave);

    // ---- lookups; none (nullptr) when nothing matches
    bool IsEnableQelCrossPromotion() const;
    // MAX_LEVEL itself is open: at 40, level 40 is not locked and 41 is.
    bool IsLockedLevel(int gid) const { return gid > MAX_LEVEL; }
    int GetLimitLevel() const { return MAX_LEVEL; }
    // Not const, because the first call after an option load builds listEnabledLocalPushIndex.
    bool IsEnableLocalPush(int index);
    // The returned pointer lies inside the table's own list and becomes invalid when that table is
    // loaded again.
    const PacketDataItem* GetDataUnlockItem(int level) const;
    const PacketDataItem* GetDataUnlockItemByItemType(int id) const;
    const PacketDataItem* GetDataItemById(int id) const;
    const PacketDataItem* GetDataItem(std::string_view name) const;
    // Returns copies, so unlike the pointers from the other lookups they stay valid after a
    // reload.
    std::vector<PacketDataFinale> GetRandomFinaleItem(int type, int cnt) const;
    const PacketDataSpecEpisode* GetEpisodeDataFirstOrNull(int epId) const;
    const PacketDataAds* GetAdsDataFirstOrNull(int id, bool isContain) const;
    const PacketDataWinningStreak* GetWinningStepOrNull(int step) const;

    // ---- dynamic balancing (nothing in the game calls these yet)
    int GetDynamicBalancingDecreaseMoveCount(int level) const;
    int GetDynamicBalancingIncreaseMoveCount(int level) const;
    void IncreaseDynamicBalancingWinningStreakCount();
    void IncreaseDynamicBalancingTryCount();
    void SaveDynamicBalancingData();
    // min(10, (level - 1) / 20)
    static int DynamicBalancingRowIndex(int level);

private:
    // Filled by the loaders when SetTable runs them with fileSave, then moved out as its result.
    std::set<std::string> savedTableFiles_;  // by the SetTable under way
};

/*
 * Supports fuzzing of the game's tables in two parts: one object that saves and restores
 * class-level values around an input, and one function that queries the tables once loaded. A
 * target has to create the TableStatics before loading, then load, then call UseTables. Results of
 * the queries are dropped, since the aim is only to run the code on odd data.
 */
#pragma once

#include "core/GameConfigValue.h"
#include "core/GameDataLoadManager.h"
#include "core/RewardList.h"
#include "core/ServerDataTable.h"

namespace vren::fuzz {

// The class-level values the tables write, put back after each input so one input cannot steer the
// next.
class TableStatics {
public:
    ~TableStatics() {
        ServerDataTable::MAX_LEVEL = maxLevel_;
        ServerDataTable::MAX_EPISODE = maxEpisode_;
        ServerDataTable::PRICE_COIN_CONTINUE_GAME = price_;
        ServerDataTable::UpdateURL = updateUrl_;
        GameDataLoadManager::IsDone = isDone_;
        GameConfigValue::MapVersion = mapVersion_;
        GameConfigValue::MapVersionB = mapVersionB_;
    }

private:
    // These initialisers take the snapshot when the object is constructed. Made after a load, it
    // would save and later put back the input's own values.
    int maxLevel_ = ServerDataTable::MAX_LEVEL;
    int maxEpisode_ = ServerDataTable::MAX_EPISODE;
    int price_ = ServerDataTable::PRICE_COIN_CONTINUE_GAME;
    std::string updateUrl_ = ServerDataTable::UpdateURL;
    bool isDone_ = GameDataLoadManager::IsDone;
    int mapVersion_ = GameConfigValue::MapVersion;
    int mapVersionB_ = GameConfigValue::MapVersionB;
};

// What the game asks of loaded tables: every lookup, the weighted draw and the reward lists.
inline void UseTables(ServerDataTable& t) {
    t.IsEnableQelCrossPromotion();
    // Starts below zero to include an index no list can hold.
    for (int i = -1; i < 12; ++i) t.IsEnableLocalPush(i);
    // Keys come from the rows themselves, so the lookups get past the not-found path even with
    // fuzzed values.
    for (const auto& item : t.m_listItem) {
        t.GetDataUnlockItem(item.unlock);
        t.GetDataUnlockItemByItemType(item.item_type);
        t.GetDataItemById(item.item_type);
        t.GetDataItem(item.name);
    }
    for (const auto& f : t.m_listFinale) t.GetRandomFinaleItem(f.end_type, 3);
    for (const auto& [no, e] : t.m_dicTableEpisode) {
        t.GetEpisodeDataFirstOrNull(e.episode_bundle_id);
        e.GetLocalizedTitle();
    }
    for (const auto& a : t.m_listAds) {
        t.GetAdsDataFirstOrNull(a.id, true);
        t.GetAdsDataFirstOrNull(a.id, false);
    }
    for (const auto& w : t.m_listWinningStreak) {
        t.GetWinningStepOrNull(w.level);
        // Winning-streak rewards are split at ':', the mission and ad rewards below at ','.
        RewardList::Parse(w.reward, ':');
    }
    for (const auto& m : t.m_listgameMission) RewardList::Parse(m.reward, ',');
    for (const auto& r : t.m_listAdsRewards) RewardList::Parse(r.reward, ',');
    // Covers negative, zero, ordinary and very large levels, whatever the tables contain.
    for (int level : {-1, 0, 1, 20, 40, 1000000}) {
        t.GetDynamicBalancingDecreaseMoveCount(level);
        t.GetDynamicBalancingIncreaseMoveCount(level);
    }
}

}  // namespace vren::fuzz

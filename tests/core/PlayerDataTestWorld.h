#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/PlayerDataManager.h"
#include "core/ServerDataTable.h"
#include "core/Utils.h"
#include "engine/Notifications.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/UIManager.h"

namespace vren::test {

// A headless world with a player state store that is started on demand, the outside calls of the store
// recorded, and the statics the store and the tables touch restored afterwards.
class PlayerDataTestWorld {
public:
    PlayerDataTestWorld() {
        PlayerDataManager::links = {};
        auto& l = PlayerDataManager::links;
        l.sendHeartEarned = [this](int gained, int by) { heartEarned.emplace_back(gained, by); };
        l.sendHeartNoMoreHearts = [this](int level) { noMoreHearts.push_back(level); };
        l.setInstallDateTime = [this](const engine::DateTime& d) {
            installDates.push_back(d);
            calls.push_back("installDateTime");
        };
        l.checkDayOne = [this] { calls.push_back("checkDayOne"); };
        l.syncUserDataToServer = [this] { ++syncCount; };
        l.increaseLevelItem = [this](int n) { levelItems.push_back(n); };
        l.playSfx = [this](int index) { sounds.push_back(index); };
        l.existNextEventEpisode = [this] { return nextEventEpisode; };
        ResetHolds();
    }
    ~PlayerDataTestWorld() {
        PlayerDataManager::links = {};
        ResetHolds();
        ServerDataTable::MAX_LEVEL = maxLevel_;
        ServerDataTable::MAX_EPISODE = maxEpisode_;
    }

    HeadlessWorld& hw() { return hw_; }
    engine::World& world() { return hw_.world(); }
    engine::IPreferenceStore& prefs() { return world().Prefs(); }
    engine::FakeClock& clock() { return hw_.clock(); }
    engine::StoredLocalNotifications& notifications() { return hw_.notifications(); }

    // A new store object (the previous one, if any, is destroyed first, as at a restart); its start hook
    // runs on the next frame.
    PlayerDataManager* Create() {
        if (player_) world().DestroyImmediate(player_->GetGameObject());
        player_ = world().CreateGameObject("PlayerDataManager")->AddComponent<PlayerDataManager>();
        return player_;
    }
    PlayerDataManager* Start() {
        Create();
        hw_.Step();
        return player_;
    }
    PlayerDataManager* player() { return player_; }

    engine::DateTime LocalNow() { return clock().LocalNow(); }
    int LocalSeconds() { return Utils::ConvertToTimestamp(clock().LocalNow()); }
    int UtcSeconds() { return Utils::ConvertToTimestamp(clock().UtcNow()); }

    const engine::PendingNotification* FindPending(int id) {
        pending_ = notifications().Pending();
        for (auto& n : pending_)
            if (n.id == id) return &n;
        return nullptr;
    }

    static void ResetHolds() {
        UIManager::holdOnUpdateCoin = false;
        UIManager::holdOnUpdateSoftCoin = false;
        UIManager::holdOnUpdateSeasonEventCoin = false;
    }

    std::vector<std::pair<int, int>> heartEarned;
    std::vector<int> noMoreHearts;
    std::vector<engine::DateTime> installDates;
    std::vector<std::string> calls;
    std::vector<int> levelItems;
    std::vector<int> sounds;
    int syncCount = 0;
    bool nextEventEpisode = false;

private:
    HeadlessWorld hw_;
    PlayerDataManager* player_ = nullptr;
    std::vector<engine::PendingNotification> pending_;
    int maxLevel_ = ServerDataTable::MAX_LEVEL;
    int maxEpisode_ = ServerDataTable::MAX_EPISODE;
};

}  // namespace vren::test

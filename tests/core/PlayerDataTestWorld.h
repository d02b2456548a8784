#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/NetworkManager.h"
#include "core/PlayerDataManager.h"
#include "core/ServerDataTable.h"
#include "core/Utils.h"
#include "engine/Notifications.h"
#include "liveops/AppEventManager.h"
#include "puzzle/VrenData.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/SFXIndex.h"
#include "ui/SoundSFX.h"
#include "ui/UIManager.h"

namespace vren::test {

// A headless world with a player state store that is started on demand, readers of what the store
// reaches in the other subsystems (analytics, the server sync flag, the level-up items, the sound
// player), and the statics the store and the tables touch restored afterwards.
class PlayerDataTestWorld {
public:
    using EarnedBy = AppEventManager::ItemEarnedBy;
    // A "HEART_EARNED" event as (hearts, earned-by text).
    using HeartEvent = std::pair<int, std::string>;

    PlayerDataTestWorld() {
        ResetHolds();
        // The session record is shared by every world; a marker shows whether this start set it.
        AppEventManager::m_TempBox = AppEventTempBox();
        AppEventManager::m_TempBox.installDateTime = kUnsetInstallDate;
    }
    ~PlayerDataTestWorld() {
        ResetHolds();
        AppEventManager::m_TempBox = AppEventTempBox();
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

    static inline const engine::DateTime kUnsetInstallDate{2000, 1, 1};
    static HeartEvent Earned(int hearts, EarnedBy by) {
        return {hearts, AppEventManager::GetLogTypeString(AppEventManager::NameOf(by))};
    }

    engine::RecordingAnalytics& analytics() { return hw_.analytics(); }
    std::vector<HeartEvent> HeartEarned() {
        std::vector<HeartEvent> out;
        for (auto& r : analytics().Named("HEART_EARNED"))
            out.emplace_back(std::get<int>(r.params.at("HOW_MANY_HEARTS")),
                             std::get<std::string>(r.params.at("EARNED_BY")));
        return out;
    }
    // The last played level of each "LIFE_NO_MORE_HEARTS" event.
    std::vector<int> NoMoreHearts() {
        std::vector<int> out;
        for (auto& r : analytics().Named("LIFE_NO_MORE_HEARTS"))
            out.push_back(std::get<int>(r.params.at("LEVEL_NUMBER_LAST_PLAYED")));
        return out;
    }
    // The install date the analytics session record holds (kUnsetInstallDate until a start sets it).
    static engine::DateTime AnalyticsInstallDate() { return AppEventManager::m_TempBox.installDateTime; }

    // Whether the server sync flag is up; lowers it, so that the next change shows alone.
    bool TakeSync() {
        auto* network = NetworkManager::Instance();
        bool raised = network->syncToServer;
        network->syncToServer = false;
        return raised;
    }
    int LevelItem() { return VrenData::Instance()->GetLevelItem(); }

    // The effect plays of the sound player, and what a life sound adds to them (the life sound has no
    // clip of its own, so it adds nothing while the sound table gives it none).
    const std::vector<std::string>& Played() { return hw_.sound().played; }
    static std::vector<std::string> LifeSound() {
        std::string clip = SoundSFX::ClipName(SFXIndex::GetLife);
        return clip.empty() ? std::vector<std::string>{} : std::vector<std::string>{clip};
    }

    // Adds or removes the episode-table row of an episode number.
    void SetEpisodeRow(int episode, bool present) {
        auto& rows = ServerDataTable::Instance()->m_dicTableEpisode;
        if (!present) {
            rows.erase(episode);
            return;
        }
        rows[episode].episode = episode;
        rows[episode].episode_bundle_id = episode;
    }

private:
    HeadlessWorld hw_;
    PlayerDataManager* player_ = nullptr;
    std::vector<engine::PendingNotification> pending_;
    int maxLevel_ = ServerDataTable::MAX_LEVEL;
    int maxEpisode_ = ServerDataTable::MAX_EPISODE;
};

}  // namespace vren::test

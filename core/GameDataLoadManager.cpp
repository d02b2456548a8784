/*
 * Brings the local game tables up to the server's versions. WaitNetworkCheckTableVersion takes the
 * version answer and either finishes at once or requests the changed tables, whose answer goes to
 * WaitNetworkLoadSpecCommonTable to be stored. tableVersionData carries the server's version list
 * from the first answer to the second. Both paths end by setting the shared IsDone, which
 * checkingRefreshData waits for before it announces new episodes in the lobby.
 */
#include "core/GameDataLoadManager.h"

#include "core/GameConfigValue.h"
#include "core/GlobalSetting.h"
#include "core/LocalDataManager.h"
#include "core/NetRequestLoadGameTable.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "core/ServerDataTable.h"
#include "engine/Preferences.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

// Returns the table names joined by commas, such as "a,b"; an empty text means there is nothing to
// request. It also updates the two map versions as a side effect.
std::string GameDataLoadManager::CollectChangedTables(const std::optional<ResPacketCheckTableVersion>& local,
                                                      const ResPacketCheckTableVersion& server,
                                                      bool allTableReload) {
    std::string list;
    if (!server.data || !server.data->spec_data_version) return list;
    // Stays null without a usable local list, and then every table the server names is collected.
    const std::vector<PacketDataTableVersion>* localList =
        (local && local->data && local->data->spec_data_version) ? &*local->data->spec_data_version : nullptr;
    for (const PacketDataTableVersion& entry : *server.data->spec_data_version) {
        // Done before the skip below, so the map versions follow the server even when the table
        // itself is current.
        if (entry.table_name == "game_map")
            GameConfigValue::MapVersion = entry.table_version;
        else if (entry.table_name == "game_map_b")
            GameConfigValue::MapVersionB = entry.table_version;
        if (!allTableReload && localList) {
            const PacketDataTableVersion* mine = nullptr;
            for (const auto& l : *localList)
                if (l.table_name == entry.table_name) {
                    mine = &l;
                    break;
                }
            // A matching version is not enough: with version 5 on both sides but no local file,
            // the table is requested again.
            if (mine && mine->table_version >= entry.table_version &&
                LocalDataManager::ExistLocalTableFile(entry.table_name))
                continue;
        }
        if (!list.empty()) list += ',';
        list += entry.table_name;
    }
    return list;
}

void GameDataLoadManager::WaitNetworkCheckTableVersion(const std::optional<ResPacketCheckTableVersion>& res) {
    std::optional<ResPacketCheckTableVersion> local = LocalDataManager::GetTableVersion();
    auto& prefs = GetWorld().Prefs();
    // Stored whatever the answer holds, even when the check failed.
    prefs.SetInt("LastVer", GlobalSetting::ConfigData.AppVersionNumber);
    prefs.Save();
    if (res && res->data && res->data->spec_data_version) {
        std::string changed = CollectChangedTables(local, *res, allTableReload);
        if (!changed.empty()) {
            tableVersionData = res;
            // The answer may come after this manager is gone; the callback then does nothing.
            engine::Ref<GameDataLoadManager> self(this);
            NetRequestLoadGameTable::Request(
                [self](const std::optional<ResPacketLoadGameTable>& tables) {
                    if (auto* m = self.Get()) m->WaitNetworkLoadSpecCommonTable(tables);
                },
                changed, false, false);
            // IsDone stays unset here, as the tables are still on their way; the callback sets it.
            return;
        }
    }
    // Also reached when the answer carries no version list, so a failed check does not hold up
    // those waiting.
    IsDone = true;
}

void GameDataLoadManager::WaitNetworkLoadSpecCommonTable(const std::optional<ResPacketLoadGameTable>& res) {
    // The tables first: the version list may only call current what was written.
    std::optional<ResPacketCheckTableVersion> local = LocalDataManager::GetTableVersion();
    std::set<std::string> written;
    // Without a table manager the set stays empty, so no table is reported as written.
    if (auto* table = ServerDataTable::Instance()) written = table->SetTable(res);
    if (tableVersionData)
        LocalDataManager::SaveTableVersion(
            LocalDataManager::CurrentVersions(local, *tableVersionData, written));
    auto* player = PlayerDataManager::Instance();
    // Moves a player who had finished everything on to the first new level: if the last level
    // rises from 100 to 120, a player at 100 goes to 101.
    if (player && player->AllLevelCleared && player->CurrentLevelNo < ServerDataTable::MAX_LEVEL) {
        player->AllLevelCleared = false;
        player->CurrentLevelNo += 1;
        player->SaveCurrentLevel();
        GetWorld().Prefs().Save();
    }
    IsDone = true;
}

void GameDataLoadManager::RefreshCheckData() {
    StartRoutine(checkingRefreshData());
}

engine::Routine GameDataLoadManager::checkingRefreshData() {
    // Cleared first, so that a true left from an earlier load does not end the wait at once. The
    // check's answer must arrive after this line, because a true set before it is lost.
    IsDone = false;
    co_await engine::WaitUntil([] { return IsDone; });
    // Looked up after the wait, during which the scene may have changed; outside the lobby the
    // news is dropped.
    auto* scenes = SceneControlManager::Instance();
    auto* player = PlayerDataManager::Instance();
    if (!scenes || !player || scenes->CurrentSceneType != SceneType::Lobby) co_return;
    // Goes on only for a player who had cleared all episodes and now has a higher one to play.
    if (!player->AllClearedEpisode || player->CurrentEpisodeNo >= ServerDataTable::MAX_EPISODE) co_return;
    // Clears the all-levels flag although the check was on the episodes; kept as the game has it.
    player->AllLevelCleared = false;
    player->SaveCurrentEpisodeNo();
    GetWorld().Prefs().Save();
    auto* popups = PopupManager::Instance();
    if (!popups) co_return;
    Popup* info =
        popups->OpenCommonPopup(PopupType::PopupCommonInfo, "News", "New episodes have been updated.");
    if (!info) co_return;
    info->SetOKEvent([] {
        // Looked up again at the press, since the popup can stay open for any length of time.
        auto* m = PopupManager::Instance();
        if (!m) return;
        if (Popup* p = m->Create(PopupType::PopupSelectEpisode)) p->SetBlocking(false, true)->BaseOpen();
    });
}

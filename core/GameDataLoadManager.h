#pragma once

#include <optional>
#include <string>

#include "core/MonoSingleton.h"
#include "core/PacketDataReplies.h"
#include "engine/Routine.h"

// Compares the local table versions with the game server's and fetches the tables that changed.
// Nothing starts the check in this build; the tables stay the local ones.
class GameDataLoadManager : public MonoSingleton<GameDataLoadManager> {
public:
    inline static bool IsDone = false;
    int LobbyLoadedLevelBallCount = 0;
    bool allTableReload = false;
    std::optional<ResPacketCheckTableVersion> tableVersionData;

    void StartLoadData() {}
    void NetworkCheckTableVersion() {}
    // The version compare: requests the changed tables, or sets IsDone when none changed.
    void WaitNetworkCheckTableVersion(const std::optional<ResPacketCheckTableVersion>& res);
    // Applies downloaded tables and sets IsDone.
    void WaitNetworkLoadSpecCommonTable(const std::optional<ResPacketLoadGameTable>& res);
    void RefreshCheckData();

    // The comma-separated names of the server's tables that are not current locally (empty when
    // all are); sets the map versions as it walks the list.
    static std::string CollectChangedTables(const std::optional<ResPacketCheckTableVersion>& local,
                                            const ResPacketCheckTableVersion& server, bool allTableReload);

private:
    engine::Routine checkingRefreshData();
};

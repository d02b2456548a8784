// Game-server replies: every reply record, the table version compare, and a table download applied to
// the table store (which writes the table cache).
#include "core/GameDataLoadManager.h"
#include "core/PacketDataReplies.h"
#include "core/ServerDataTable.h"
#include "engine/GameObject.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/TableLoad.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = vren::fuzz::AsText(data, size);
    ParseResPacket<ResPacketBase>(text);
    ParseResPacket<ResPacketBuildUpCompleteData>(text);
    ParseResPacket<ResPacketBuildUpPropData>(text);
    auto versions = ParseResPacket<ResPacketCheckTableVersion>(text);
    auto tables = ParseResPacket<ResPacketLoadGameTable>(text);
    // The first three reply types are only parsed. Going on needs a version reply or a table
    // reply.
    if (!versions && !tables) return 0;

    // Built once, by the first input that gets this far, and shared by later inputs in the same
    // process.
    static vren::fuzz::FuzzWorld fw;
    vren::fuzz::TableStatics statics;
    if (versions) {
        ToJson(*versions);
        // Three cases: no versions held yet, then the same versions on both sides with the last
        // flag off and on.
        GameDataLoadManager::CollectChangedTables(std::nullopt, *versions, false);
        GameDataLoadManager::CollectChangedTables(versions, *versions, false);
        GameDataLoadManager::CollectChangedTables(versions, *versions, true);
    }
    if (tables) {
        engine::GameObject* go = fw.world().CreateGameObject("ServerDataTable");
        ServerDataTable& t = *go->AddComponent<ServerDataTable>();
        t.SetTable(tables);
        vren::fuzz::UseTables(t);
        // The world outlives this input, so the table object has to go before the next one creates
        // its own.
        fw.world().DestroyImmediate(go);
    }
    return 0;
}

// The data tables: a table text read as every row record, the table set of a download, and the rows
// loaded into the game's table store and looked up.
#include "core/PacketDataTables.h"
#include "core/ServerDataTable.h"
#include "engine/GameObject.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/TableLoad.h"

namespace {

// Reads the JSON as rows of R and, when that works, writes the rows out and reads them again. The
// trap compares row counts only, so a field that changes its value on the way is not noticed here.
// JSON that does not read as such rows gives an empty optional.
template <class R>
std::optional<std::vector<R>> Rows(const engine::Json& j) {
    auto rows = RowsFromJson<R>(j);
    // What reads also writes and reads back to the same rows.
    if (rows) {
        auto again = RowsFromJson<R>(RowsToJson(*rows));
        if (!again || again->size() != rows->size()) __builtin_trap();
    }
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = vren::fuzz::AsText(data, size);
    int whole = 0;
    // Runs on the raw text ahead of the JSON check, so inputs that are not JSON reach it too.
    ParseWholeNumber(text, whole);
    auto j = engine::ParseJson(text);
    if (!j) return 0;

    static vren::fuzz::FuzzWorld fw;
    vren::fuzz::TableStatics statics;
    engine::GameObject* go = fw.world().CreateGameObject("ServerDataTable");
    ServerDataTable& t = *go->AddComponent<ServerDataTable>();

    // The same JSON is tried as each row type in turn. A type that rejects it still has its loader
    // called, with an empty optional.
    t.LoadTableSpecOption(Rows<PacketDataOption>(*j), false);
    t.LoadTableSpecEpisodeData(Rows<PacketDataSpecEpisode>(*j), Rows<PacketDataSpecEpisode>(*j), false);
    t.LoadTableSpecDialogData(Rows<PacketDataSpecDialog>(*j), false);
    t.LoadTableSpecSpin(Rows<PacketDataSpin>(*j), false);
    t.LoadTableSpecTutorial(Rows<PacketDataTutorial>(*j), false);
    t.LoadTableSpecTutorialB(Rows<PacketDataTutorialB>(*j), false);
    t.LoadTableSpecShop(Rows<PacketDataShop>(*j), false);
    t.LoadTableSpecItem(Rows<PacketDataItem>(*j), false);
    t.LoadTableSpecLang(Rows<PacketDataLang>(*j), false);
    t.LoadTableSpecFinale(Rows<PacketDataFinale>(*j), false);
    t.LoadTableSpecWinningStreak(Rows<PacketDataWinningStreak>(*j), false);
    t.LoadTableSpecDailyMission(Rows<PacketDataGameMission>(*j), false);
    t.LoadTableSpecADS_Reward(Rows<PacketDataAdsReward>(*j), false);
    t.LoadTableSpecADS(Rows<PacketDataAds>(*j), false);
    // Round trip only; these rows go to no loader.
    Rows<PacketDataTableVersion>(*j);
    PacketDataSpecDataVersion versions;
    FromJson(*j, versions);
    PacketDataSpecDataList list;
    // When the JSON also reads as a whole download, its shop rows are loaded after those from the
    // plain row list above.
    if (FromJson(*j, list)) t.LoadTableSpecShop(list.shop, false);
    vren::fuzz::UseTables(t);

    fw.world().DestroyImmediate(go);
    return 0;
}

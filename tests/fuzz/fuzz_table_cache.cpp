// The table file cache. An input that reads as JSON is a table text, enciphered here as the game writes
// it; anything else is the raw bytes of a cache file (the shipped enciphered tables seed those). It is
// written as the cache file of one table or the version list (picked by the input's length), and the
// tables are loaded the way a start loads them, falling back to that table's shipped copy; the other
// tables have neither, so each input costs one table.
#include "core/LocalDataManager.h"
#include "core/ServerDataTable.h"
#include "core/tavimor/DataEncryption.h"
#include "engine/GameObject.h"
#include "engine/TextResources.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/TableLoad.h"

namespace {

constexpr const char* kFiles[] = {
    LocalDataManager::FILE_NAME_TABLE_VERSION,
    LocalDataManager::FILE_NAME_TABLE_OPTION,
    LocalDataManager::FILE_NAME_TABLE_EPISODE_DATA,
    LocalDataManager::FILE_NAME_TABLE_EVENT_EPISODE_DATA,
    LocalDataManager::FILE_NAME_TABLE_DIALOG_DATA,
    LocalDataManager::FILE_NAME_TABLE_TYPE_SPIN,
    LocalDataManager::FILE_NAME_TABLE_TYPE_TUTORIAL,
    LocalDataManager::FILE_NAME_TABLE_TYPE_TUTORIAL_B,
    LocalDataManager::FILE_NAME_TABLE_TYPE_SHOP,
    LocalDataManager::FILE_NAME_TABLE_TYPE_ITEM,
    LocalDataManager::FILE_NAME_TABLE_TYPE_LANG,
    LocalDataManager::FILE_NAME_TABLE_TYPE_FINALE,
    LocalDataManager::FILE_NAME_TABLE_TYPE_WINNINGSTREAK,
    LocalDataManager::FILE_NAME_TABLE_TYPE_DAILYMISSION,
    LocalDataManager::FILE_NAME_TABLE_TYPE_ADS_REWARDS,
    LocalDataManager::FILE_NAME_TABLE_TYPE_ADS,
};

constexpr std::size_t kCount = sizeof kFiles / sizeof kFiles[0];

// The shipped copies, kept apart from the world's resources.
const std::string& Shipped(std::size_t i) {
    static const auto all = [] {
        std::vector<std::string> v;
        for (const char* f : kFiles) v.push_back(vren::fuzz::ReadDataFile("Table/" + std::string(f)));
        return v;
    }();
    return all[i];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = vren::fuzz::AsText(data, size);
    static vren::fuzz::FuzzWorld fw;
    vren::fuzz::TableStatics statics;
    const std::size_t pick = input.size() % kCount;
    const char* fileName = kFiles[pick];
    const std::string resource = "Table/" + LocalDataManager::RemoveFileNameExtension(fileName);
    fw.resources().Set(resource, Shipped(pick));

    std::string file(input);
    if (vren::fuzz::LooksLikeJson(input)) {
        auto cipher = tavimor::DataEncryption::EncryptString(input);
        if (!cipher) __builtin_trap();  // the shipped key must serve
        file = *cipher;
    }
    std::filesystem::path folder = LocalDataManager::TableFolder();
    std::filesystem::create_directories(folder);
    engine::WriteFileAtomic(folder / fileName, file);

    engine::GameObject* go = fw.world().CreateGameObject("ServerDataTable");
    ServerDataTable& t = *go->AddComponent<ServerDataTable>();
    t.LoadTableFromLocalFile();
    vren::fuzz::UseTables(t);
    LocalDataManager::GetTableVersion();
    LocalDataManager::GetFileContents(fileName, true);
    fw.world().DestroyImmediate(go);
    LocalDataManager::DeleteCacheFile(fileName);
    fw.resources().Set(resource, "");
    return 0;
}

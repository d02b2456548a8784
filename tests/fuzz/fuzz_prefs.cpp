// The preference store opened on the raw bytes of a prefs.sqlite: every value read, then a save.
#include "engine/Preferences.h"
#include "engine/TextResources.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::filesystem::path dir = vren::fuzz::ScratchDir() / "prefs";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    std::filesystem::path file = dir / "prefs.sqlite";
    engine::WriteFileAtomic(file, vren::fuzz::AsText(data, size));

    auto store = engine::SqlitePreferenceStore::Open(file);
    if (!store) return 0;
    // A damaged file is moved aside and the game starts as at a first start.
    if (!store->DamagedCopy().empty() && !store->Values().empty()) __builtin_trap();
    for (const auto& [key, value] : store->Values()) {
        store->GetInt(key);
        store->GetFloat(key);
        store->GetString(key);
    }
    store->SetInt("fuzz", 1);
    store->Save();
    return 0;
}

/*
 * Gives table tests two places to put data: in-memory resources, and files in the persistent table
 * folder. SetTable and WriteCacheTable encipher with the same key that the constructor writes into
 * deploy.json, so code taking its key from the settings can read both. WriteCacheRaw stores text
 * as given, which lets a test plant a cache file that is not valid ciphertext.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/DeploySettings.h"
#include "core/GameConfigValue.h"
#include "core/GameDataLoadManager.h"
#include "core/LocalDataManager.h"
#include "core/ServerDataTable.h"
#include "core/tavimor/DataEncryption.h"
#include "engine/TextResources.h"
#include "tests/support/HeadlessWorld.h"

namespace vren::test {

inline constexpr const char* kTestTableKey = "Vren-test-key-32-characters-ok!!";

// A headless world whose resources are in memory: the deployment settings with the test key and,
// when asked, the fixture tables of tests/fixtures/tables (JSON ones enciphered as shipped, CSV
// sheets plain). The shared statics the tables write are restored afterwards.
class TableTestWorld {
public:
    explicit TableTestWorld(bool withFixtures = true)
        : res_(std::make_shared<engine::MemoryTextResources>()) {
        // The key is spliced into the JSON unescaped, so it must not contain a quote or a
        // backslash.
        res_->Set("deploy.json", std::string(R"({"table_key": ")") + kTestTableKey + R"("})");
        hw_.world().SetService<engine::ITextResources>(res_);
        if (!withFixtures) return;
        namespace fs = std::filesystem;
        for (const auto& e : fs::directory_iterator(fs::path(VREN_TEST_FIXTURE_DIR) / "tables")) {
            // A fixture that cannot be read becomes an empty text rather than stopping the
            // constructor.
            std::string text = engine::ReadWholeFile(e.path()).value_or("");
            std::string stem = e.path().stem().string();
            if (e.path().extension() == ".json")
                SetTable(stem, text);
            else
                res_->Set("Table/" + stem, text);
        }
    }
    // The body runs before the members are destroyed, so the statics are put back while the world
    // still exists.
    ~TableTestWorld() {
        ServerDataTable::MAX_LEVEL = maxLevel_;
        ServerDataTable::MAX_EPISODE = maxEpisode_;
        GameDataLoadManager::IsDone = isDone_;
        GameConfigValue::MapVersion = mapVersion_;
        GameConfigValue::MapVersionB = mapVersionB_;
    }

    HeadlessWorld& hw() { return hw_; }
    engine::World& world() { return hw_.world(); }
    engine::MemoryTextResources& resources() { return *res_; }

    // A shipped table resource, enciphered with the test key.
    void SetTable(const std::string& name, const std::string& json) {
        res_->Set("Table/" + name, *tavimor::DataEncryption::EncryptString(json, kTestTableKey));
    }
    std::filesystem::path CacheFile(const std::string& fileName) const {
        return hw_.persistent() / "table" / fileName;
    }
    void WriteCacheRaw(const std::string& fileName, const std::string& text) {
        // The folder may not exist yet in a new world, so it is created before the write; an
        // existing one is left alone.
        std::filesystem::create_directories(hw_.persistent() / "table");
        engine::WriteFileAtomic(CacheFile(fileName), text);
    }
    void WriteCacheTable(const std::string& fileName, const std::string& json) {
        WriteCacheRaw(fileName, *tavimor::DataEncryption::EncryptString(json, kTestTableKey));
    }
    bool CacheExists(const std::string& fileName) const {
        return std::filesystem::exists(CacheFile(fileName));
    }

private:
    HeadlessWorld hw_;
    std::shared_ptr<engine::MemoryTextResources> res_;
    // These initialisers run before the constructor body, so they hold the values from before any
    // fixture is set.
    int maxLevel_ = ServerDataTable::MAX_LEVEL;
    int maxEpisode_ = ServerDataTable::MAX_EPISODE;
    bool isDone_ = GameDataLoadManager::IsDone;
    int mapVersion_ = GameConfigValue::MapVersion;
    int mapVersionB_ = GameConfigValue::MapVersionB;
};

}  // namespace vren::test

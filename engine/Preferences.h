#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

namespace engine {

// The key-value preference store: ints, floats, texts, and flags kept as ints 0/1. A value set is
// visible at once; Save writes the changes since the last save. Reading a key stored with another
// type gives the default.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;
    virtual int GetInt(const std::string& key, int def = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual float GetFloat(const std::string& key, float def = 0) const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Writes the changes; false when the write failed (the values stay set in memory).
    virtual bool Save() = 0;

    bool GetFlag(const std::string& key, bool def = false) const { return GetInt(key, def ? 1 : 0) != 0; }
    void SetFlag(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }
};

// Shared in-memory half of the stores.
class PreferenceMap : public IPreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(const std::string& key, int def = 0) const override;
    void SetInt(const std::string& key, int value) override;
    float GetFloat(const std::string& key, float def = 0) const override;
    void SetFloat(const std::string& key, float value) override;
    std::string GetString(const std::string& key, const std::string& def = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    const std::map<std::string, Value>& Values() const { return values_; }

protected:
    void Put(const std::string& key, Value v);
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;
    bool clearAll_ = false;
};

// The test double: nothing leaves memory; counts saves.
class MemoryPreferenceStore final : public PreferenceMap {
public:
    bool Save() override {
        ++saveCount_;
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    int SaveCount() const { return saveCount_; }

private:
    int saveCount_ = 0;
};

// The real store: one SQLite file, table prefs(key TEXT PRIMARY KEY, type TEXT, value), written in one
// transaction per save with synchronous FULL, so a save that returned true survives a crash.
class SqlitePreferenceStore final : public PreferenceMap {
public:
    // Opens (creating when missing) the file. A file that is damaged (not a database, failing the quick
    // check, or a read error while loading) is moved aside with its -wal and -shm files as
    // "<name>.damaged-<UTC time>", the fact is logged, and an empty store starts in its place. Nothing
    // when the file cannot be opened or written (a full disk, a read-only folder): then nothing is moved.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& file);
    ~SqlitePreferenceStore() override;
    bool Save() override;
    const std::filesystem::path& File() const { return file_; }
    // Where a damaged save found at open was kept; empty when there was none.
    const std::filesystem::path& DamagedCopy() const { return damagedCopy_; }

    enum class OpenResult { Ok, Damaged, Failed };

private:
    SqlitePreferenceStore() = default;
    OpenResult OpenFile(std::string& why);
    OpenResult Load(std::string& why);
    std::filesystem::path damagedCopy_;
    struct Db;
    std::unique_ptr<Db> db_;
    std::filesystem::path file_;
};

}  // namespace engine

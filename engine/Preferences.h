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
    // Writes the changes; false when the write failed (the values stay set in memory). While saves are
    // held it writes nothing and true is returned: the write is due when the last hold ends.
    bool Save();

    // Values changed by several calls that each save on their own (a reward and the mark that it was
    // paid) land in one write: saves wait while a hold is open, and ending the last hold writes once.
    void HoldSaves() { ++holds_; }
    // False when the write it made failed.
    bool ReleaseSaves();

    bool GetFlag(const std::string& key, bool def = false) const { return GetInt(key, def ? 1 : 0) != 0; }
    void SetFlag(const std::string& key, bool value) { SetInt(key, value ? 1 : 0); }

protected:
    virtual bool Write() = 0;

private:
    int holds_ = 0;
    bool writeDue_ = false;
};

// Holds the store's saves for its scope (see IPreferenceStore::HoldSaves).
class PreferenceSaveBatch {
public:
    explicit PreferenceSaveBatch(IPreferenceStore& store) : store_(store) { store_.HoldSaves(); }
    ~PreferenceSaveBatch() { store_.ReleaseSaves(); }
    PreferenceSaveBatch(const PreferenceSaveBatch&) = delete;
    PreferenceSaveBatch& operator=(const PreferenceSaveBatch&) = delete;

private:
    IPreferenceStore& store_;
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
    int SaveCount() const { return saveCount_; }

protected:
    bool Write() override {
        ++saveCount_;
        dirty_.clear();
        clearAll_ = false;
        return true;
    }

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
    const std::filesystem::path& File() const { return file_; }
    // Where a damaged save found at open was kept; empty when there was none.
    const std::filesystem::path& DamagedCopy() const { return damagedCopy_; }

    enum class OpenResult { Ok, Damaged, Failed };

protected:
    bool Write() override;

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

#include "engine/Preferences.h"

#include <sqlite3.h>

#include "engine/Log.h"

namespace engine {

int PreferenceMap::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return def;
}
float PreferenceMap::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return def;
}
std::string PreferenceMap::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return def;
}
void PreferenceMap::Put(const std::string& key, Value v) {
    values_[key] = std::move(v);
    dirty_.insert(key);
}
void PreferenceMap::SetInt(const std::string& key, int value) {
    Put(key, value);
}
void PreferenceMap::SetFloat(const std::string& key, float value) {
    Put(key, value);
}
void PreferenceMap::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}
bool PreferenceMap::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}
void PreferenceMap::DeleteKey(const std::string& key) {
    values_.erase(key);
    dirty_.insert(key);
}
void PreferenceMap::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

struct SqlitePreferenceStore::Db {
    sqlite3* handle = nullptr;
    ~Db() {
        if (handle) sqlite3_close(handle);
    }
};

namespace {
bool Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Log::Error(std::string("preference store: ") + (err ? err : "error"));
        sqlite3_free(err);
        return false;
    }
    return true;
}
}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore());
    store->file_ = file;
    store->db_ = std::make_unique<Db>();
    if (sqlite3_open_v2(file.string().c_str(), &store->db_->handle,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Log::Error("preference store: cannot open " + file.string());
        return nullptr;
    }
    sqlite3_busy_timeout(store->db_->handle, 2000);
    if (!Exec(store->db_->handle, "PRAGMA journal_mode=WAL;") ||
        !Exec(store->db_->handle, "PRAGMA synchronous=FULL;") ||
        !Exec(store->db_->handle,
              "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"))
        return nullptr;
    if (!store->Load()) return nullptr;
    return store;
}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

bool SqlitePreferenceStore::Load() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_->handle, "SELECT key, type, value FROM prefs;", -1, &st, nullptr) != SQLITE_OK)
        return false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        auto text = [&](int col) {
            const unsigned char* t = sqlite3_column_text(st, col);
            return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st, col))
                     : std::string();
        };
        std::string key = text(0), type = text(1);
        if (type == "int")
            values_[key] = static_cast<int>(sqlite3_column_int64(st, 2));
        else if (type == "float")
            values_[key] = static_cast<float>(sqlite3_column_double(st, 2));
        else if (type == "text")
            values_[key] = text(2);
    }
    sqlite3_finalize(st);
    return true;
}

bool SqlitePreferenceStore::Save() {
    if (!db_ || !db_->handle) return false;
    if (dirty_.empty() && !clearAll_) return true;
    sqlite3* db = db_->handle;
    if (!Exec(db, "BEGIN IMMEDIATE;")) return false;
    bool ok = true;
    if (clearAll_) ok = Exec(db, "DELETE FROM prefs;");
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?, ?, ?);", -1,
                                  &put, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?;", -1, &del, nullptr) == SQLITE_OK;
    for (auto it = dirty_.begin(); ok && it != dirty_.end(); ++it) {
        const std::string& key = *it;
        auto v = values_.find(key);
        sqlite3_stmt* st = v == values_.end() ? del : put;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (v != values_.end()) {
            if (auto* i = std::get_if<int>(&v->second)) {
                sqlite3_bind_text(st, 2, "int", -1, SQLITE_STATIC);
                sqlite3_bind_int64(st, 3, *i);
            } else if (auto* f = std::get_if<float>(&v->second)) {
                sqlite3_bind_text(st, 2, "float", -1, SQLITE_STATIC);
                sqlite3_bind_double(st, 3, *f);
            } else {
                const auto& s = std::get<std::string>(v->second);
                sqlite3_bind_text(st, 2, "text", -1, SQLITE_STATIC);
                sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
            }
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (ok && Exec(db, "COMMIT;")) {
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    Exec(db, "ROLLBACK;");
    Log::Error("preference store: save failed");
    return false;
}

}  // namespace engine

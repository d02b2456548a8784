/*
 * Holds typed preferences in memory and saves them to one SQLite table. Getters and setters touch
 * only the map; setters also record the changed keys, and Write turns those records into one
 * transaction, so a save lands whole or not at all. Save passes through a hold counter that folds
 * several saves into one. Opening checks the file read-only, opens it for writing and loads it
 * all; damage found on the way moves the file aside for an empty store, while any other failure
 * leaves it in place and yields no store.
 */
#include "engine/Preferences.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>

#include "engine/Log.h"

namespace engine {

// While saves are held, true means only that the write was noted; its real outcome comes from
// ReleaseSaves.
bool IPreferenceStore::Save() {
    if (holds_ > 0) {
        writeDue_ = true;
        return true;
    }
    return Write();
}

// Holds nest: from 2, the first release writes nothing and the second writes if a save is due. The
// zero test stands before the decrement so that an extra release cannot take the count below zero.
bool IPreferenceStore::ReleaseSaves() {
    if (holds_ == 0 || --holds_ > 0 || !writeDue_) return true;
    writeDue_ = false;
    return Write();
}

// Types are not converted: a key set with SetFloat reads here as def. The other getters work the
// same way.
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
// Only the key is recorded. Write looks up the value when it runs, so it saves the latest one.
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
// The key is recorded although its value is gone: a changed key without a value is what tells
// Write to delete the row.
void PreferenceMap::DeleteKey(const std::string& key) {
    values_.erase(key);
    dirty_.insert(key);
}
// Earlier changes need no record once the whole table goes. Keys set afterwards are recorded anew:
// after DeleteAll and SetInt("b", 1), Write empties the table and then inserts b.
void PreferenceMap::DeleteAll() {
    values_.clear();
    dirty_.clear();
    clearAll_ = true;
}

// Owns the connection. A failed open can still leave a handle behind, and the destructor closes
// that one too.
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
        // The message is allocated by SQLite and has to be freed by it; freeing null does nothing.
        sqlite3_free(err);
        return false;
    }
    return true;
}

// Damage in the file itself, as opposed to a disk that cannot be written or a folder that cannot be
// opened: only damage moves a save aside.
bool IsDamage(int extendedCode) {
    // The low byte of an extended code is its primary code: 267 & 0xff is 11, SQLITE_CORRUPT. I/O
    // errors are matched by extended code instead, since their primary code also covers failed
    // writes.
    int primary = extendedCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || extendedCode == SQLITE_IOERR_READ ||
           extendedCode == SQLITE_IOERR_SHORT_READ;
}

// Sixteen characters that sort by time and hold no colon, so the stamp can go into a file name.
std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// Appends to the full name and keeps the extension, as SQLite does: save.db becomes save.db-wal.
std::filesystem::path WithSuffix(const std::filesystem::path& p, const std::string& suffix) {
    return p.parent_path() / (p.filename().string() + suffix);
}

// Moves the file and its -wal / -shm companions to "<file>.damaged-<stamp>[-wal|-shm]"; the companions keep
// SQLite's naming, so the damaged copy still opens with its journal. Nothing when the file cannot move.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path aside = WithSuffix(file, ".damaged-" + UtcStamp());
    // Two moves within one second would share a stamp, so the later one gets -2, then -3. A
    // leftover -wal also rules a name out, or it would be paired with the wrong database.
    for (int n = 2;
         std::filesystem::exists(aside, ec) || std::filesystem::exists(WithSuffix(aside, "-wal"), ec); ++n)
        aside = WithSuffix(file, ".damaged-" + UtcStamp() + "-" + std::to_string(n));
    // The main file goes first: if it cannot move, the companions are still in place beside it.
    std::filesystem::rename(file, aside, ec);
    if (ec) return std::nullopt;
    for (const char* companion : {"-wal", "-shm"}) {
        std::filesystem::path from = WithSuffix(file, companion);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, WithSuffix(aside, companion), ec);
        // A companion left behind would be read as the journal of the fresh file.
        if (ec) std::filesystem::remove(from, ec);
    }
    return aside;
}

// PRAGMA quick_check over a read-only connection: it reads every page, so damage shows here rather than
// half way through a load, and closing it never checkpoints or deletes the journal that a damaged copy
// should keep.
SqlitePreferenceStore::OpenResult QuickCheckFile(const std::filesystem::path& file, std::string& why) {
    using R = SqlitePreferenceStore::OpenResult;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    auto fail = [&](int code) {
        // Message and code are read before the close, because both belong to the connection.
        why = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        int extended = db ? sqlite3_extended_errcode(db) : code;
        if (db) sqlite3_close(db);
        return IsDamage(extended) ? R::Damaged : R::Failed;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // One step is enough: a sound file gives the single row "ok", and any other first row already
    // proves damage.
    rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(check, 0);
        verdict = t ? reinterpret_cast<const char*>(t) : "";
    }
    // Has to come before either close, since sqlite3_close refuses a connection with an open
    // statement.
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
    sqlite3_close(db);
    if (rc == SQLITE_ROW && verdict != "ok") {
        why = "quick check: " + verdict;
        return R::Damaged;
    }
    return R::Ok;
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& file) {
    std::error_code ec;
    // An error here is not examined, as opening the file then fails and gets logged.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (std::filesystem::is_directory(file, ec)) {
        Log::Error("preference store: cannot open " + file.string() + " (a folder)");
        return nullptr;
    }
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore());
    store->file_ = file;
    std::string why;
    OpenResult r = store->OpenFile(why);
    if (r == OpenResult::Ok) return store;
    // A locked or unreadable file may hold a good save, so it is not moved or replaced.
    if (r == OpenResult::Failed) {
        Log::Error("preference store: cannot open " + file.string() + ": " + why);
        return nullptr;
    }
    store.reset();  // closes the damaged file before it moves
    auto aside = MoveAside(file);
    if (!aside) {
        Log::Error("preference store: " + file.string() + " is damaged (" + why +
                   ") and cannot be moved aside");
        return nullptr;
    }
    Log::Warning("preference store: the save " + file.string() + " is damaged (" + why +
                 "); it was kept as " + aside->filename().string() + " and the game starts as a first start");
    store.reset(new SqlitePreferenceStore());
    store->file_ = file;
    // The old file is gone from this path, so this creates a new one. Damage reported now is not
    // moved aside again, which rules out a loop.
    if (store->OpenFile(why) != OpenResult::Ok) {
        Log::Error("preference store: cannot open " + file.string() + ": " + why);
        return nullptr;
    }
    store->damagedCopy_ = *aside;
    return store;
}

SqlitePreferenceStore::~SqlitePreferenceStore() = default;

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::OpenFile(std::string& why) {
    std::error_code ec;
    // A read-only open cannot create a file, so a first start skips the check.
    if (std::filesystem::exists(file_, ec)) {
        OpenResult checked = QuickCheckFile(file_, why);
        if (checked != OpenResult::Ok) return checked;
    }
    db_ = std::make_unique<Db>();
    // Reads the error first, then drops the connection; the reset closes the handle the message
    // comes from.
    auto fail = [&](int code) {
        sqlite3* h = db_->handle;
        why = h ? sqlite3_errmsg(h) : sqlite3_errstr(code);
        int extended = h ? sqlite3_extended_errcode(h) : code;
        values_.clear();
        db_.reset();
        return IsDamage(extended) ? OpenResult::Damaged : OpenResult::Failed;
    };
    int rc = sqlite3_open_v2(file_.string().c_str(), &db_->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3* db = db_->handle;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);

    // The value column has no declared type, so SQLite keeps each value in the kind it was bound
    // with, which Load checks.
    for (const char* sql :
         {"PRAGMA journal_mode=WAL;", "PRAGMA synchronous=FULL;",
          "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
          "value);"}) {
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    return Load(why);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Load(std::string& why) {
    sqlite3* db = db_->handle;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs;", -1, &st, nullptr);
    // A failed prepare skips the loop with st still null, which finalize accepts. Otherwise rc
    // ends as SQLITE_DONE or as the error that stopped the reading.
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(st)) != SQLITE_ROW) break;
        auto text = [&](int col) {
            const unsigned char* t = sqlite3_column_text(st, col);
            // The length comes from SQLite, so text with a zero inside is kept whole.
            return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st, col))
                     : std::string();
        };
        std::string key = text(0), type = text(1);
        // Read before the value is fetched, because a conversion by the column calls would make
        // the reported kind unreliable.
        int kind = sqlite3_column_type(st, 2);
        // A value that does not fit its type reads as missing, never cut down to another value.
        if (type == "int") {
            // The kind matters as well as the range: text in an int row would convert to 0. A
            // stored 3000000000 is skipped for its range.
            sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (kind == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
                v <= std::numeric_limits<int>::max())
                values_[key] = static_cast<int>(v);
        } else if (type == "float") {
            double v = sqlite3_column_double(st, 2);
            if ((kind == SQLITE_FLOAT || kind == SQLITE_INTEGER) && std::isfinite(v) &&
                std::fabs(v) <= std::numeric_limits<float>::max())
                values_[key] = static_cast<float>(v);
        } else if (type == "text" && kind != SQLITE_NULL) {
            // A row skipped for its type or value stays in the table until a save touches its key
            // or clears the table.
            values_[key] = text(2);
        }
    }
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE) return OpenResult::Ok;
    // A load that stopped part way is no load: the store does not start with half a save.
    why = sqlite3_errmsg(db);
    int extended = sqlite3_extended_errcode(db);
    values_.clear();
    db_.reset();
    return IsDamage(extended) ? OpenResult::Damaged : OpenResult::Failed;
}

bool SqlitePreferenceStore::Write() {
    if (!db_ || !db_->handle) return false;
    // With nothing changed, no transaction is started and the save counts as done.
    if (dirty_.empty() && !clearAll_) return true;
    sqlite3* db = db_->handle;
    // Takes the write lock at once, so a competing writer shows up here and not half way through
    // the changes.
    if (!Exec(db, "BEGIN IMMEDIATE;")) return false;
    bool ok = true;
    // Has to run before the inserts below, or it would delete the rows they write.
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
        // Both statements are reused for many keys, and a stepped statement takes new bindings
        // only after a reset.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (v != values_.end()) {
            if (auto* i = std::get_if<int>(&v->second)) {
                sqlite3_bind_text(st, 2, "int", -1, SQLITE_STATIC);
                sqlite3_bind_int64(st, 3, *i);
            } else if (auto* f = std::get_if<float>(&v->second)) {
                sqlite3_bind_text(st, 2, "float", -1, SQLITE_STATIC);
                // Widening a float to double is exact, so Load's narrowing gives back the same
                // float.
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
    // The records are cleared only after the commit; after a failure they remain, and the next
    // Save tries the same changes again.
    if (ok && Exec(db, "COMMIT;")) {
        dirty_.clear();
        clearAll_ = false;
        return true;
    }
    // A failed COMMIT (a full disk) has already rolled the transaction back; a second rollback would only
    // add an error line.
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK;");
    Log::Error("preference store: save failed");
    return false;
}

}  // namespace engine

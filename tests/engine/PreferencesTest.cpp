/*
 * Checks what SqlitePreferenceStore keeps on disk: values after a reopen, after a killed process,
 * with a damaged file, with rows of the wrong type, and when the disk has no room. A test
 * typically fills a store in an inner scope, lets it close, and opens the same path again, so that
 * it reads the file and not memory. Setters change memory only, and Save is what reaches the file.
 * Whatever would harm the test process itself, such as SIGKILL or a file size limit, happens in a
 * child.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

// Gives each test its own folder, since gtest builds a new fixture object per test, and removes it
// afterwards.
class SqlitePrefsTest : public ::testing::Test {
protected:
    std::filesystem::path dir = vren::test::MakeTempDir("vren-prefs");
    // Declared after dir because its initialiser uses it.
    std::filesystem::path file = dir / "prefs.sqlite";
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(SqlitePrefsTest, ValuesSurviveReopenWithTheirTypes) {
    {
        auto s = SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(s);
        s->SetInt("Coin", 10);
        s->SetFloat("Volume", 0.5f);
        // Quotes and SQL text must come back unchanged; pasted straight into a statement they
        // would end the string early.
        s->SetString("Name", "a'b\"c; DROP TABLE prefs;--");
        s->SetFlag("Tutorial", true);
        s->SetInt("Gone", 1);
        ASSERT_TRUE(s->Save());
        // Gone is already in the file, so the next Save has to remove its row and not merely skip
        // writing it.
        s->DeleteKey("Gone");
        s->SetInt("Unsaved", 3);  // never saved: lost on reopen
        s->DeleteKey("Unsaved");
        s->SetInt("Coin", 11);
        ASSERT_TRUE(s->Save());
        s->SetInt("Coin", 99);  // not saved
    }
    auto s = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetInt("Coin"), 11);
    EXPECT_FLOAT_EQ(s->GetFloat("Volume"), 0.5f);
    EXPECT_EQ(s->GetString("Name"), "a'b\"c; DROP TABLE prefs;--");
    EXPECT_TRUE(s->GetFlag("Tutorial"));
    EXPECT_FALSE(s->HasKey("Gone"));
    // No conversion happens in either direction: a key of another type reads as if it were
    // missing.
    EXPECT_EQ(s->GetInt("Name", -1), -1) << "a text read as int gives the default";
    EXPECT_EQ(s->GetString("Coin", "d"), "d");
}

TEST_F(SqlitePrefsTest, DeleteAllClearsTheFileOnSave) {
    {
        auto s = SqlitePreferenceStore::Open(file);
        s->SetInt("a", 1);
        s->Save();
        // The next Save must both clear the old rows and write the key set after the clearing, in
        // that order.
        s->DeleteAll();
        s->SetInt("b", 2);
        s->Save();
    }
    auto s = SqlitePreferenceStore::Open(file);
    EXPECT_FALSE(s->HasKey("a"));
    EXPECT_EQ(s->GetInt("b"), 2);
}

// A child saves and reports through a pipe; the parent kills it only after that byte arrives, so
// the kill surely follows the return of Save. The child gets no chance to close its store, so the
// values must already be recoverable from disk.
TEST_F(SqlitePrefsTest, ASaveSurvivesSigkillRightAfterIt) {
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipefd[0]);
        auto s = SqlitePreferenceStore::Open(file);
        for (int i = 0; i < 200; ++i) s->SetInt("k" + std::to_string(i), i);
        s->SetString("LastLoginDateTime", "2026-12-26 08:00:00");
        bool ok = s && s->Save();
        char c = ok ? 'y' : 'n';
        (void)!write(pipefd[1], &c, 1);
        s->SetInt("k0", -1);  // in memory only when the kill comes
        // Keeps the child from returning into the test runner; it waits here for the kill.
        for (;;) pause();
    }
    // With the parent's write end closed, a child that dies early makes the read return 0 instead
    // of blocking for ever.
    close(pipefd[1]);
    char c = 0;
    ASSERT_EQ(read(pipefd[0], &c, 1), 1);
    kill(pid, SIGKILL);
    int status = 0;
    // Waits until the child is gone, so it no longer holds the database when the file is opened
    // again.
    waitpid(pid, &status, 0);
    close(pipefd[0]);
    ASSERT_EQ(c, 'y');
    auto s = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(s);
    // The default of -7 tells a missing key apart from the saved 0, and from the -1 that was never
    // saved.
    EXPECT_EQ(s->GetInt("k0", -7), 0);
    EXPECT_EQ(s->GetInt("k199"), 199);
    EXPECT_EQ(s->GetString("LastLoginDateTime"), "2026-12-26 08:00:00");
}

TEST_F(SqlitePrefsTest, UnopenableFileGivesNothing) {
    // A folder at the save's path cannot be opened as a database, so Open returns null.
    std::filesystem::create_directories(dir / "isadir.sqlite");
    EXPECT_EQ(SqlitePreferenceStore::Open(dir / "isadir.sqlite"), nullptr);
}

// Files in the folder whose name starts with the save's "prefs.sqlite.damaged-".
std::vector<std::string> DamagedCopies(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().starts_with("prefs.sqlite.damaged-"))
            out.push_back(e.path().filename());
    // Directory order is unspecified. Sorted, the main copy comes first, because its name is a
    // prefix of those ending in "-shm" and "-wal".
    std::sort(out.begin(), out.end());
    return out;
}

// Returns the raw content; a file that cannot be opened gives an empty string.
std::string Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Overwrite(const std::filesystem::path& p, std::size_t offset, const std::string& bytes) {
    // Opening for both reading and writing keeps the existing content; output mode alone would
    // empty the file.
    std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(offset));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(SqlitePrefsTest, ADamagedSaveIsMovedAsideAndTheGameStartsAfresh) {
    // One way to spoil a closed save. The damage function receives its path, and withJournal adds
    // companion files beside it.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        bool withJournal;
    } cases[] = {
        {"not a database", [](auto& f) { std::ofstream(f, std::ios::binary) << std::string(8192, 'x'); },
         false},
        {"a damaged data page", [](auto& f) { Overwrite(f, 4096 * 3, std::string(4096, '\xAB')); }, false},
        {"a damaged header", [](auto& f) { Overwrite(f, 16, std::string(8, '\xFF')); }, false},
        {"damage with its journal", [](auto& f) { Overwrite(f, 4096 * 3, std::string(4096, '\x5A')); }, true},
    };
    for (const Case& c : cases) {
        // Starts each case from an empty folder, so copies kept by an earlier case are not
        // counted.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        {
            auto s = SqlitePreferenceStore::Open(file);
            ASSERT_TRUE(s);
            // 400 values of 100 characters take at least 40000 bytes, so the overwritten range
            // from 12288 to 16384 falls inside the file.
            for (int i = 0; i < 400; ++i)
                s->SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
            ASSERT_TRUE(s->Save());
        }
        c.damage(file);
        if (c.withJournal) {
            std::ofstream(dir / "prefs.sqlite-wal", std::ios::binary) << "torn journal";
            std::ofstream(dir / "prefs.sqlite-shm", std::ios::binary) << "shared memory";
        }
        // Read after the damage, since the kept copy must match the spoiled file byte for byte.
        std::string damagedBytes = Bytes(file);
        std::vector<std::string> logged;
        Log::SetCallback([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
        auto s = SqlitePreferenceStore::Open(file);
        // The callback refers to the local list, so it is removed before that list goes out of
        // scope.
        Log::SetCallback(nullptr);
        ASSERT_TRUE(s) << c.name << ": a damaged save is no reason to refuse to play";
        EXPECT_FALSE(s->HasKey("key0")) << c.name << ": a first start, not half a save";
        auto copies = DamagedCopies(dir);
        // The companions go with it whenever SQLite made them, even while only checking the file.
        ASSERT_TRUE(copies.size() == 3u || (!c.withJournal && copies.size() == 1u)) << c.name;
        for (auto& copy : copies) EXPECT_TRUE(copy.starts_with(copies[0])) << copy;
        // A new journal of the fresh store may exist here, but the planted one must not be left
        // beside the new database.
        EXPECT_FALSE(std::filesystem::exists(dir / "prefs.sqlite-wal") &&
                     Bytes(dir / "prefs.sqlite-wal").find("torn") != std::string::npos);
        EXPECT_EQ(Bytes(dir / copies[0]), damagedBytes) << c.name << ": kept as it was";
        EXPECT_EQ(s->DamagedCopy().filename(), copies[0]);
        if (c.withJournal) {
            EXPECT_EQ(copies[1], copies[0] + "-shm");
            EXPECT_EQ(copies[2], copies[0] + "-wal");
            EXPECT_EQ(Bytes(dir / copies[2]), "torn journal");
        }
        bool named = false;
        for (auto& line : logged) named = named || line.find(copies[0]) != std::string::npos;
        EXPECT_TRUE(named) << c.name << ": the message names the kept copy";

        s->SetInt("Coin", 5);
        EXPECT_TRUE(s->Save()) << c.name << ": the fresh save works";
        // Closes the store first, so the next Open reads the new file. That Open moved nothing
        // aside and therefore reports no damaged copy.
        s.reset();
        auto again = SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->GetInt("Coin"), 5);
        EXPECT_TRUE(again->DamagedCopy().empty());
    }
}

TEST_F(SqlitePrefsTest, AValueThatDoesNotFitItsTypeReadsAsMissing) {
    { ASSERT_TRUE(SqlitePreferenceStore::Open(file)); }
    // Written by the sqlite3 shell, as another program (or a damaged disk) could have.
    std::ofstream(dir / "rows.sql")
        << "INSERT INTO prefs VALUES('wide', 'int', 4294967297), ('low', 'int', "
           "-4294967297), ('texty', 'int', 'abc'), ('real', 'int', 2.5), ('fine', "
           "'int', -7), ('far', 'float', 1e39), ('near', 'float', 0.25), "
           "('nothing', 'text', NULL);\n";
    std::string cmd = "sqlite3 '" + file.string() + "' < '" + (dir / "rows.sql").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "the sqlite3 shell (scripts/setup installs it)";
    auto s = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(s);
    // 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits; 1e39 is above the largest
    // float, about 3.4e38; 2.5 is not a whole number. Each must read as missing, not as a changed
    // value.
    for (const char* key : {"wide", "low", "texty", "real", "far", "nothing"})
        EXPECT_FALSE(s->HasKey(key)) << key;
    EXPECT_EQ(s->GetInt("wide", -1), -1);
    EXPECT_EQ(s->GetInt("fine"), -7);
    EXPECT_FLOAT_EQ(s->GetFloat("near"), 0.25f);
    EXPECT_TRUE(DamagedCopies(dir).empty()) << "values that do not fit are no damage";
}

// Makes writes past the given size fail in this process. The signal is ignored because it would
// otherwise end the process. The hard limit drops too, which an ordinary process cannot raise
// again, so this is called only in children.
void CapFileSize(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit cap{};
    cap.rlim_cur = cap.rlim_max = bytes;
    setrlimit(RLIMIT_FSIZE, &cap);
}

// Exits 0 when a save that cannot be written fails without a line about rolling back.
[[noreturn]] void SaveOnAFullDisk(const std::filesystem::path& file) {
    std::vector<std::string> logged;
    Log::SetCallback([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    auto s = SqlitePreferenceStore::Open(file);
    // Each failure has its own exit code: 3 for a store that did not open, 4 for a logged
    // rollback, 5 for a save that claimed success.
    if (!s) std::_Exit(3);
    // Set after Open, so that only the save is hit: a value of 256 KiB cannot fit in a file
    // limited to 64 KiB.
    CapFileSize(64 * 1024);
    s->SetString("Big", std::string(256 * 1024, 'z'));
    bool saved = s->Save();
    for (auto& line : logged)
        if (line.find("rollback") != std::string::npos) std::_Exit(4);
    std::_Exit(saved ? 5 : 0);
}

// Exits 0 when a save that cannot be opened for writing is refused.
[[noreturn]] void OpenOnAFullDisk(const std::filesystem::path& file) {
    // Set before Open: with a limit of 0 no write to a regular file succeeds, while reading still
    // works.
    CapFileSize(0);
    auto s = SqlitePreferenceStore::Open(file);
    std::_Exit(s ? 1 : 0);
}

TEST_F(SqlitePrefsTest, AFullDiskRefusesTheSaveWithoutTouchingItOrALineAboutRollingBack) {
    {
        auto s = SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(s);
        s->SetInt("Coin", 10);
        ASSERT_TRUE(s->Save());
    }
    std::string before = Bytes(file);
    // A file size cap in a child stands in for the full disk: writes past it fail as they would there.
    EXPECT_EXIT(SaveOnAFullDisk(file), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(OpenOnAFullDisk(file), ::testing::ExitedWithCode(0), "");
    auto s = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetInt("Coin"), 10);
    EXPECT_FALSE(s->HasKey("Big"));
    EXPECT_TRUE(DamagedCopies(dir).empty()) << "a full disk is no damage";
    // Closes the store before comparing, so anything written on closing would show as a difference
    // too.
    s.reset();
    EXPECT_EQ(Bytes(file), before);
}

}  // namespace

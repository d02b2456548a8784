#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "engine/Preferences.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

class SqlitePrefsTest : public ::testing::Test {
protected:
    std::filesystem::path dir = vren::test::MakeTempDir("vren-prefs");
    std::filesystem::path file = dir / "prefs.sqlite";
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(SqlitePrefsTest, ValuesSurviveReopenWithTheirTypes) {
    {
        auto s = SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(s);
        s->SetInt("Coin", 10);
        s->SetFloat("Volume", 0.5f);
        s->SetString("Name", "a'b\"c; DROP TABLE prefs;--");
        s->SetFlag("Tutorial", true);
        s->SetInt("Gone", 1);
        ASSERT_TRUE(s->Save());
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
    EXPECT_EQ(s->GetInt("Name", -1), -1) << "a text read as int gives the default";
    EXPECT_EQ(s->GetString("Coin", "d"), "d");
}

TEST_F(SqlitePrefsTest, DeleteAllClearsTheFileOnSave) {
    {
        auto s = SqlitePreferenceStore::Open(file);
        s->SetInt("a", 1);
        s->Save();
        s->DeleteAll();
        s->SetInt("b", 2);
        s->Save();
    }
    auto s = SqlitePreferenceStore::Open(file);
    EXPECT_FALSE(s->HasKey("a"));
    EXPECT_EQ(s->GetInt("b"), 2);
}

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
        for (;;) pause();
    }
    close(pipefd[1]);
    char c = 0;
    ASSERT_EQ(read(pipefd[0], &c, 1), 1);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(pipefd[0]);
    ASSERT_EQ(c, 'y');
    auto s = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetInt("k0", -7), 0);
    EXPECT_EQ(s->GetInt("k199"), 199);
    EXPECT_EQ(s->GetString("LastLoginDateTime"), "2026-12-26 08:00:00");
}

TEST_F(SqlitePrefsTest, UnopenableFileGivesNothing) {
    std::filesystem::create_directories(dir / "isadir.sqlite");
    EXPECT_EQ(SqlitePreferenceStore::Open(dir / "isadir.sqlite"), nullptr);
}

}  // namespace

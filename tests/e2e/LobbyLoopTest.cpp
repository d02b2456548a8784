#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/PlayerDataManager.h"
#include "engine/Preferences.h"
#include "engine/TextResources.h"
#include "engine/render/ImageCodec.h"
#include "puzzle/SpecManager.h"
#include "tests/support/HeadlessWorld.h"

namespace fs = std::filesystem;

namespace {

const fs::path kVren = fs::path(VREN_BINARY_DIR) / "app" / "vren";

int RunVren(const std::string& args, const fs::path& dir, std::string& out) {
    fs::path log = dir / "vren.log";
    std::string cmd = "'" + kVren.string() + "' --headless " + args + " > '" + log.string() + "' 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    out = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int Stored(const fs::path& save, const char* key) {
    auto prefs = engine::SqlitePreferenceStore::Open(save / "prefs.sqlite");
    return prefs ? prefs->GetInt(key, -1) : -1;
}

bool Greenish(engine::Color c) {
    return c.g > c.r + 0.15f && c.g > c.b + 0.15f;
}

// A new player boots into the lobby, skips the introduction, presses Play and the level start's Play, is
// guided through level 1, takes the clear and is back in the lobby with the level advanced and the stars paid; a second start of
// the game keeps all of it.
TEST(LobbyLoopEndToEnd, FromTheLobbyThroughLevelOneAndBackSurvivesARestart) {
    ASSERT_TRUE(fs::exists(kVren)) << "build the app first: " << kVren;
    engine::FileTextResources data(VREN_TEST_DATA_DIR);
    SpecManager::LoadTables(&data);
    const LevelSpec* row = SpecManager::GetLevelSpec(1);
    ASSERT_NE(row, nullptr);

    fs::path dir = vren::test::MakeTempDir("vren-e2e-lobby");
    fs::path save = dir / "save";
    fs::create_directories(save);
    fs::path script = dir / "play.txt";
    // The first episode's introduction opens over the lobby; the new player skips it.
    std::ofstream(script) << "wait 6\n"
                             "tap 620 75\n"
                             "wait 1.5\n"
                             "screenshot "
                          << (dir / "lobby.png").string()
                          << "\n"
                             "tap 360 870\n"
                             "wait 1.2\n"
                             "screenshot "
                          << (dir / "start.png").string()
                          << "\n"
                             "tap 360 810\n"
                             "wait 5\n"
                             "drag 411 532 515 532 0.5\n"
                             "wait 0.3\n"
                             "tap 515 532\n"
                             "tap 515 532\n"
                             "wait 2.5\n"
                             "tap 360 790\n"
                             "wait 6\n"
                             "screenshot "
                          << (dir / "back.png").string() << "\n";
    std::string out;
    ASSERT_EQ(RunVren("--seed 3 --script '" + script.string() + "' --save '" + save.string() + "'", dir, out),
              0)
        << out;
    EXPECT_NE(out.find("scene=Lobby"), std::string::npos) << out;

    auto lobby = engine::LoadImageFile(dir / "lobby.png");
    auto start = engine::LoadImageFile(dir / "start.png");
    auto back = engine::LoadImageFile(dir / "back.png");
    ASSERT_TRUE(lobby && start && back);
    // The lobby's play button; then the level start over it with its own play button; the lobby again.
    EXPECT_TRUE(Greenish(lobby->ColorAt(250, 870)));
    EXPECT_FALSE(Greenish(start->ColorAt(250, 870)));
    EXPECT_TRUE(Greenish(start->ColorAt(240, 810)));
    EXPECT_TRUE(Greenish(back->ColorAt(250, 870)));

    EXPECT_EQ(Stored(save, PlayerDataManager::KEY_LEVEL), 2);
    int softCoins = Stored(save, PlayerDataManager::KEY_SOFT_COIN);
    EXPECT_EQ(softCoins, 1 + row->star) << "the starting soft coin and the level's stars";
    EXPECT_EQ(Stored(save, PlayerDataManager::KEY_HEART), PlayerDataManager::MaxHeartCount);

    ASSERT_EQ(RunVren("--frames 300 --save '" + save.string() + "'", dir, out), 0) << out;
    EXPECT_NE(out.find("scene=Lobby"), std::string::npos) << out;
    EXPECT_EQ(Stored(save, PlayerDataManager::KEY_LEVEL), 2);
    EXPECT_EQ(Stored(save, PlayerDataManager::KEY_SOFT_COIN), softCoins);
    fs::remove_all(dir);
}

}  // namespace

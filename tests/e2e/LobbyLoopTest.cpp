#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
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
bool Bluish(engine::Color c) {
    return c.b > c.r + 0.15f && c.b > c.g + 0.05f;
}
bool Orange(engine::Color c) {
    return c.r > 0.8f && c.g > 0.4f && c.g < 0.7f && c.b < 0.4f;
}
bool Dark(engine::Color c) {
    return c.r < 0.15f && c.g < 0.15f && c.b < 0.15f;
}
// Pixels of the star's yellow inside a box: the flying soft coin, away from the bar and the side icons.
int StarPixels(const engine::Texture& image, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            engine::Color c = image.ColorAt(x, y);
            if (c.r > 0.9f && c.g > 0.7f && c.b < 0.35f) ++n;
        }
    return n;
}

// The whole loop as a new player plays it, with the mouse: boot into the lobby (the first visit's opening
// dialog skipped), Play, the level start's Play, level 1 with its guide, the clear; back in the lobby the
// soft coin flies to the bar; the task button, the first task paid, the second style chosen, the object's
// story read; the task page that comes back shows the task done and is closed. A second start of the game
// keeps the level, the spent soft coins and the object with its style.
TEST(LobbyLoopEndToEnd, FromAFreshSaveThroughALevelAndADecorationAndARestart) {
    ASSERT_TRUE(fs::exists(kVren)) << "build the app first: " << kVren;
    engine::FileTextResources data(VREN_TEST_DATA_DIR);
    SpecManager::LoadTables(&data);
    const LevelSpec* row = SpecManager::GetLevelSpec(1);
    ASSERT_NE(row, nullptr);

    fs::path dir = vren::test::MakeTempDir("vren-e2e-lobby");
    fs::path save = dir / "save";
    fs::create_directories(save);
    auto shot = [&](const char* name) { return "screenshot " + (dir / name).string() + "\n"; };
    fs::path script = dir / "play.txt";
    std::ofstream(script) << "wait 6\n"
                             "tap 620 75\n"  // the opening dialog's skip
                             "wait 2\n"
                          << shot("lobby.png")
                          << "tap 360 1047\n"  // Play
                             "wait 1.2\n"
                          << shot("start.png")
                          << "tap 360 810\n"  // the level start's Play
                             "wait 5\n"
                             "drag 411 532 515 532 0.5\n"
                             "wait 0.3\n"
                             "tap 515 532\n"
                             "tap 515 532\n"
                             "wait 2.5\n"
                             "tap 360 790\n"  // the clear's OK
                             "wait 3.5\n"
                          << shot("fly.png") << "wait 3\n"
                          << shot("back.png")
                          << "tap 632 1047\n"  // Tasks
                             "wait 1.5\n"
                          << shot("task.png")
                          << "tap 550 561\n"  // the first task's price
                             "wait 5\n"
                          << shot("chooser.png")
                          << "tap 358 1040\n"  // the second style
                             "wait 0.8\n"
                             "tap 360 1166\n"  // OK
                             "wait 3\n"
                          << shot("dialog.png")
                          << "tap 360 1000\n"
                             "wait 1.5\n"
                             "tap 360 1000\n"
                             "wait 1.5\n"
                             "tap 360 1000\n"
                             "wait 5\n"
                          << shot("again.png")
                          << "tap 650 270\n"  // the task page's close
                             "wait 3\n"
                          << shot("end.png");
    std::string out;
    ASSERT_EQ(RunVren("--seed 3 --script '" + script.string() + "' --save '" + save.string() + "'", dir, out),
              0)
        << out;
    EXPECT_NE(out.find("scene=Lobby"), std::string::npos) << out;

    std::map<std::string, std::shared_ptr<engine::Texture>> shots;
    for (const char* name : {"lobby.png", "start.png", "fly.png", "back.png", "task.png", "chooser.png",
                             "dialog.png", "again.png", "end.png"}) {
        shots[name] = engine::LoadImageFile(dir / name);
        ASSERT_TRUE(shots[name]) << name;
    }
    // The lobby's play button; the level start over it with its own.
    EXPECT_TRUE(Greenish(shots["lobby.png"]->ColorAt(250, 1047)));
    EXPECT_TRUE(Greenish(shots["start.png"]->ColorAt(240, 810)));
    // A star on its way from the play button to the bar, gone once it has landed.
    EXPECT_GT(StarPixels(*shots["fly.png"], 200, 150, 520, 1130), 40);
    EXPECT_EQ(StarPixels(*shots["back.png"], 200, 150, 520, 1130), 0);
    EXPECT_TRUE(Greenish(shots["back.png"]->ColorAt(250, 1047)));
    // The task page's title, the chooser over the room, the dialog's dark bars, the page again.
    EXPECT_TRUE(Orange(shots["task.png"]->ColorAt(360, 287)));
    EXPECT_FALSE(Greenish(shots["chooser.png"]->ColorAt(250, 1047))) << "the buttons slid away";
    EXPECT_TRUE(Dark(shots["dialog.png"]->ColorAt(100, 40)));
    EXPECT_TRUE(Orange(shots["again.png"]->ColorAt(360, 287)));
    // Back in the lobby with the rug in its second, blue style.
    EXPECT_TRUE(Greenish(shots["end.png"]->ColorAt(250, 1047)));
    EXPECT_TRUE(Bluish(shots["end.png"]->ColorAt(300, 905)));

    // The first task of episode 1 is object 2, the rug, for one soft coin.
    const int paid = 1;
    EXPECT_EQ(Stored(save, PlayerDataManager::KEY_LEVEL), 2);
    EXPECT_EQ(Stored(save, PlayerDataManager::KEY_SOFT_COIN), 1 + row->star - paid)
        << "the starting soft coin and the level's stars, less the task's price";
    EXPECT_EQ(Stored(save, "001-2"), 2) << "built in the chosen style";
    EXPECT_EQ(Stored(save, "001-TaskProgress"), -1) << "the task was accepted";
    EXPECT_EQ(Stored(save, PlayerDataManager::KEY_HEART), PlayerDataManager::MaxHeartCount);

    // The game started again: the same save, the same room.
    ASSERT_EQ(RunVren("--frames 300 --screenshot '" + (dir / "restart.png").string() + "' --save '" +
                          save.string() + "'",
                      dir, out),
              0)
        << out;
    EXPECT_NE(out.find("scene=Lobby"), std::string::npos) << out;
    auto restart = engine::LoadImageFile(dir / "restart.png");
    ASSERT_TRUE(restart);
    EXPECT_TRUE(Bluish(restart->ColorAt(300, 905))) << "the rug is still there, still blue";
    EXPECT_EQ(Stored(save, PlayerDataManager::KEY_LEVEL), 2);
    EXPECT_EQ(Stored(save, PlayerDataManager::KEY_SOFT_COIN), 1 + row->star - paid);
    EXPECT_EQ(Stored(save, "001-2"), 2);
    fs::remove_all(dir);
}

}  // namespace

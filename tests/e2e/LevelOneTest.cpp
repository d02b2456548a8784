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

// Runs the game headless with the given arguments; the exit status, the output in `out`.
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

// A new player enters level 1, is guided through the merge and the delivery by taps and a drag, sees
// the clear popup, presses it and leaves with the level advanced and the stars paid.
TEST(LevelOneEndToEnd, GuidedMergeAndDeliveryClearTheLevelAndPayItsStars) {
    ASSERT_TRUE(fs::exists(kVren)) << "build the app first: " << kVren;
    engine::FileTextResources data(VREN_TEST_DATA_DIR);
    SpecManager::LoadTables(&data);
    const LevelSpec* row = SpecManager::GetLevelSpec(1);
    ASSERT_NE(row, nullptr);
    std::string out;

    // What a new player owns before any level.
    fs::path fresh = vren::test::MakeTempDir("vren-e2e-fresh");
    ASSERT_EQ(RunVren("--frames 100 --save '" + fresh.string() + "'", fresh, out), 0) << out;
    int softCoins = Stored(fresh, PlayerDataManager::KEY_SOFT_COIN);
    int hearts = Stored(fresh, PlayerDataManager::KEY_HEART);
    ASSERT_GE(softCoins, 0);

    // Level 1 (4 x 6): slots 14 and 20 hold two equal pieces side by side in the third row; the merge
    // gives the level-2 piece the one goal asks for, a double tap delivers it.
    fs::path dir = vren::test::MakeTempDir("vren-e2e-level1");
    fs::path script = dir / "play.txt";
    std::ofstream(script) << "# wait for the curtain to open\n"
                             "wait 4.5\n"
                             "drag 411 532 515 532 0.5\n"
                             "wait 0.3\n"
                             "screenshot "
                          << (dir / "merged.png").string()
                          << "\n"
                             "tap 515 532\n"
                             "tap 515 532\n"
                             "wait 2.5\n"
                             "screenshot "
                          << (dir / "clear.png").string()
                          << "\n"
                             "tap 360 790\n"
                             "wait 3\n";
    ASSERT_EQ(RunVren("--level 1 --seed 3 --script '" + script.string() + "' --save '" + dir.string() + "'",
                      dir, out),
              0)
        << out;

    auto merged = engine::LoadImageFile(dir / "merged.png");
    auto clear = engine::LoadImageFile(dir / "clear.png");
    ASSERT_TRUE(merged && clear);
    // The skin draws gradients, so colours are told by kind: a green button, a light cream panel.
    auto green = [](engine::Color c) { return c.g > c.r + 0.15f && c.g > c.b + 0.15f; };
    auto cream = [](engine::Color c) { return c.r > 0.85f && c.g > 0.8f && c.b > 0.65f && c.r >= c.b; };
    // No popup yet after the merge; then the clear popup with its button (sampled beside its label).
    EXPECT_FALSE(green(merged->ColorAt(240, 830)));
    EXPECT_TRUE(green(clear->ColorAt(240, 830)));
    EXPECT_TRUE(cream(clear->ColorAt(100, 480)));

    EXPECT_EQ(Stored(dir, PlayerDataManager::KEY_LEVEL), 2);
    EXPECT_EQ(Stored(dir, PlayerDataManager::KEY_SOFT_COIN), softCoins + row->star);
    EXPECT_EQ(Stored(dir, PlayerDataManager::KEY_HEART), hearts);  // a cleared level costs no heart
    EXPECT_NE(out.find("requested=Lobby"), std::string::npos) << out;

    std::ifstream events(dir / "analytics.jsonl");
    std::stringstream text;
    text << events.rdbuf();
    EXPECT_NE(text.str().find("\"event\":\"GAME_CLEAR\",\"logger\":\"second\",\"params\":{\"Level\":\"1\""),
              std::string::npos);
    EXPECT_EQ(text.str().find("GAME_FAIL"), std::string::npos);

    fs::remove_all(fresh);
    fs::remove_all(dir);
}

}  // namespace

/*
 * Checks how the text of a season calendar becomes the period of the Halloween event, first on the
 * parser alone and then through a whole booted Lobby. The parser tests hand JSON straight to
 * ReadCalendar and compare the dates that come out. The Lobby test writes the table into a
 * temporary content folder, boots a headless world on that folder with the clock at 29 December,
 * and looks for the dressing, the ribbon and the coin counter. The season is worked out from the
 * clock and the table together, so both have to be in place before the boot scene loads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "core/BootScene.h"
#include "core/SceneControlManager.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/TextResources.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "liveops/SeasonEventData.h"
#include "lobby/LobbyScene.h"
#include "lobby/SceneLobby.h"
#include "puzzle/GameScene.h"
#include "tests/lobby/LobbyTestWorld.h"
#include "tests/support/HeadlessWorld.h"
#include "ui/UIManager.h"

namespace vren::test {
namespace {

namespace fs = std::filesystem;

// Rows that expect 10/19 to 11/1 are those where the table's entry is missing or refused, so the
// built-in period stands. The other rows expect the dates of the table itself.
TEST(SeasonCalendar, ATableEntryReplacesTheBuiltInOneOnlyWithASoundPeriod) {
    struct Case {
        const char* name;
        // Null means there is no table at all, which is a different input from a text that fails
        // to parse.
        std::optional<std::string> text;
        int startMonth, startDay, endMonth, endDay;
    };
    // Fields an entry leaves out keep their built-in value before the period is judged: with only
    // endMonth 11 and endDay 10 given, the result is 10/19 to 11/10. A refusal drops the whole
    // entry, not just the bad field. In the last row charName1 is a number, and the sound December
    // dates go with it. An end on 31 October is refused while 30 December is accepted, and a
    // period of a single day counts as sound.
    const Case cases[] = {
        {"no table", std::nullopt, 10, 19, 11, 1},
        {"not JSON", std::string("{oops"), 10, 19, 11, 1},
        {"an array", std::string("[]"), 10, 19, 11, 1},
        {"no Halloween entry", std::string(R"({"Christmas":{"startMonth":12}})"), 10, 19, 11, 1},
        {"December", std::string(R"({"Halloween":{"startMonth":12,"startDay":1,"endMonth":12,"endDay":30}})"),
         12, 1, 12, 30},
        {"one day", std::string(R"({"Halloween":{"startMonth":3,"startDay":5,"endMonth":3,"endDay":5}})"), 3,
         5, 3, 5},
        {"only the end moved", std::string(R"({"Halloween":{"endMonth":11,"endDay":10}})"), 10, 19, 11, 10},
        {"crosses the year",
         std::string(R"({"Halloween":{"startMonth":12,"startDay":20,"endMonth":1,"endDay":5}})"), 10, 19, 11,
         1},
        {"ends after it starts",
         std::string(R"({"Halloween":{"startMonth":5,"startDay":9,"endMonth":5,"endDay":8}})"), 10, 19, 11,
         1},
        {"last day of a month",
         std::string(R"({"Halloween":{"startMonth":10,"startDay":1,"endMonth":10,"endDay":31}})"), 10, 19, 11,
         1},
        {"month 13", std::string(R"({"Halloween":{"startMonth":13,"startDay":1,"endMonth":13,"endDay":2}})"),
         10, 19, 11, 1},
        {"day 0", std::string(R"({"Halloween":{"startMonth":4,"startDay":0,"endMonth":4,"endDay":2}})"), 10,
         19, 11, 1},
        {"29 February",
         std::string(R"({"Halloween":{"startMonth":2,"startDay":29,"endMonth":3,"endDay":2}})"), 10, 19, 11,
         1},
        {"an entry that is not an object", std::string(R"({"Halloween":12})"), 10, 19, 11, 1},
        {"a number given as a text",
         std::string(R"({"Halloween":{"startMonth":"12","startDay":1,"endMonth":12,"endDay":30}})"), 10, 19,
         11, 1},
        {"a key of the wrong kind",
         std::string(
             R"({"Halloween":{"startMonth":12,"startDay":1,"endMonth":12,"endDay":30,"charName1":5}})"),
         10, 19, 11, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto calendar = SeasonEventData::ReadCalendar(c.text);
        // The result holds the Halloween entry alone in all rows, even when the table names
        // nothing but Christmas. The size is asserted first because the lookup below needs that
        // entry.
        ASSERT_EQ(calendar.size(), 1u);
        const SeasonEventInfoData& e = calendar.at(SeasonEventType::Halloween);
        EXPECT_EQ(e.startMonth, c.startMonth);
        EXPECT_EQ(e.startDay, c.startDay);
        EXPECT_EQ(e.endMonth, c.endMonth);
        EXPECT_EQ(e.endDay, c.endDay);
        // None of the rows gives usable names, so these two stay built-in even where the dates
        // come from the table.
        EXPECT_EQ(e.eventNameLocalizingKey, "SEASONAL_EVENT_HALLOWEEN_NAME");
        EXPECT_EQ(e.charName2, "MainChar_2_Halloween");
    }
}

TEST(SeasonCalendar, TheShippedTableIsTheBuiltInCalendar) {
    std::optional<std::string> text =
        engine::ReadWholeFile(fs::path(VREN_TEST_DATA_DIR) / "SeasonEventCalendar.json");
    // This has to stop the test. ReadCalendar answers a missing text with the built-in calendar,
    // so an unread file would compare equal to it below and pass.
    ASSERT_TRUE(text);
    // Plain auto copies the entry out, because the calendar it came from is a temporary that is
    // gone after this statement.
    auto shipped = SeasonEventData::ReadCalendar(text).at(SeasonEventType::Halloween);
    SeasonEventInfoData builtIn = SeasonEventData::BuiltInHalloween();
    EXPECT_EQ(shipped.startMonth, builtIn.startMonth);
    EXPECT_EQ(shipped.startDay, builtIn.startDay);
    EXPECT_EQ(shipped.endMonth, builtIn.endMonth);
    EXPECT_EQ(shipped.endDay, builtIn.endDay);
    EXPECT_EQ(shipped.titleSceneName, builtIn.titleSceneName);
    EXPECT_EQ(shipped.charName1, builtIn.charName1);
    EXPECT_EQ(shipped.symbolNameLocalizingKey, builtIn.symbolNameLocalizingKey);
}

// A content folder like the shipped one whose season calendar is the given text: every other entry of
// data/ is linked in.
fs::path ContentWithCalendar(const std::string& calendar) {
    // The caller owns the folder and removes it when the world that reads it is gone.
    fs::path dir = MakeTempDir("vren-season-data");
    // The calendar is skipped so that its name is free for a separate file and the shipped table
    // stays untouched.
    for (const auto& entry : fs::directory_iterator(VREN_TEST_DATA_DIR))
        if (entry.path().filename() != "SeasonEventCalendar.json")
            fs::create_symlink(entry.path(), dir / entry.path().filename());
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and this function
    // must return a path.
    EXPECT_TRUE(engine::WriteFileAtomic(dir / "SeasonEventCalendar.json", calendar));
    return dir;
}

// The boot and the Lobby on content read from a folder of its own, on 29 December.
struct SeasonLobby {
    // Order matters here: the clock, the content services and the render assets are set first,
    // then the scenes are registered, and the boot scene is loaded last, so that it starts on the
    // given folder and date.
    explicit SeasonLobby(const fs::path& content) {
        engine::World& w = hw.world();
        hw.clock().SetLocal(engine::DateTime(2026, 12, 29, 10, 0, 0, 0, engine::DateTimeKind::Local));
        auto paths = std::make_shared<engine::Paths>(engine::Paths::ForRoots(content, hw.persistent()));
        w.SetService<engine::Paths>(paths);
        w.SetService<engine::ITextResources>(std::make_shared<engine::FileTextResources>(content));
        engine::RenderAssets::Install(w, content);
        // These flags are static and outlive a world, so what an earlier case left in them is put
        // back before the boot.
        SceneLobby::firstLobby = true;
        UIManager::holdOnUpdateSoftCoin = false;
        UIManager::holdOnUpdateCoin = false;
        RegisterBootScene(w, BootRoot::Omit);
        RegisterGameScene(w);
        RegisterLobbyScene(w);
        w.LoadBootScene("Boot");
        hw.Step();
        SceneControlManager::Instance()->LoadScene(SceneType::Lobby, SceneChangeEffect::Curtain);
        hw.Step();
        // Loading is waited out by its flag rather than by a fixed time; the extra 2.5 seconds
        // then let the Lobby run before anything is looked up.
        hw.StepUntil([] { return !SceneControlManager::Instance()->IsLoadingScene; });
        hw.StepSeconds(2.5);
    }
    // Null if the current scene is not the Lobby, as well as when the Lobby has no object of that
    // name. The object belongs to this struct's world, so the pointer must not be kept longer than
    // the struct.
    engine::GameObject* InLobby(const std::string& name) {
        auto* lobby = dynamic_cast<SceneLobby*>(SceneControlManager::Instance()->CurrentScene.Get());
        return lobby ? LobbyTestWorld::Find(lobby->GetGameObject(), name) : nullptr;
    }
    HeadlessWorld hw;
};

// A calendar table in the content folder sets the season: on 29 December the Lobby wears the dressing
// and shows the season-coin counter with it, and without it shows neither.
TEST(SeasonCalendar, AContentFolderWithItsOwnCalendarDressesTheLobby) {
    struct Case {
        const char* name;
        std::string calendar;
        bool inSeason;
    };
    // The second row ends on 28 December, so 29 December is the first day out. The shipped period
    // lies in October and November, which puts the same date out of season too.
    const Case cases[] = {
        {"December", R"({"Halloween":{"startMonth":12,"startDay":1,"endMonth":12,"endDay":30}})", true},
        {"ended yesterday", R"({"Halloween":{"startMonth":12,"startDay":1,"endMonth":12,"endDay":28}})",
         false},
        {"the shipped calendar",
         engine::ReadWholeFile(fs::path(VREN_TEST_DATA_DIR) / "SeasonEventCalendar.json").value_or(""),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path content = ContentWithCalendar(c.calendar);
        {
            // The inner scope destroys the world before the folder it reads from is deleted.
            SeasonLobby s(content);
            EXPECT_EQ(SeasonEventData::IsPlayingSeasonEvent(), c.inSeason);
            EXPECT_EQ(s.InLobby("SeasonDressing") != nullptr, c.inSeason);
            engine::GameObject* ribbon = s.InLobby("SeasonRibbon");
            ASSERT_EQ(ribbon != nullptr, c.inSeason);
            if (ribbon) {
                engine::GameObject* time = LobbyTestWorld::Find(ribbon, "TextSeasonRemainTime");
                ASSERT_NE(time, nullptr);
                // The period ends at midnight after 30 December. From 29 December 10:00 that is 1
                // day 14 hours, and the seconds spent booting bring it just below, so the whole
                // hours shown are 13.
                EXPECT_EQ(time->GetComponent<engine::Text>()->text, "Ends in 1D 13H");
            }
            // The counter exists in and out of season; what differs is whether it is active.
            engine::GameObject* counter = UIManager::Instance()->ObjSeasonEventCoin.Get();
            ASSERT_NE(counter, nullptr);
            EXPECT_EQ(counter->ActiveInHierarchy(), c.inSeason);
            if (c.inSeason) {
                // The picture is left in the build folder to be looked at. The test itself checks
                // no more than that it could be written.
                engine::Texture frame = engine::SceneRenderer::Capture(s.hw.world());
                EXPECT_TRUE(engine::WritePng(frame, fs::path(VREN_BINARY_DIR) / "season-lobby-by-table.png"));
            }
        }
        // Removing the tree deletes the links, not the shipped files they point to.
        fs::remove_all(content);
    }
}

}  // namespace
}  // namespace vren::test

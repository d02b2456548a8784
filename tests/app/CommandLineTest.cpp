/*
 * Runs the built executable through the shell and checks its exit code, its output and the files
 * it leaves. Each test gets its own temporary folder. One test passes arguments that must be
 * refused, the other passes ones that must be accepted, and both take the last level from the
 * shipped tables, so the limit follows the data.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/TextResources.h"
#include "puzzle/SpecManager.h"

// The built executable, run as a player runs it.
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int rc = -1;
    std::string output;
};

Outcome RunVren(const std::string& args) {
    // The arguments reach the shell as they are, so callers quote their paths. Error output is
    // merged in, so a message is found whichever stream it went to.
    std::string cmd = std::string("'") + VREN_APP + "' --headless " + args + " 2>&1";
    Outcome out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 512> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) out.output += buf.data();
    int status = pclose(p);
    // A process ended by a signal reports -1, like one that could not be launched; no normal exit
    // status has that value.
    out.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "vren-cli-XXXXXX").string();
        // mkdtemp overwrites the X characters in place, so it needs a writable buffer ending in a
        // null character.
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        dir = buf.data();
        fs::create_directories(dir / "empty");
        // Stays without files, so it serves both as an empty data folder and as a folder given
        // where a script file is expected.
        fs::create_directories(dir / "scripts");
        ASSERT_TRUE(engine::WriteFileAtomic(dir / "play.txt", "frames 1\n"));
    }
    void TearDown() override {
        // With an error code passed in, a failed cleanup does not throw out of the fixture.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Only names the path and creates nothing, so finding it after a refused run means the program
    // wrote there.
    std::string Save() const { return "--save '" + (dir / "save").string() + "'"; }
    fs::path dir;
};

TEST_F(CommandLine, RefusedArgumentsSayWhyExitTwoAndRunNothing) {
    struct Case {
        std::string args;
        std::string says;
    };
    engine::FileTextResources shipped(VREN_TEST_DATA_DIR);
    SpecManager::LoadTables(&shipped);
    const std::string last = std::to_string(SpecManager::MaxLevel());
    const std::string past = std::to_string(SpecManager::MaxLevel() + 1);
    const std::string d = dir.string();
    // The last entry is a file called just "png": without the dot it does not count as an ending.
    const Case cases[] = {
        {"--level " + past, "past the last level (" + last + ")"},
        {"--level " + past + " --data '" + std::string(VREN_TEST_DATA_DIR) + "'", "past the last level"},
        {"--data '" + d + "/missing'", "does not exist"},
        {"--data '" + d + "/empty'", "is empty"},
        {"--level 3 --data '" + d + "/scripts'", "is empty"},
        {"--script '" + d + "/scripts'", "is a folder"},
        {"--script '" + d + "/none.txt'", "cannot read the script"},
        {"--screenshot '" + d + "/shot.jpg'", "must end in .png"},
        {"--screenshot '" + d + "/png'", "must end in .png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // The save path and frame count come first and suit any run, leaving the case's own
        // arguments as the reason for refusal.
        Outcome o = RunVren(Save() + " --frames 5 " + c.args);
        EXPECT_EQ(o.rc, 2);
        EXPECT_NE(o.output.find(c.says), std::string::npos) << o.output;
        EXPECT_EQ(o.output.find("frames="), std::string::npos) << "the game ran: " << o.output;
        EXPECT_FALSE(fs::exists(dir / "save")) << "the save was touched";
    }
}

TEST_F(CommandLine, TheLastLevelAFileScriptAndAPngNameAreAccepted) {
    engine::FileTextResources shipped(VREN_TEST_DATA_DIR);
    SpecManager::LoadTables(&shipped);
    const std::string d = dir.string();
    // Uses the exact last level, the accepted side of the limit whose next number is refused
    // above.
    Outcome o = RunVren(Save() + " --frames 1 --level " + std::to_string(SpecManager::MaxLevel()) +
                        " --script '" + d + "/play.txt' --screenshot '" + d + "/shot.png'");
    EXPECT_EQ(o.rc, 0) << o.output;
    EXPECT_NE(o.output.find("requested=Game"), std::string::npos) << o.output;
    EXPECT_TRUE(fs::exists(dir / "shot.png"));
}

}  // namespace

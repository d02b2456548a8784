/*
 * Runs the built app through the shell with different --lang values and checks the language it
 * reports on stdout and the warning on stderr. Each run gets an empty save folder, so no earlier
 * choice of language can influence it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "tests/support/HeadlessWorld.h"

namespace fs = std::filesystem;

namespace {

const fs::path kVren = fs::path(VREN_BINARY_DIR) / "app" / "vren";

// Runs a few headless frames with the language; the exit status, stdout and stderr apart.
int RunWithLang(const std::string& lang, std::string& out, std::string& err) {
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("vren-lang-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string cmd = "'" + kVren.string() + "' --headless --frames 3 --save '" + (dir / "save").string() +
                      "' --lang '" + lang + "' > '" + (dir / "out").string() + "' 2> '" +
                      (dir / "err").string() + "'";
    int status = std::system(cmd.c_str());
    auto read = [](const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    out = read(dir / "out");
    err = read(dir / "err");
    fs::remove_all(dir);
    // A run ended by a signal has no exit status and yields -1, which fails the check for 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LanguageOption, AnUnknownCodeWarnsWithTheKnownOnesAndRunsInEnglish) {
    ASSERT_TRUE(fs::exists(kVren)) << "build the app first: " << kVren;
    struct Case {
        const char* lang;
        // The text column in use, which can differ from the code: ko reads kr, and pt-BR falls to
        // pt without a warning.
        const char* column;
        bool warns;
    } cases[] = {
        {"xx", "en", true},     {"zh", "en", true},  {"ko", "kr", false},
        {"pt-BR", "pt", false}, {"en", "en", false},
    };
    for (const Case& c : cases) {
        std::string out, err;
        EXPECT_EQ(RunWithLang(c.lang, out, err), 0) << c.lang << err;
        EXPECT_NE(out.find(std::string(" lang=") + c.column + " "), std::string::npos) << c.lang << out;
        bool warned =
            err.find("warning: no texts for the language '" + std::string(c.lang) + "'") != std::string::npos;
        EXPECT_EQ(warned, c.warns) << c.lang << err;
        if (c.warns) EXPECT_NE(err.find("known codes: en, ko, ja,"), std::string::npos) << err;
    }
}

}  // namespace

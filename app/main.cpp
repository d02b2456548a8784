/*
 * Turns the command line into one run of the game. Arguments, paths and the script are checked
 * first, then the window, services and scenes are set up, and the same host steps the frames for
 * the level entry, the frame count, the script and the open window, in that order. The run ends
 * with the optional screenshot, the quit message, the save and a one-line summary. Refused input
 * exits with 2, and a failure while starting, playing or saving with 1.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/GameSetup.h"
#include "app/Host.h"
#include "core/Language.h"
#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Screen.h"
#include "engine/TextResources.h"
#include "engine/World.h"
#include "engine/script/Script.h"
#include "engine/window/DesktopWindow.h"
#include "puzzle/SpecManager.h"

namespace {

const char* kUsage =
    "usage: vren [--headless] [--frames N] [--script FILE] [--screenshot FILE.png] [--save DIR] [--data "
    "DIR]\n"
    "            [--seed N] [--lang CODE] [--level N] [--screen WxH] [--renderer auto|gpu|painter]\n"
    "  --headless        run without a window on the virtual clock, as fast as possible\n"
    "  --frames N        step N frames of 0.02 s (before the script), then save and exit\n"
    "  --script FILE     play the commands of FILE (taps, drags, waits, keys, screenshots)\n"
    "  --screenshot FILE write the last frame as a PNG of the screen's size (720x1280 by default)\n"
    "  --save DIR        keep the player's save in DIR (default $XDG_DATA_HOME/vren)\n"
    "  --data DIR        read the game's content from DIR (default the source tree's data/)\n"
    "  --seed N          seed of the game's random numbers\n"
    "  --lang CODE       device language (ISO 639-1, zh-Hans or zh-Hant; default from LANG, else English)\n"
    "  --level N         enter the Game scene at level N once the boot has reached the lobby\n"
    "  --screen WxH      the screen's size in pixels (a tall phone: 1080x2160, a wide one: 1280x720)\n"
    "  --renderer R      how the window draws: auto (the GPU when there is one, else the painter), gpu, or\n"
    "                    painter; screenshots are always the painter's\n"
    "Without --headless a window opens; it runs until closed (or for --frames N and the script).\n";

// Reads a non-negative decimal number and leaves out untouched when it refuses. The end pointer
// must reach the end of the text, so "12a" fails at the "a".
bool ParseNumber(const char* s, long long& out) {
    char* end = nullptr;
    // strtoll reports overflow through errno but does not clear it on success, so an older error
    // would otherwise be taken for this call's.
    errno = 0;
    long long v = std::strtoll(s, &end, 10);
    if (errno != 0 || !end || *end != '\0' || v < 0) return false;
    out = v;
    return true;
}

// "WxH" with each side from 16 to 8192 pixels.
bool ParseScreenSize(const char* s, int& w, int& h) {
    std::string text = s;
    // Split at the first "x": "1080x2160" gives 1080 and 2160, while in "1080x21x60" the second
    // part is "21x60", which ParseNumber refuses.
    std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    long long a = 0, b = 0;
    if (!ParseNumber(text.substr(0, x).c_str(), a) || !ParseNumber(text.substr(x + 1).c_str(), b))
        return false;
    // Checked while the values are still long long, so the casts to int below cannot lose
    // anything.
    if (a < 16 || b < 16 || a > 8192 || b > 8192) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

int Usage(const std::string& why) {
    std::fprintf(stderr, "vren: %s\n%s", why.c_str(), kUsage);
    return 2;
}

// A refused argument: the reason alone, without the usage.
int Refuse(const std::string& why) {
    std::fprintf(stderr, "vren: %s\n", why.c_str());
    return 2;
}

bool EndsWithPng(const std::filesystem::path& file) {
    std::string name = file.filename().string();
    // The size must exceed 4, so a bare ".png" is refused while "a.png" passes. The comparison is
    // case-sensitive: "a.PNG" does not pass.
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

// The checks that need the file system, made before the game starts; empty when all hold.
std::string CheckPaths(const RunOptions& opt, int level) {
    // The overloads that take an error code report a failure through it instead of throwing, so an
    // unreadable path ends in a message.
    std::error_code ec;
    const std::filesystem::path data = opt.dataDir.value_or(engine::Paths::DefaultDataFolder());
    if (!std::filesystem::is_directory(data, ec))
        return "the data folder " + data.string() + " does not exist";
    // On an error is_empty returns false, which would look like a filled folder; testing ec as
    // well refuses that case.
    if (std::filesystem::is_empty(data, ec) || ec) return "the data folder " + data.string() + " is empty";
    if (opt.script) {
        if (std::filesystem::is_directory(*opt.script, ec))
            return "the script " + opt.script->string() + " is a folder, not a file";
        if (!std::filesystem::is_regular_file(*opt.script, ec))
            return "cannot read the script " + opt.script->string();
    }
    if (opt.screenshot && !EndsWithPng(*opt.screenshot))
        return "the screenshot " + opt.screenshot->string() + " must end in .png";
    if (level > 0) {
        // The world and its services do not exist yet, so the level tables are read through a
        // temporary resource reader on the same data folder. With a last level of 200, level 200
        // passes and 201 is refused.
        engine::FileTextResources resources(data);
        SpecManager::LoadTables(&resources);
        const int last = SpecManager::MaxLevel();
        if (last == 0) return "no level table under " + data.string() + " to play --level from";
        if (level > last)
            return "--level " + std::to_string(level) + " is past the last level (" + std::to_string(last) +
                   ")";
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    RunOptions opt;
    // Tells "--frames 0" from no frame count at all. Both leave opt.frames at 0, but only without
    // the option may a window stay open until it is closed.
    bool framesGiven = false;
    int level = 0;
    engine::WindowDrawing drawing = engine::WindowDrawing::Auto;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i onto it, so the loop does not read it again as an
        // option. It gives null when nothing follows, which each caller must test before using the
        // text.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        long long n = 0;
        if (a == "--headless") {
            opt.headless = true;
        } else if (a == "--frames") {
            const char* v = value();
            if (!v || !ParseNumber(v, n)) return Usage("--frames takes a whole number");
            opt.frames = static_cast<long>(n);
            framesGiven = true;
        } else if (a == "--seed") {
            const char* v = value();
            if (!v || !ParseNumber(v, n)) return Usage("--seed takes a whole number");
            opt.seed = static_cast<unsigned long long>(n);
        } else if (a == "--save") {
            const char* v = value();
            if (!v) return Usage("--save takes a folder");
            opt.saveDir = v;
        } else if (a == "--data") {
            const char* v = value();
            if (!v) return Usage("--data takes a folder");
            opt.dataDir = v;
        } else if (a == "--lang") {
            const char* v = value();
            if (!v || !*v) return Usage("--lang takes a language code");
            opt.lang = v;
            // Unlike the other refused values, an unknown language does not end the run: it warns
            // and continues in English.
            if (!DeviceLanguage::HasColumn(DeviceLanguage::FromCode(v))) {
                std::fprintf(stderr,
                             "vren: warning: no texts for the language '%s'; known codes: %s; using en\n", v,
                             DeviceLanguage::KnownCodes());
                opt.lang = "en";
            }
        } else if (a == "--script") {
            const char* v = value();
            if (!v || !*v) return Usage("--script takes a file");
            opt.script = v;
        } else if (a == "--screenshot") {
            const char* v = value();
            if (!v || !*v) return Usage("--screenshot takes a file");
            opt.screenshot = v;
        } else if (a == "--screen") {
            const char* v = value();
            int w = 0, h = 0;
            if (!v || !ParseScreenSize(v, w, h)) return Usage("--screen takes a size such as 1080x2160");
            opt.screenWidth = w;
            opt.screenHeight = h;
        } else if (a == "--level") {
            const char* v = value();
            // The upper bound keeps the cast to int in range; whether the level exists is settled
            // later by CheckPaths, once the data folder is known.
            if (!v || !ParseNumber(v, n) || n < 1 || n > 100000)
                return Usage("--level takes a level number from 1");
            level = static_cast<int>(n);
        } else if (a == "--renderer") {
            const char* v = value();
            // A missing value becomes an empty string, matches none of the names and ends in the
            // usage message.
            std::string r = v ? v : "";
            if (r == "auto")
                drawing = engine::WindowDrawing::Auto;
            else if (r == "gpu")
                drawing = engine::WindowDrawing::Gpu;
            else if (r == "painter")
                drawing = engine::WindowDrawing::Painter;
            else
                return Usage("--renderer takes auto, gpu or painter");
        } else if (a == "--help" || a == "-h") {
            // Help was asked for, so it goes to stdout with exit code 0, unlike the usage printed
            // after a mistake.
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            return Usage("unknown argument '" + a + "'");
        }
    }

    // Done after the whole command line is read, because the level check depends on the data
    // folder and the options may come in either order.
    if (std::string why = CheckPaths(opt, level); !why.empty()) return Refuse(why);

    // A script is checked whole before anything runs.
    engine::Script script;
    if (opt.script) {
        auto text = engine::ReadWholeFile(*opt.script);
        if (!text) return Refuse("cannot read the script " + opt.script->string());
        script = engine::ParseScript(*text, GameHost::kCanvasWidth, GameHost::kCanvasHeight);
        if (!script.Ok()) {
            // Every error found is printed with its line number, so a script can be corrected in
            // one pass.
            for (const auto& e : script.errors)
                std::fprintf(stderr, "%s:%d: %s\n", opt.script->string().c_str(), e.line, e.message.c_str());
            return 2;
        }
    }

    // The world is declared before the window and the host, so it is destroyed after them. The
    // host keeps a reference to the world and a plain pointer to the window, and owns neither.
    engine::World world;
    std::unique_ptr<engine::DesktopWindow> window;
    if (!opt.headless) {
        std::string why;
        window = engine::DesktopWindow::Open("Vren", static_cast<int>(GameHost::kCanvasWidth),
                                             static_cast<int>(GameHost::kCanvasHeight), why, drawing);
        if (!window) {
            std::fprintf(stderr, "vren: %s (use --headless to run without a display)\n", why.c_str());
            return 1;
        }
        std::fprintf(stderr, "vren: drawing by %s\n", window->Drawing().c_str());
    }
    std::string error;
    if (!InstallServices(world, opt, error)) {
        std::fprintf(stderr, "vren: %s\n", error.c_str());
        return 1;
    }
    if (window) window->ConnectDevice(world);
    // ParseScreenSize sets both sides or neither, so testing the width is enough. The size is in
    // place before the boot scene loads, and a headless run gets it too.
    if (opt.screenWidth > 0) {
        engine::Screen& screen = engine::Screen::Of(world);
        screen.width = opt.screenWidth;
        screen.height = opt.screenHeight;
        if (window) window->Resize(world, opt.screenWidth, opt.screenHeight);
    }
    // The boot scene is loaded by name on the next line, so the scenes have to be registered
    // first.
    RegisterGame(world);
    world.LoadBootScene("Boot");

    GameHost host(world, window.get());
    if (level > 0) {
        // The boot makes its own first switch; the level is entered once that has run.
        for (int f = 0; f < 3000 && !host.Stopped(); ++f) {
            // The manager may not exist in the first frames, hence the null test. The wait is over
            // when a scene has been requested and no load is still in progress.
            auto* scm = SceneControlManager::InstanceIfAny();
            if (scm && !scm->IsLoadingScene && scm->RequestedSceneType != SceneType::None) break;
            host.StepFrame();
        }
        // Set before the switch is requested, so the number is already there when the Game scene
        // loads.
        PlayerDataManager::Instance()->CurrentLevelNo = level;
        SceneControlManager::Instance()->LoadScene(SceneType::Game, SceneChangeEffect::Curtain);
    }
    // Started after the level entry, so the printed wall time leaves out the boot frames stepped
    // above, although the world's own frame count includes them.
    auto wallStart = std::chrono::steady_clock::now();
    // Without a frame count the limit is 0 and this loop does nothing. Closing the window or a
    // quit request ends it early.
    for (long f = 0; f < opt.frames && !host.Stopped(); ++f) host.StepFrame();
    int rc = 0;
    std::string scriptError;
    // A failed script sets the exit code but does not return, so the screenshot and the save below
    // still happen.
    if (opt.script && !engine::RunScript(script, host, GameHost::kFrameSeconds, &scriptError)) {
        std::fprintf(stderr, "vren: %s\n", scriptError.c_str());
        rc = 1;
    }
    // A window without a frame count or a script stays open until it is closed.
    if (window && !framesGiven && !opt.script)
        while (!host.Stopped()) host.StepFrame();
    // Taken before the quit message, so the picture shows the world as the last frame left it.
    if (opt.screenshot && !host.WriteFrame(*opt.screenshot)) {
        std::fprintf(stderr, "vren: cannot write %s\n", opt.screenshot->string().c_str());
        rc = 1;
    }
    // Quit is announced before saving, so preferences changed in response to it are still written.
    world.SendAppQuit();
    bool saved = world.Prefs().Save();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    // InstanceIfAny can return null, as after a run of very few frames; the summary then prints
    // the scene as None and the text count as 0.
    auto* scm = SceneControlManager::InstanceIfAny();
    auto* texts = LocalizingStringManager::InstanceIfAny();
    std::printf("vren: frames=%lld time=%.2fs wall=%.3fs scene=%s requested=%s lang=%s texts=%zu saved=%s\n",
                static_cast<long long>(world.GetTime().frameCount), world.GetTime().time, wall,
                SceneTypeName(scm ? scm->CurrentSceneType : SceneType::None),
                SceneTypeName(scm ? scm->RequestedSceneType : SceneType::None),
                DeviceLanguage::Column(DeviceLanguage::Of(world)), texts ? texts->dicStringByKey.size() : 0,
                saved ? "yes" : "no");
    // A failed save gives 1 whatever happened before; otherwise the code set by the script and the
    // screenshot stands.
    return saved ? rc : 1;
}

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/GameSetup.h"
#include "core/Language.h"
#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "engine/Preferences.h"
#include "engine/World.h"

namespace {

const char* kUsage =
    "usage: vren [--headless] [--frames N] [--save DIR] [--data DIR] [--seed N] [--lang CODE]\n"
    "  --headless    run without a window on the virtual clock, as fast as possible\n"
    "  --frames N    step N frames of 0.02 s, then save and exit\n"
    "  --save DIR    keep the player's save in DIR (default $XDG_DATA_HOME/vren)\n"
    "  --data DIR    read the game's content from DIR (default the source tree's data/)\n"
    "  --seed N      seed of the game's random numbers\n"
    "  --lang CODE   device language (ISO 639-1, zh-Hans or zh-Hant; default from LANG, else English)\n"
    "  --level N     enter the Game scene at level N once the boot has started\n";

bool ParseNumber(const char* s, long long& out) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s, &end, 10);
    if (errno != 0 || !end || *end != '\0' || v < 0) return false;
    out = v;
    return true;
}

int Usage(const std::string& why) {
    std::fprintf(stderr, "vren: %s\n%s", why.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    RunOptions opt;
    int level = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)name;
            return argv[++i];
        };
        long long n = 0;
        if (a == "--headless") {
            opt.headless = true;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v || !ParseNumber(v, n)) return Usage("--frames takes a whole number");
            opt.frames = static_cast<long>(n);
        } else if (a == "--seed") {
            const char* v = value("--seed");
            if (!v || !ParseNumber(v, n)) return Usage("--seed takes a whole number");
            opt.seed = static_cast<unsigned long long>(n);
        } else if (a == "--save") {
            const char* v = value("--save");
            if (!v) return Usage("--save takes a folder");
            opt.saveDir = v;
        } else if (a == "--data") {
            const char* v = value("--data");
            if (!v) return Usage("--data takes a folder");
            opt.dataDir = v;
        } else if (a == "--lang") {
            const char* v = value("--lang");
            if (!v || !*v) return Usage("--lang takes a language code");
            opt.lang = v;
        } else if (a == "--level") {
            const char* v = value("--level");
            if (!v || !ParseNumber(v, n) || n < 1) return Usage("--level takes a level number from 1");
            level = static_cast<int>(n);
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else {
            return Usage("unknown argument '" + a + "'");
        }
    }
    if (!opt.headless) return Usage("window mode is not available in this build; pass --headless");

    engine::World world;
    std::string error;
    if (!InstallServices(world, opt, error)) {
        std::fprintf(stderr, "vren: %s\n", error.c_str());
        return 1;
    }
    RegisterGame(world);
    world.LoadBootScene("Boot");

    auto wallStart = std::chrono::steady_clock::now();
    for (long f = 0; f < opt.frames; ++f) {
        world.Step(world.GetTime().fixedDeltaTime);
        // After the first frame the boot's managers have started (the player state is loaded).
        if (f == 0 && level > 0) {
            PlayerDataManager::Instance()->CurrentLevelNo = level;
            SceneControlManager::Instance()->LoadScene(SceneType::Game, SceneChangeEffect::Curtain);
        }
    }
    world.SendAppQuit();
    bool saved = world.Prefs().Save();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    auto* scm = SceneControlManager::InstanceIfAny();
    auto* texts = LocalizingStringManager::InstanceIfAny();
    std::printf("vren: frames=%lld time=%.2fs wall=%.3fs scene=%s lang=%s texts=%zu saved=%s\n",
                static_cast<long long>(world.GetTime().frameCount), world.GetTime().time, wall,
                SceneTypeName(scm ? scm->CurrentSceneType : SceneType::None),
                DeviceLanguage::Column(DeviceLanguage::Of(world)), texts ? texts->dicStringByKey.size() : 0,
                saved ? "yes" : "no");
    return saved ? 0 : 1;
}

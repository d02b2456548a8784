// The player's saved records as the game reads them at start. The input is the content of a preference
// store, one value a line: "i KEY INT", "f KEY FLOAT" or "s KEY TEXT" (the text runs to the end of
// the line), so the fuzzer can put any type under any key; the player state then starts on it.
#include <cstdlib>

#include "core/PlayerDataManager.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "liveops/AppEventManager.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/TableLoad.h"

namespace {

void Fill(engine::IPreferenceStore& prefs, std::string_view text) {
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.size() < 3 || line[1] != ' ') continue;
        std::size_t sp = line.find(' ', 2);
        std::string key(line.substr(2, sp == std::string_view::npos ? std::string_view::npos : sp - 2));
        std::string value(sp == std::string_view::npos ? std::string_view{} : line.substr(sp + 1));
        switch (line[0]) {
            case 'i':
                prefs.SetInt(key, static_cast<int>(std::strtoll(value.c_str(), nullptr, 10)));
                break;
            case 'f':
                prefs.SetFloat(key, std::strtof(value.c_str(), nullptr));
                break;
            case 's':
                prefs.SetString(key, value);
                break;
            default:
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vren::fuzz::TableStatics statics;
    AppEventManager::m_TempBox = AppEventTempBox();
    {
        vren::fuzz::FuzzWorld fw;
        Fill(fw.world().Prefs(), vren::fuzz::AsText(data, size));
        auto* player = fw.world().CreateGameObject("PlayerDataManager")->AddComponent<PlayerDataManager>();
        fw.Step();
        player->SaveLocalScoreAndStarPoint();
        player->SavePayInfo();
        fw.world().Prefs().Save();
        fw.Step();
    }
    AppEventManager::m_TempBox = AppEventTempBox();
    return 0;
}

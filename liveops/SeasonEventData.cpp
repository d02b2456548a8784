#include "liveops/SeasonEventData.h"

#include <algorithm>

#include "core/LocalizingStringManager.h"
#include "engine/Preferences.h"
#include "engine/World.h"

namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t pos = text.find(what); pos != std::string::npos;
         pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

}  // namespace

std::string SeasonEventData::GetSeasonEventTitleSceneName() {
    return "Title";
}

// No calendar entry is checked yet, so no event runs.
std::string SeasonEventData::GetSeasonEventName() {
    return {};
}
std::string SeasonEventData::GetSeasonEventSymbolName() {
    return {};
}

std::string SeasonEventData::GetSpawnedMainCharName(int charNo) {
    return charNo == 1 ? "MainChar_1" : "MainChar_2";
}
std::string SeasonEventData::GetSeasonEventCoinSprite() {
    return {};
}

int SeasonEventData::GetNumberOfSeasonEventCoinUserCanGet() {
    engine::World* w = engine::World::Current();
    int v = w ? w->Prefs().GetInt(kKeyCoinUserCanGet, 3) : 3;
    return std::clamp(v, 1, 3);
}

std::string SeasonEventData::GetConvertedLocalizingString(const std::string& key) {
    auto* m = LocalizingStringManager::Instance();
    std::string text = m ? m->GetLangValue(key, LocalizingConvertType::None) : std::string();
    ReplaceAll(text, "{EVENTCOINCOUNT}", std::to_string(GetNumberOfSeasonEventCoinUserCanGet()));
    ReplaceAll(text, "{EVENTCOIN}", GetSeasonEventSymbolName());
    ReplaceAll(text, "{EVENTNAME}", GetSeasonEventName());
    return text;
}

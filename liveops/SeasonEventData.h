#pragma once

#include <string>

enum class SeasonEventType : int {
    NotChecked = -1,
    None = 0,
    Halloween = 1,
    BlackFriday = 2,
    Christmas = 3,
    Max = 4
};

// The seasonal calendar; all operations are static.
class SeasonEventData {
public:
    // The season event running now; no calendar entry is checked yet, so none runs.
    static SeasonEventType CurrentSeasonEvent() { return SeasonEventType::None; }
    static constexpr const char* kKeyCoinUserCanGet = "GetNumberOfSeasonEventCoinUserCanGet";

    // The running event's title scene; "Title" when no event runs.
    static std::string GetSeasonEventTitleSceneName();
    // The running event's name and coin name; empty when no event runs.
    static std::string GetSeasonEventName();
    static std::string GetSeasonEventSymbolName();
    // The season coins the player can still get: the preference (default 3) kept within 1 to 3.
    static int GetNumberOfSeasonEventCoinUserCanGet();
    // The template name of main character 1 or 2 (any other number gives the second).
    static std::string GetSpawnedMainCharName(int charNo);
    // The running event's coin sprite; empty when no event runs.
    static std::string GetSeasonEventCoinSprite();
    // The text of a key with "{EVENTCOINCOUNT}", "{EVENTCOIN}" and "{EVENTNAME}" filled, in that order.
    static std::string GetConvertedLocalizingString(const std::string& key);
};

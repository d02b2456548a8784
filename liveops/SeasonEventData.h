#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/DateTime.h"

enum class SeasonEventType : int {
    NotChecked = -1,
    None = 0,
    Halloween = 1,
    BlackFriday = 2,
    Christmas = 3,
    Max = 4
};

// One entry of the season calendar: the first and last day of the period (every year), the text keys of
// the event's name and coin, the title scene and the main characters dressed for it.
struct SeasonEventInfoData {
    int startMonth = 0;
    int startDay = 0;
    int endMonth = 0;
    int endDay = 0;
    std::string eventNameLocalizingKey;
    std::string symbolNameLocalizingKey;
    std::string titleSceneName;
    std::string charName1;
    std::string charName2;

    SeasonEventInfoData() = default;
    SeasonEventInfoData(int startMonth, int startDay, int endMonth, int endDay, std::string eventNameKey,
                        std::string symbolNameKey, std::string titleScene, std::string char1,
                        std::string char2);
};

// The seasonal calendar; all operations are static. The running event is decided on its first read in a
// run (a world) from the local clock and kept for the rest of that run.
class SeasonEventData {
public:
    static constexpr const char* kKeyCoinUserCanGet = "GetNumberOfSeasonEventCoinUserCanGet";
    // The content resource that may give the calendar's entries (data/SeasonEventCalendar.json).
    static constexpr const char* kCalendarAssetName = "SeasonEventCalendar";

    // The calendar of the running world, read once from its resources; the built-in Halloween entry
    // where the resource is missing or gives no sound period.
    static const std::map<SeasonEventType, SeasonEventInfoData>& dicSeasonEventInfoData();
    // The calendar a resource text gives: an object with a "Halloween" entry whose members are the
    // entry's fields (any left out keep the built-in values). An entry is taken only when its period
    // lies within one year: valid month and day numbers, the start not after the last day, and the day
    // after the last day a day of the same month.
    static std::map<SeasonEventType, SeasonEventInfoData> ReadCalendar(std::optional<std::string_view> text);
    static SeasonEventInfoData BuiltInHalloween();
    static bool IsValidPeriod(const SeasonEventInfoData& entry);

    static SeasonEventType CurrentSeasonEvent();
    static void CurrentSeasonEvent(SeasonEventType value);
    static void RefreshCurrentSeasonEventType();
    static bool IsPlayingSeasonEvent();
    static bool NeedToResetSeasonEventCoin();
    // date lies in [start, end) of the type's period this year.
    static bool IsSeasonEvent(const engine::DateTime& date, SeasonEventType type);
    // Local midnight starting the first day; None gives now.
    static engine::DateTime GetPeriodStartDateTime(SeasonEventType type);
    // Local midnight after the last day (a calendar day later, never 24 hours added); None gives now.
    static engine::DateTime GetPeriodEndDateTime(SeasonEventType type);
    // The time left in the running period ("hh:mm:ss" or "DD hhH"); zero with no event or once it ended.
    static std::string GetRemainTime();

    // The running event's title scene; "Title" when no event runs.
    static std::string GetSeasonEventTitleSceneName();
    // The running event's name and coin name; empty when no event runs.
    static std::string GetSeasonEventName();
    static std::string GetSeasonEventSymbolName();
    // The season coins the player can still get: the preference (default 3) kept within 1 to 3.
    static int GetNumberOfSeasonEventCoinUserCanGet();
    static void DecreaseSeasonEventCoin();
    static void ResetSeasonEventCoin();
    // The template name of main character 1 or 2 (any other number gives the second).
    static std::string GetSpawnedMainCharName(int charNo);
    // The running event's coin sprite; empty when no event runs.
    static std::string GetSeasonEventCoinSprite();
    // The text of a key with "{EVENTCOINCOUNT}", "{EVENTCOIN}" and "{EVENTNAME}" filled, in that order.
    static std::string GetConvertedLocalizingString(const std::string& key);

private:
    static const SeasonEventInfoData* CurrentInfo();
};

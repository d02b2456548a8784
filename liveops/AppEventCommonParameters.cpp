/*
 * Fills an analytics dictionary with the common parameters a sender asks for. SetCommonParamList
 * walks two lists, and SetParam and SetParamIncGID store a text or a number for each entry they
 * support. The values come from the player data, the session counters in
 * AppEventManager::m_TempBox, the screen and the clock at the moment of the call, so that state
 * must be up to date before an event is built. The other functions measure elapsed time or turn
 * enum values into the wording the events carry.
 */
#include "liveops/AppEventCommonParameters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "core/GlobalSetting.h"
#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "core/ServerDataTable.h"
#include "core/Utils.h"
#include "engine/Clock.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "liveops/AppEventTempBox.h"
#include "ui/UIManager.h"

namespace {

using P = AppEventCommonParam::ParamType;
using G = AppEventCommonParam::ParamTypeIncGID;

// Indexed by the numeric value of ParamType, so the order must follow the enum exactly; a swapped
// pair would send two values under each other's key without a compile error. A new enumerator
// needs its text at the same position and the size raised by one. Raising only the size would
// leave a null pointer at the end, which NameIn can't turn into a string.
constexpr std::array<const char*, 58> kParamTypeNames = {"TIME_STAMP_DAY",
                                                         "TIME_STAMP_TIME_IN_A_DAY",
                                                         "PLATFORM",
                                                         "PLAYER_UID",
                                                         "PLAYER_LOGGED_IN_AS",
                                                         "PLAYER_HEART_REMAINS",
                                                         "PLAYER_ITEM_REMAINS_MAGICHAMMER",
                                                         "PLAYER_ITEM_REMAINS_HBOMB",
                                                         "PLAYER_ITEM_REMAINS_VBOMB",
                                                         "PLAYER_ITEM_REMAINS_SHUFFLE",
                                                         "PLAYER_ITEM_REMAINS_CANDYCRANE",
                                                         "PLAYER_ITEM_REMAINS_CANDYBOMB",
                                                         "PLAYER_TOTAL_SPENT_IN_DOLLAR",
                                                         "PLAYER_TOTAL_PURCHASE_COUNT",
                                                         "PLAYER_AVERAGE_PRICE_PER_PURCHASE",
                                                         "PLAYER_DAYS_SINCE_INSTALL",
                                                         "PLAYER_DAYS_SINCE_LAST_PURCHASE",
                                                         "PLAYER_DAYS_SINCE_LAST_LOGIN",
                                                         "PLAYER_DATE_OF_INSTALL",
                                                         "PLAYER_LEVEL_HIGHEST_PLAYABLE",
                                                         "PLAYER_STAGE_HIGHEST_PLAYABLE",
                                                         "PLAYER_NUMBER_OF_GAME_FRIENDS",
                                                         "DID_PLAYER_EVER_PAY",
                                                         "IS_FIRST_SESSION",
                                                         "SESSION_TIME_IN_SECONDS",
                                                         "SESSION_COUNT_PLAY",
                                                         "SESSION_COUNT_CLEAR",
                                                         "SESSION_COUNT_FAIL",
                                                         "SESSION_SPENT_COIN",
                                                         "SESSION_SPENT_INGAME_ITEMS",
                                                         "BUFFS_APPLIED",
                                                         "ORIENTATION",
                                                         "NEEDED_COINS_FOR_WHAT",
                                                         "WHERE",
                                                         "OS_VERSION",
                                                         "DEVICE_MODEL",
                                                         "SCREEN_RESOLUTION",
                                                         "PLAYER_HOURS_SINCE_LAST_SESSION_END",
                                                         "PLAYER_DAYS_SINCE_LAST_SESSION_END",
                                                         "VERSION_MOBILE_CLIENT",
                                                         "AVERAGE_STARS_EARNED",
                                                         "PREVIOUSLY_CLEARED_COUNT",
                                                         "PREVIOUSLY_FAIL_COUNT",
                                                         "IS_ORGANIC_PRESUMABLY",
                                                         "AD_NETWORK",
                                                         "AD_CAMPAIGN_NAME",
                                                         "PLAYER_COIN_BALANCE_BEFORE_EVENT",
                                                         "PLAYER_WATER_REMAINS_BEFORE_EVENT",
                                                         "PLAYER_STARCANDY_REMAINS_BEFORE_EVNET",
                                                         "PLAYER_RESOURCE_REMAINS_WATER",
                                                         "PLAYER_RESOURCE_REMAINS_STARCANDY",
                                                         "DYNAMIC_BALANCING",
                                                         "NUMBER_OF_ITEMS_USED",
                                                         "SESSION_TIME_IN_MINUTES",
                                                         "PLAYER_SOFT_COIN_BALANCE_BEFORE_EVENT",
                                                         "PLAYER_LIFE_REMAINS",
                                                         "AB_TEST_TYPE",
                                                         "Max"};

// The same rule holds for ParamTypeIncGID: position and enum value agree, with Max at index 8.
constexpr std::array<const char*, 9> kParamTypeIncGIDNames = {"STAGE_NUMBER",
                                                              "LEVEL_NUMBER",
                                                              "STAGE_NUMBER_LAST_PLAYED",
                                                              "LEVEL_NUMBER_LAST_PLAYED",
                                                              "LEVEL_GAME_MODE",
                                                              "LEVEL_PLAY_TYPE",
                                                              "IS_FIRST_CLEAR",
                                                              "IS_THIS_LEVEL_EVER_CLEARED",
                                                              "Max"};

// SetParam uses the DayOfWeek() value as the index, so Sunday has to stay at 0.
constexpr std::array<const char*, 7> kDayNames = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};

// A value inside the table gives its text, and one outside gives its digits: 99 comes back as "99"
// instead of reading past the array.
template <std::size_t N, class E>
std::string NameIn(const std::array<const char*, N>& names, E v) {
    const int i = static_cast<int>(v);
    if (i >= 0 && i < static_cast<int>(N)) return names[static_cast<std::size_t>(i)];
    return std::to_string(i);
}

// Saturates instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would make it
// negative.
int ClampToInt(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string Pad2(int v) {
    // Room for the longest int, 11 characters with its sign, and the terminator; %02d sets a least
    // width, not a greatest one.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Whole units from `from` to `to`, truncated toward zero, in 64 bits.
int WholeUnits(const engine::DateTime& from, const engine::DateTime& to, std::int64_t unitMicros) {
    // Measures elapsed time, not dates: 47 hours are 1 day and 23 hours are 0. The result is
    // negative when `to` is earlier, but a gap shorter than one unit gives 0 in either direction.
    return ClampToInt((to.Micros() - from.Micros()) / unitMicros);
}

constexpr std::int64_t kMicrosPerHour = 3600 * engine::DateTime::kMicrosPerSecond;

// 0 for a moment not before now or on now's date; else the calendar days between the two dates.
int CalendarDaysBefore(const engine::DateTime& old, const engine::DateTime& now) {
    if (old >= now) return 0;
    // Both moments are cut to their dates first, so 23:50 to 00:10 the next day counts as 1, where
    // WholeUnits would give 0. They must be in the same time zone for the midnights to line up.
    const std::int64_t days = (now.Date().Micros() - old.Date().Micros()) / engine::DateTime::kMicrosPerDay;
    return std::max(0, ClampToInt(days));
}

// The session clock: ceiling of the seconds since the manager's start to a multiple of 10.
std::int64_t SessionSeconds() {
    AppEventManager* manager = AppEventManager::Instance();
    const std::int64_t start = manager ? manager->startTimeAfterLogin : 0;
    // The start is subtracted from UTC Unix seconds, so startTimeAfterLogin has to be kept in that
    // unit too.
    const std::int64_t elapsed = AppEventCommonParameters::UtcNow().UnixSeconds() - start;
    // Ceiling division that also holds below zero.
    const std::int64_t tens = elapsed >= 0 ? (elapsed + 9) / 10 : -((-elapsed) / 10);
    // 41 elapsed seconds give (41 + 9) / 10 = 5 and so 50, while 40 give 49 / 10 = 4 and stay 40.
    // After the clock has been set back, -15 gives -1 and so -10.
    return tens * 10;
}

const std::string& BuildVersionText() {
    static std::string buildVersion;
    // An empty string doubles as "not read yet": text that was found is kept for the rest of the
    // run, but an empty resource is read again on the next call.
    if (buildVersion.empty()) {
        std::string text = Utils::GetResourcesStringFile("buildversion");
        // A line end in the text file would otherwise end up inside the version parameter.
        std::erase(text, '\r');
        std::erase(text, '\n');
        buildVersion = text;
    }
    return buildVersion;
}

}  // namespace

std::string AppEventCommonParam::NameOf(ParamType p) {
    return NameIn(kParamTypeNames, p);
}

std::string AppEventCommonParam::NameOf(ParamTypeIncGID p) {
    return NameIn(kParamTypeIncGIDNames, p);
}

// The world's clock has priority, so that the parameters follow the time the game itself runs on;
// the system clock steps in only when no world is current.
engine::DateTime AppEventCommonParameters::LocalNow() {
    if (engine::World* w = engine::World::Current()) return w->Clock().LocalNow();
    return engine::SystemClock().LocalNow();
}

engine::DateTime AppEventCommonParameters::UtcNow() {
    if (engine::World* w = engine::World::Current()) return w->Clock().UtcNow();
    return engine::SystemClock().UtcNow();
}

// When the current level is MAX_LEVEL the answer is one higher, so that the test `gid <
// HighestPlayableLevel()` counts the last level as cleared too. Otherwise it is the current level
// itself, or 1 without player data.
int AppEventCommonParameters::HighestPlayableLevel() {
    PlayerDataManager* player = PlayerDataManager::Instance();
    const int current = player ? player->CurrentLevelNo : 1;
    return current == ServerDataTable::MAX_LEVEL ? current + 1 : current;
}

// Missing and unreadable text both give nothing, and the two session-end parameters report that as
// -1. The text is read as local time because it is compared with LocalNow.
std::optional<engine::DateTime> AppEventCommonParameters::LastSessionEnd() {
    const std::string text = PlayerDataManager::GetSessionEndDateTimeString();
    if (text.empty()) return std::nullopt;
    return engine::DateTime::Parse(text, engine::DateTimeKind::Local);
}

// One gid serves the whole second list. A key that is already in dicParam gets overwritten, so a
// sender that wants its own value under a common key must set it after this call.
void AppEventCommonParameters::SetCommonParamList(engine::AnalyticsParams& dicParam,
                                                  const std::vector<ParamType>& paramList,
                                                  const std::vector<ParamTypeIncGID>& paramGidList, int gid) {
    for (ParamType p : paramList) SetParam(dicParam, p);
    for (ParamTypeIncGID p : paramGidList) SetParamIncGID(dicParam, p, gid);
}

void AppEventCommonParameters::SetParam(engine::AnalyticsParams& dicParam, ParamType paramType) {
    // Without a world there is nothing to read, and the sink would drop the event anyway.
    if (!engine::World::Current()) return;
    // Without player data nothing is added, not even parameters that don't need it, such as
    // PLATFORM.
    PlayerDataManager* player = PlayerDataManager::Instance();
    if (!player) return;
    const AppEventTempBox& box = AppEventManager::m_TempBox;
    const engine::DateTime now = LocalNow();
    const std::string key = AppEventCommonParam::NameOf(paramType);
    auto set = [&](engine::AnalyticsValue v) { dicParam[key] = std::move(v); };

    switch (paramType) {
        case P::TIME_STAMP_DAY:
            set(std::string(kDayNames[static_cast<std::size_t>(now.DayOfWeek())]));
            break;
        // Half-hour steps: the integer division drops the rest, so 14:47 gives 47 / 30 * 30 = 30
        // and "14:30", and 14:29 gives "14:00".
        case P::TIME_STAMP_TIME_IN_A_DAY:
            set(Pad2(now.Hour()) + ":" + Pad2(now.Minute() / 30 * 30));
            break;
        case P::PLATFORM:
            set(GetPlatformName());
            break;
        // Both keys carry the same heart count, so an event needs only one of them.
        case P::PLAYER_HEART_REMAINS:
        case P::PLAYER_LIFE_REMAINS:
            set(player->heartCount);
            break;
        case P::PLAYER_TOTAL_SPENT_IN_DOLLAR:
            set(player->PayTotalDollar);
            break;
        case P::PLAYER_TOTAL_PURCHASE_COUNT:
            set(player->PayCount);
            break;
        case P::PLAYER_AVERAGE_PRICE_PER_PURCHASE:
            // Keeps the division away from a count of 0. Multiplying by ten before rounding leaves
            // one decimal: 10 dollars over 3 purchases are 3.33, then 33, and 3.3 is sent.
            if (player->PayCount >= 1) {
                const double average = static_cast<double>(player->PayTotalDollar) / player->PayCount;
                set(static_cast<float>(std::round(average * 10.0) / 10.0));
            } else {
                set(0);
            }
            break;
        // Full 24-hour periods, not dates: an install at 22:00 still counts as 0 at noon the next
        // day.
        case P::PLAYER_DAYS_SINCE_INSTALL:
            set(WholeUnits(box.installDateTime, now, engine::DateTime::kMicrosPerDay));
            break;
        // -1 stands for a player who has never paid, which keeps that case apart from 0 for a
        // recent purchase.
        case P::PLAYER_DAYS_SINCE_LAST_PURCHASE:
            set(player->PayCount == 0 ? -1 : GetDurationDays(player->LastPayUnixTimeStamp));
            break;
        case P::PLAYER_DAYS_SINCE_LAST_LOGIN:
            set(GetNewDurationDays(player->lastLoginDateTime));
            break;
        case P::PLAYER_LEVEL_HIGHEST_PLAYABLE:
            set("Lv" + std::to_string(HighestPlayableLevel()));
            break;
        // These keys are sent with a fixed 0, so the value says nothing about the player.
        case P::PLAYER_NUMBER_OF_GAME_FRIENDS:
        case P::PLAYER_WATER_REMAINS_BEFORE_EVENT:
        case P::PLAYER_STARCANDY_REMAINS_BEFORE_EVNET:
        case P::PLAYER_RESOURCE_REMAINS_WATER:
        case P::PLAYER_RESOURCE_REMAINS_STARCANDY:
            set(0);
            break;
        case P::DID_PLAYER_EVER_PAY:
            set(GetYesOrNo(player->PayCount > 0));
            break;
        case P::IS_FIRST_SESSION:
            set(GetYesOrNo(player->IsFirstSession));
            break;
        case P::SESSION_TIME_IN_SECONDS:
            set(ClampToInt(SessionSeconds()));
            break;
        case P::SESSION_COUNT_PLAY:
            set(box.sessionGamePlayCount);
            break;
        case P::SESSION_COUNT_CLEAR:
            set(box.sessionGameClearCount);
            break;
        case P::SESSION_COUNT_FAIL:
            set(box.sessionGameFailCount);
            break;
        case P::SESSION_SPENT_COIN:
            set(box.TotalSpentCoin);
            break;
        case P::SESSION_SPENT_INGAME_ITEMS:
            set(box.TotalSpendInGameItemsCount);
            break;
        // The comparison is strict, so a square screen counts as portrait.
        case P::ORIENTATION: {
            const engine::Screen& screen = engine::Screen::Get();
            set(std::string(screen.width > screen.height ? "Landscape" : "Portrait"));
            break;
        }
        case P::NEEDED_COINS_FOR_WHAT:
            set(GetCoinCategroyString(box.coinCategory));
            break;
        case P::WHERE: {
            // The scene manager may not exist yet; the scene then reads as None, which
            // GetWhereSceneType words as "Etc".
            SceneControlManager* scenes = SceneControlManager::InstanceIfAny();
            set(GetWhereSceneType(scenes ? scenes->CurrentSceneType : SceneType::None));
            break;
        }
        // No device service reports these yet.
        case P::OS_VERSION:
        case P::DEVICE_MODEL:
            set(std::string("N/A"));
            break;
        case P::SCREEN_RESOLUTION: {
            const engine::Screen& screen = engine::Screen::Get();
            set(std::to_string(screen.width) + "x" + std::to_string(screen.height));
            break;
        }
        case P::PLAYER_HOURS_SINCE_LAST_SESSION_END: {
            const std::optional<engine::DateTime> end = LastSessionEnd();
            if (!end) {
                set(-1);
                break;
            }
            // An end in the future is sent as -100, to keep it apart from the -1 for no known end.
            // Truncation comes first, though: 30 minutes ahead give 0, and 90 minutes ahead give
            // -1 and so -100.
            const int hours = WholeUnits(*end, now, kMicrosPerHour);
            set(hours < 0 ? -100 : hours);
            break;
        }
        case P::PLAYER_DAYS_SINCE_LAST_SESSION_END: {
            const std::optional<engine::DateTime> end = LastSessionEnd();
            // No known end gives -1 and an end in the future gives -101. The future has to be
            // tested before the day count, because GetDurationLocalDays answers 0 for it.
            if (!end) {
                set(-1);
            } else if (*end > now) {
                set(-101);
            } else {
                // Counts calendar days, so an end late yesterday is already 1 this morning. An end
                // earlier today counts 0 and is sent as -1, which means that 0 never appears under
                // this key.
                const int days = GetDurationLocalDays(*end);
                set(days == 0 ? -1 : days);
            }
            break;
        }
        // An app version of "1.2" and a build text of "345" give "1.2.345".
        case P::VERSION_MOBILE_CLIENT:
            set(GlobalSetting::ConfigData.AppVersion + "." + BuildVersionText());
            break;
        case P::PREVIOUSLY_CLEARED_COUNT:
            set(box.prevGameClearCount);
            break;
        case P::PREVIOUSLY_FAIL_COUNT:
            set(box.prevGameFailCount);
            break;
        // An empty network name is taken to mean an organic install; AD_NETWORK sends "N/A" in the
        // same case, so the two keys agree.
        case P::IS_ORGANIC_PRESUMABLY:
            set(GetYesOrNo(adNetworkName.empty()));
            break;
        case P::AD_NETWORK:
            set(adNetworkName.empty() ? std::string("N/A") : adNetworkName);
            break;
        case P::AD_CAMPAIGN_NAME:
            set(adCampaignName.empty() ? std::string("N/A") : adCampaignName);
            break;
        case P::PLAYER_COIN_BALANCE_BEFORE_EVENT:
            set(player->coin);
            break;
        case P::DYNAMIC_BALANCING:
            set(std::string("NORMAL"));
            break;
        // Starts from the seconds already rounded up to tens and then drops the rest: 51 seconds
        // become 60 and count as 1 minute, while 50 stay 50 and count as 0.
        case P::SESSION_TIME_IN_MINUTES:
            set(ClampToInt(SessionSeconds() / 60));
            break;
        case P::PLAYER_SOFT_COIN_BALANCE_BEFORE_EVENT:
            set(player->softCoin);
            break;
        case P::AB_TEST_TYPE: {
            UIManager* ui = UIManager::InstanceIfAny();
            // Without the UI shell the switch keeps its default, on.
            const bool typeA = ui ? ui->abTestTypeA : true;
            // The key is written out here instead of coming from NameOf, so renaming the
            // enumerator or its table entry doesn't change it.
            dicParam["A_B_TEST_TYPE"] = std::string(typeA ? "UI/UX:B" : "UI/UX:A");
            break;
        }
        // Parameters without a case, PLAYER_UID and BUFFS_APPLIED among them, are left out of the
        // event; no placeholder is sent for them.
        default:
            break;
    }
}

// Has no check for a world or a player as SetParam does. HighestPlayableLevel falls back to 1
// without player data, so the comparisons below still write a value then.
void AppEventCommonParameters::SetParamIncGID(engine::AnalyticsParams& dicParam, ParamTypeIncGID paramType,
                                              int gid) {
    const std::string key = AppEventCommonParam::NameOf(paramType);
    switch (paramType) {
        // The current level goes out as text and the last played one as a bare number: a gid of 12
        // gives "Lv12" here and 12 below.
        case G::LEVEL_NUMBER:
            dicParam[key] = "Lv" + std::to_string(gid);
            break;
        case G::LEVEL_NUMBER_LAST_PLAYED:
            dicParam[key] = gid;
            break;
        case G::LEVEL_PLAY_TYPE:
            dicParam[key] = AppEventManager::GetLevelPlayType(gid);
            break;
        // Compares with the player's level at the time of the call, so the event has to be built
        // before a clear moves that level on; afterwards the cleared gid no longer matches.
        case G::IS_FIRST_CLEAR:
            dicParam[key] = GetYesOrNo(gid == HighestPlayableLevel());
            break;
        // -1 means that there is no level and must be tested first, since it is below the highest
        // level and would pass as cleared. With 12 as the highest level, 11 counts as cleared and
        // 12 doesn't.
        case G::IS_THIS_LEVEL_EVER_CLEARED:
            dicParam[key] = gid == -1 ? std::string("N/A") : GetYesOrNo(gid < HighestPlayableLevel());
            break;
        default:
            break;
    }
}

bool AppEventCommonParameters::IsDifferentDay(const engine::DateTime& oldDateTime) {
    const engine::DateTime now = LocalNow();
    // A moment in the future is never on another day.
    if (oldDateTime >= now) return false;
    // Compares dates, not elapsed time: 23:59 and 00:01 differ although two minutes lie between
    // them. The day number alone wouldn't do, as 5 March and 5 April share it.
    return oldDateTime.Year() != now.Year() || oldDateTime.Month() != now.Month() ||
           oldDateTime.Day() != now.Day();
}

// Takes date text rather than a count of seconds, whatever the parameter is called. Unreadable
// text gives -1; a date one full day ahead gives the same number.
int AppEventCommonParameters::GetDurationDays(const std::string& oldUnixTimeStamp) {
    const std::optional<engine::DateTime> old = engine::DateTime::Parse(oldUnixTimeStamp);
    if (!old) return -1;
    return WholeUnits(*old, LocalNow(), engine::DateTime::kMicrosPerDay);
}

// Also counts full 24-hour periods, and goes negative for a moment a day or more ahead, where
// GetDurationLocalDays stays at 0.
int AppEventCommonParameters::GetNewDurationDays(const engine::DateTime& oldUnixTimeStamp) {
    return WholeUnits(oldUnixTimeStamp, LocalNow(), engine::DateTime::kMicrosPerDay);
}

int AppEventCommonParameters::GetDurationLocalDays(const engine::DateTime& oldDateTime) {
    return CalendarDaysBefore(oldDateTime, LocalNow());
}

// Days change at UTC midnight here, not at local midnight as in GetDurationLocalDays, because Unix
// time is counted in UTC.
int AppEventCommonParameters::GetDurationDays(int oldUnixTimeStamp) {
    return CalendarDaysBefore(Utils::UnixTimeStampToDateTime(oldUnixTimeStamp), UtcNow());
}

// The store decides, not the operating system, so builds for different Android stores are reported
// under different names.
std::string AppEventCommonParameters::GetPlatformName() {
    switch (GlobalSetting::storeMarket) {
        case StoreMarket::GooglePlay:
            return "Mobile Android";
        case StoreMarket::AppStore:
            return "Mobile iOS";
        case StoreMarket::AmazonStore:
            return "Mobile Amazon";
        case StoreMarket::OneStore:
            return "Mobile OneStore";
        case StoreMarket::Canvas:
            return "Facebook Canvas";
        default:
            return "N/A";
    }
}

// The returned words are what reports group by, so changing one splits its history. Categories
// without a case, Null included, give "N/A".
std::string AppEventCommonParameters::GetCoinCategroyString(AppEventManager::CoinCategory byWhere) {
    using C = AppEventManager::CoinCategory;
    switch (byWhere) {
        case C::InGameItem:
            return "In-Game Item";
        case C::Heart:
            return "Heart";
        case C::Move:
            return "Move+";
        case C::DailySpin:
            return "Daily Spin";
        case C::PlayBonusGame:
            return "Play Bonus Game";
        case C::EventPopup:
            return "Event Popup";
        case C::AutomaticPopup:
            return "Automatic Popup";
        case C::PreBooster:
            return "Pre Booster";
        case C::DailyBonusLevel:
            return "Daily Bonus Level Game";
        default:
            return "N/A";
    }
}

std::string AppEventCommonParameters::GetWhereSceneType(SceneType sceneType) {
    if (sceneType == SceneType::Lobby) return "Lobby";
    if (sceneType == SceneType::Game) return "In-game";
    return "Etc";
}

std::string AppEventCommonParameters::GetServerItemRewardType(ServerItemIndex itemIndex, bool forStepSpin) {
    using S = ServerItemIndex;
    // forStepSpin changes only the label for None; for a real item it has no effect.
    if (itemIndex == S::None) return forStepSpin ? "Feature : Coin Spin" : "None";
    const int i = static_cast<int>(itemIndex);
    // The second half is a range over the enum's numbers: an item inserted between BoosterHBomb
    // and SoftCoin in ServerItemIndex is accepted without a change here, and moving either end
    // changes which items fall under "ETC".
    if (itemIndex == S::Coin || itemIndex == S::BoosterHammer || itemIndex == S::BoosterCandyPack ||
        (i >= static_cast<int>(S::BoosterHBomb) && i <= static_cast<int>(S::SoftCoin)))
        return GetServerItemIndexName(itemIndex);
    return "ETC";
}

// Gives reader-friendly wording, where GetServerItemIndexName gives the enumerator's own name:
// BoosterHammer is "Magic Hammer" here. Items without a case, such as Heart, share "ETC" and can't
// be told apart afterwards.
std::string AppEventCommonParameters::GerServerItemNameForAppEvent(ServerItemIndex itemIndex) {
    using S = ServerItemIndex;
    switch (itemIndex) {
        case S::None:
            return "Feature : Coin Spin";
        case S::Coin:
        case S::SoftCoin:
            return GetServerItemIndexName(itemIndex);
        case S::BoosterHammer:
            return "Magic Hammer";
        case S::BoosterCandyPack:
            return "Candy Pack";
        case S::BoosterHBomb:
            return "Horizontal Bomb";
        case S::BoosterVBomb:
            return "Vertical Bomb";
        case S::PreBoosterSimpleBomb:
            return "PreBooster 3x3 Pack";
        case S::PreBoosterHBomb:
            return "PreBooster 4x1 Pack";
        case S::PreBoosterRainbowBomb:
            return "PreBooster 5x1 Pack";
        default:
            return "ETC";
    }
}

// BoosterHammer with a count of 3 gives "Magic Hammer +3". The plus sign is fixed text, so a count
// of -1 would read "+-1".
std::string AppEventCommonParameters::GetServerItemRewardTypeSpecific(ServerItemIndex itemIndex,
                                                                      int rewardCount, int /*buffTime*/) {
    return GerServerItemNameForAppEvent(itemIndex) + " +" + std::to_string(rewardCount);
}

std::string AppEventCommonParameters::GetServerItemRewardTypeSpecificV2(ServerItemIndex itemIndex,
                                                                        int rewardCount) {
    return GetServerItemRewardTypeSpecific(itemIndex, rewardCount);
}

std::string AppEventCommonParameters::GetServerItemIndexName(ServerItemIndex itemIndex) {
    using S = ServerItemIndex;
    // Without a default label the compiler can warn about an enumerator that has no case. A number
    // outside the enum leaves the switch and comes back as its digits.
    switch (itemIndex) {
        case S::None:
            return "None";
        case S::Coin:
            return "Coin";
        case S::BonusSimpleBomb:
            return "BonusSimpleBomb";
        case S::BonusHBomb:
            return "BonusHBomb";
        case S::BonusMissile:
            return "BonusMissile";
        case S::BonusRainbowBomb:
            return "BonusRainbowBomb";
        case S::BoosterHammer:
            return "BoosterHammer";
        case S::BoosterCandyPack:
            return "BoosterCandyPack";
        case S::UnlimitPreSimpleBombMinute:
            return "UnlimitPreSimpleBombMinute";
        case S::UnlimitPreHBombMinute:
            return "UnlimitPreHBombMinute";
        case S::UnlimitPreRainbowBombMinute:
            return "UnlimitPreRainbowBombMinute";
        case S::BoosterShuffle:
            return "BoosterShuffle";
        case S::BoosterHBomb:
            return "BoosterHBomb";
        case S::BoosterVBomb:
            return "BoosterVBomb";
        case S::PreBoosterSimpleBomb:
            return "PreBoosterSimpleBomb";
        case S::PreBoosterHBomb:
            return "PreBoosterHBomb";
        case S::PreBoosterRainbowBomb:
            return "PreBoosterRainbowBomb";
        case S::SoftCoin:
            return "SoftCoin";
        case S::UnlimitHeartHour:
            return "UnlimitHeartHour";
        case S::Heart:
            return "Heart";
        case S::UnlimitHeartMinute:
            return "UnlimitHeartMinute";
        case S::SeasonEventCoin:
            return "SeasonEventCoin";
        case S::LevelUpItem:
            return "LevelUpItem";
        case S::Max:
            return "Max";
    }
    return std::to_string(static_cast<int>(itemIndex));
}

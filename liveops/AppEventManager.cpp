/*
 * Turns game enums and ids into analytics text and passes finished events to the logger. Name
 * tables indexed by enum value feed the NameOf overloads, and GetLogTypeString makes those raw
 * names readable for the parameters that senders build. SendAppEvent looks up the logger service
 * on each call and drops the event when there is none. OnStarted refills the shared temp box from
 * stored preferences, so it has to run before values that depend on that box are reported.
 */
#include "liveops/AppEventManager.h"

#include <array>

#include "core/GlobalSetting.h"
#include "core/PlayerDataManager.h"
#include "core/Utils.h"
#include "engine/Clock.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "liveops/AppEventCommonParameters.h"
#include "liveops/AppEventTempBox.h"
#include "liveops/LocalDataString.h"

namespace {

// Position is meaning here: entry i is the text for the enumerator whose value is i, so the order
// must follow the enum. The size is explicit; too many entries fail to compile, but too few leave
// null pointers at the end, from which NameIn would build a string. Change the size together with
// the list. The same holds for the tables below.
constexpr std::array<const char*, 57> kItemEarnedByNames = {"Initial_Coin_for_New_Player",
                                                            "Timed_Replenish__x__While_Gone",
                                                            "Timed_Replenish__x__While_Playing",
                                                            "Free_Replenish__x__First_Time_No_More_Lives",
                                                            "Free_Lives_for_New_Player",
                                                            "Free_Replenish",
                                                            "Initial_Water_for_New_Player",
                                                            "Initial_Items_When_Unlocked",
                                                            "Initial_Star_Candy_for_New_Player",
                                                            "Level_Clear_Reward",
                                                            "Viral_Alien",
                                                            "Daily_Bonus_Level_Reward",
                                                            "Purchased_with_Real_Money",
                                                            "Purchased_with_Coins",
                                                            "Bonus_Level_Reward",
                                                            "Daily_Bonus",
                                                            "Daily_Bonus_Double_Watch_AD",
                                                            "Event_Reward",
                                                            "CS_Reward",
                                                            "Fanpange_Reward",
                                                            "Welcome_Back_Bonus",
                                                            "Become_a_Hero_Reward",
                                                            "Facebook_Login_Reward",
                                                            "Daily_Spin_Bonus",
                                                            "AD_Watching_Reward",
                                                            "Package_Product",
                                                            "Fast_Level_Achievement_Reward",
                                                            "Friends_Help",
                                                            "Hard_Level_Reward",
                                                            "Metagame__x__Tree_Reward",
                                                            "Rating_Reward",
                                                            "OneCoin",
                                                            "Step_Spin_Bonus",
                                                            "Reward_Life_Message",
                                                            "Guest_Bonus",
                                                            "Random_Box",
                                                            "League",
                                                            "Second_Level_Clear_Reward",
                                                            "Quest_Reward",
                                                            "Quest_All_Clear_Reward",
                                                            "Step_Spin_Tutorial",
                                                            "BonusBox",
                                                            "Free_Coin",
                                                            "CommonEventPack",
                                                            "Episode_Clear_Reward",
                                                            "PiggyBank",
                                                            "HeartRefillSpecialChance",
                                                            "SpeicalOffer",
                                                            "HeartCharge2Hour",
                                                            "EventCoinPack",
                                                            "SeasonEventShop",
                                                            "SeasonEventPackage",
                                                            "SeasonEventSpecialBonus",
                                                            "Other_Reward",
                                                            "Ingame_item_Popup",
                                                            "Move_Continue",
                                                            "Init_item"};
// "Null" differs from the all-capital "NULL" that GetLogTypeString looks for, so this category
// stays "Null" and does not become "N/A".
constexpr std::array<const char*, 14> kCoinCategoryNames = {
    "Null",          "InGameItem", "Heart",           "Move",           "DailySpin",
    "PlayBonusGame", "EventPopup", "AutomaticPopup",  "PreBooster",     "DailyBonusLevel",
    "RandomBox",     "BonusBox",   "CommonEventPack", "SeasonSpinEvent"};
// Indexed by the numeric value of AdAccessedBy. Inserting an entry in the middle without the same
// change in the enum would shift the text of each later value.
constexpr std::array<const char*, 42> kAdAccessedByNames = {"Life_Icon_from_Lobby",
                                                            "No_more_life_Popup",
                                                            "No_more_life_Automatic_Popup",
                                                            "BounsLevelBall_from_Lobby",
                                                            "BounsLevelBall_Automatic_Popup",
                                                            "Levelball_from_Lobby",
                                                            "GameStart_Automatic_Popup",
                                                            "Coin_Store_Popup",
                                                            "Coin_Store_Automatic_Popup",
                                                            "Coin_ADReward_Popup",
                                                            "AD_Booster_Icon_from_Ingame",
                                                            "AD_Package_Popup",
                                                            "AlienMessage",
                                                            "OneCoin_RewardAD_Retry_popup",
                                                            "AD_Help_Popup",
                                                            "Level_Result_Popup",
                                                            "LevelReward_Popup",
                                                            "Guest_GameStartPopup_RankingUI",
                                                            "LifeMessage",
                                                            "StepSpinPopup",
                                                            "StepSpinTutorialPopup",
                                                            "Level_Clear_Click_Next_Button",
                                                            "Game_Continue",
                                                            "Game_Start_HV_Booster",
                                                            "Game_Retry",
                                                            "Game_Exit",
                                                            "Game_Start",
                                                            "Game_Fail",
                                                            "Game_Clear",
                                                            "Game_Next",
                                                            "Game_Clear_Button",
                                                            "DailySpin",
                                                            "DailyFreeCoin",
                                                            "PreMoveBooster",
                                                            "First_Session_Game_Start",
                                                            "Refill1Heart",
                                                            "GameClearRewardSoftCoin50Percent",
                                                            "Step_3_Ads",
                                                            "Move_Failed_3",
                                                            "Random_Item_3",
                                                            "Move_Start_3",
                                                            "Etc"};
constexpr std::array<const char*, 3> kBuildFailedReasonNames = {"InsufficientSoftCoin", "UserCancel", "Etc"};
// The "NULL" entry is matched exactly by GetLogTypeString and becomes "N/A". The __y__ marker
// becomes a dash, so "Friend_Help__y__Hard_Level" reads "Friend Help - Hard Level".
constexpr std::array<const char*, 10> kLevelPlayTypeNames = {"Normal",
                                                             "Hard_Level",
                                                             "Bonus_Level",
                                                             "Friend_Help__y__Normal",
                                                             "Friend_Help__y__Hard_Level",
                                                             "One_Coin",
                                                             "Etc",
                                                             "Daily_Bonus_Level",
                                                             "NULL",
                                                             "Max"};
// The first entry ends in an underscore on purpose of its use: GetLogTypeString recognises it,
// turns that underscore into a space and appends the number of the cleared level.
constexpr std::array<const char*, 12> kFacebookLoginFromWhereNames = {"Auto_Popup__x__Cleared_Level_",
                                                                      "Auto_Popup__x__No_More_Lives",
                                                                      "Title_Screen",
                                                                      "Message_Center",
                                                                      "Heart_Request_Popup",
                                                                      "Bonus_Level_Popup",
                                                                      "Leader_Board__x__Game_Start_Popup",
                                                                      "Leader_Board__x__Game_Result_Popup",
                                                                      "Leader_Board__x__Lobby_Popup",
                                                                      "Option_Popup",
                                                                      "Get_Help_Request_Popup",
                                                                      "ETC"};
constexpr std::array<const char*, 5> kLifeAccessedByNames = {
    "Life_Icon_from_Lobby", "No_more_life_Automatic_Popup", "Message_Center", "Friends_Ranking_UI", "Etc"};
constexpr std::array<const char*, 3> kSessionStartedAsNames = {"Resumed", "Relaunched", "First_Launch"};
constexpr std::array<const char*, 10> kGetPermissionAccessedByNames = {
    "AcceptDialog",          "AutomaticPopup", "InvitePopup", "LeaderBoard_GameStart", "LeaderBoard_GameEnd",
    "LeaderBoard_LobbyIcon", "GetHelp",        "AskForLives", "MessageCenter",         "ETC"};
constexpr std::array<const char*, 2> kMetaGameAccessedByNames = {"Lobby_Icon", "Automatic_Event"};
constexpr std::array<const char*, 4> kStageClearPopupClosedActionNames = {"None", "Next", "Invite", "Close"};
constexpr std::array<const char*, 3> kCoinShopPageExpandedTypeNames = {"Expanded", "Unexpanded", "ETC"};
constexpr std::array<const char*, 3> kPlayerActionNames = {"Game_Over", "Player_Did_Quit",
                                                           "Terminated_Unfinished"};
// The order also sets the number in the purchase funnel event, which sends the enum value plus one
// before the name. Moving an entry would renumber the reported steps.
constexpr std::array<const char*, 3> kPurchaseReachedStepNames = {"PopupOpened", "ClickedPurchaseButton",
                                                                  "Purchased"};
// The popup type parameter of the purchase funnel events comes from here. In names such as
// "Push__x__1_Regular_Coin_Store" the __x__ marker ends up as a colon with a space on each side.
constexpr std::array<const char*, 34> kPurchaseTypeOfPopupNames = {"Regual_Coin_Store",
                                                                   "Starter_Pack_Popup",
                                                                   "Cohort_Sale_Popup__x__2nd_Purchase",
                                                                   "Unlimited_Life_Pack",
                                                                   "Buyback_Pack",
                                                                   "Ingame_Item_Pack",
                                                                   "Push__x__1_More_Expensive_Proposal",
                                                                   "Push__x__1_More_Ingame_Item_Pack",
                                                                   "Push__x__1_Regular_Coin_Store",
                                                                   "Double_Coin_Store",
                                                                   "Step_Double_Coin_Store",
                                                                   "BoosterPackBomb",
                                                                   "BoosterPackHammer",
                                                                   "BoosterPackHBomb",
                                                                   "BoosterPackVBomb",
                                                                   "BoosterPackBomb2",
                                                                   "BoosterCoin9Pack",
                                                                   "BoosterChristmasPack1",
                                                                   "BoosterChristmasPack2",
                                                                   "PeriodEventChristmasPack",
                                                                   "StepSalePackage",
                                                                   "GameOver",
                                                                   "PiggyBankStep1",
                                                                   "PiggyBankStep2",
                                                                   "PiggyBankStep3",
                                                                   "SpecialOffer1",
                                                                   "SpecialOffer2",
                                                                   "SpecialOffer3",
                                                                   "SpecialOffer4",
                                                                   "VideoADFromCoinShop",
                                                                   "HeartCharge2Hour",
                                                                   "EventCoinPack",
                                                                   "SeasonEventPackage",
                                                                   "Others"};
// Indexed by the numeric value of CoinPurchasedProductType, and used for the product type of the
// first purchase event.
constexpr std::array<const char*, 20> kCoinPurchasedProductTypeNames = {
    "Regular_Coin_Pack",    "CoinPackage_1",    "CoinPackage_2",    "CoinPackage_3",    "CoinPackage_4",
    "CoinPackage_5",        "Starter_Pack_1",   "PiggyBankStep_1",  "PiggyBankStep_2",  "PiggyBankStep_3",
    "SpecialOffer1",        "SpecialOffer2",    "SpecialOffer3",    "SpecialOffer4",    "HeartCharge2Hour",
    "EventEpisodeCoinPack", "SeasonEventPack1", "SeasonEventPack2", "SeasonEventPack3", "Etc"};

// Looks up the text for an enum value; the table size is deduced, so the bounds check follows each
// table. A value outside the table yields its number as text: 3 in a table of three entries gives
// "3", and -1 gives "-1". A new enumerator without a table entry therefore shows up in reports as
// a bare number.
template <std::size_t N, class E>
std::string NameIn(const std::array<const char*, N>& names, E v) {
    const int i = static_cast<int>(v);
    // The lower bound is tested while the value is still signed; cast to size_t first, a negative
    // value would become a huge index.
    if (i >= 0 && i < static_cast<int>(N)) return names[static_cast<std::size_t>(i)];
    return std::to_string(i);
}

// Non-overlapping occurrences, left to right.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search text must not be empty: find would match at each position and the loop would not
    // end. The callers here pass non-empty literals.
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Skips the inserted text, so a replacement that contains the search text is not matched
        // again and cannot loop forever.
        pos += to.size();
    }
    return text;
}

}  // namespace

// The single box shared by all users of the class. Being static, it exists apart from any manager
// instance, but it holds the stored values only after OnStarted has run.
AppEventTempBox AppEventManager::m_TempBox;

// The overloads return the raw table name with its underscores and markers. Text meant for reports
// goes through GetLogTypeString afterwards, as the economy senders do. The enum type of the
// argument picks the table, so a plain int has to be cast to the right enum first.
std::string AppEventManager::NameOf(ItemEarnedBy v) {
    return NameIn(kItemEarnedByNames, v);
}

std::string AppEventManager::NameOf(CoinCategory v) {
    return NameIn(kCoinCategoryNames, v);
}

std::string AppEventManager::NameOf(AdAccessedBy v) {
    return NameIn(kAdAccessedByNames, v);
}

std::string AppEventManager::NameOf(BuildFailedReason v) {
    return NameIn(kBuildFailedReasonNames, v);
}

// The enumerator NULL_ carries an underscore because NULL is a macro, while its table text is
// plain "NULL", the form that GetLogTypeString tests for.
std::string AppEventManager::NameOf(LevelPlayType v) {
    return NameIn(kLevelPlayTypeNames, v);
}

// GetLogTypeString calls this overload to recognise the cleared level entry, so that comparison
// follows the table if the text is changed.
std::string AppEventManager::NameOf(FacebookLoginFromWhere v) {
    return NameIn(kFacebookLoginFromWhereNames, v);
}

std::string AppEventManager::NameOf(LifeAccessedBy v) {
    return NameIn(kLifeAccessedByNames, v);
}

std::string AppEventManager::NameOf(SessionStartedAs v) {
    return NameIn(kSessionStartedAsNames, v);
}

std::string AppEventManager::NameOf(GetPermissionAccessedBy v) {
    return NameIn(kGetPermissionAccessedByNames, v);
}

std::string AppEventManager::NameOf(MetaGameAccessedBy v) {
    return NameIn(kMetaGameAccessedByNames, v);
}

std::string AppEventManager::NameOf(StageClearPopupClosedAction v) {
    return NameIn(kStageClearPopupClosedActionNames, v);
}

std::string AppEventManager::NameOf(CoinShopPageExpandedType v) {
    return NameIn(kCoinShopPageExpandedTypeNames, v);
}

std::string AppEventManager::NameOf(PlayerAction v) {
    return NameIn(kPlayerActionNames, v);
}

// Gives only the name; the leading number seen in the funnel event is added by its sender.
std::string AppEventManager::NameOf(PurchaseReachedStep v) {
    return NameIn(kPurchaseReachedStepNames, v);
}

std::string AppEventManager::NameOf(PurchaseTypeOfPopup v) {
    return NameIn(kPurchaseTypeOfPopupNames, v);
}

std::string AppEventManager::NameOf(CoinPurchasedProductType v) {
    return NameIn(kCoinPurchasedProductTypeNames, v);
}

// The step time starts at construction, so a first interval measured from it counts from the
// creation of the manager. The loop fills keys 0 to 74 with labels from "0. Step" to "74. Step".
AppEventManager::AppEventManager() : timeLastStep(AppEventCommonParameters::LocalNow()) {
    // Step labels of a first-launch funnel that is no longer reported.
    for (int i = 0; i < 75; ++i) IntialLaunchFunnel_Steps_Dic[i] = std::to_string(i) + ". Step";
}

// Needs a running world, since the preferences are reached through it. It overwrites the listed
// box fields, so a change made to them earlier and not stored is lost.
void AppEventManager::OnStarted() {
    // Taken from the UTC clock, unlike timeLastStep, which is a local reading; the two must not be
    // subtracted from each other.
    startTimeAfterLogin = Utils::ConvertToTimestamp(AppEventCommonParameters::UtcNow());
    const engine::IPreferenceStore& prefs = GetWorld().Prefs();
    // Short form for looking up preference keys by index. The first three keys below are literal
    // texts instead, so whoever writes those values must use exactly the same spelling.
    auto key = [](LocalDataString::StringIndex i) { return LocalDataString::GetString(i); };
    using SI = LocalDataString::StringIndex;
    // Flags are stored as ints and only exactly 1 reads as true; a missing key or another number
    // reads as false.
    m_TempBox.IsFirstLevelFail = prefs.GetInt("FirstLevelFail", 0) == 1;
    m_TempBox.IsFirstLifeZero = prefs.GetInt("FirstLifeZero", 0) == 1;
    m_TempBox.countFailStreak = prefs.GetInt("CountFailStreak", 0);
    m_TempBox.DungeonOpenCount = prefs.GetInt(key(SI::OCCDungeonOpenCount), 0);
    m_TempBox.FirstGetTokenTime = prefs.GetInt(key(SI::OCCFirstGetTokenTime), 0);
    m_TempBox.TokenCountSwitch = prefs.GetInt(key(SI::OCCTokenCountSwitch), 0) == 1;
    // The one counter here that starts at 1 instead of 0 when nothing is stored.
    m_TempBox.LevelCountForTokenTime = prefs.GetInt(key(SI::OCCLevelCountForTokenTime), 1);
    m_TempBox.DungeonLevelPlayCount = prefs.GetInt(key(SI::OCCDungeonLevelPlayCount), 0);
    m_TempBox.DungeonLevelFailCount = prefs.GetInt(key(SI::OCCDungeonLevelFailCount), 0);
    m_TempBox.MidRewardCountInDungeon = prefs.GetInt(key(SI::OCCMidRewardCountInDungeon), 0);
    m_TempBox.MidRewardCountInEvent = prefs.GetInt(key(SI::OCCMidRewardCountInEvent), 0);
    m_TempBox.MidRewardFailedCount = prefs.GetInt(key(SI::OCCMidRewardFailedCount), 0);
}

// Events built by the senders end here. The parameters are taken by value, so senders can move
// their map in and the version can be added without touching a caller's copy.
void AppEventManager::SendAppEvent(const std::string& appEventName, std::optional<float> valueToSum,
                                   std::optional<engine::AnalyticsParams> parameters) {
    // The world and the service are looked up on each call and not cached, so a logger that
    // appears later is picked up by the next event.
    engine::World* world = engine::World::Current();
    engine::IAppEventLogger* logger = world ? world->GetService<engine::IAppEventLogger>() : nullptr;
    // No queue and no retry: an event sent before the service is up is lost.
    if (!logger) return;
    // Written last, so it replaces a value the sender may have stored under the same key. An event
    // passed without parameters gets no version and is logged with an empty map.
    if (parameters) (*parameters)["VERSION_MOBILE_CLIENT"] = GlobalSetting::ConfigData.AppContentVersion;
    logger->LogEvent(appEventName, valueToSum, parameters ? *parameters : engine::AnalyticsParams{});
}

// Makes a raw enum name readable. Underscores become spaces, and the letters x, y and z standing
// alone between spaces become colon, dash and plus. "Timed_Replenish__x__While_Gone" first becomes
// "Timed Replenish  x  While Gone" with double spaces; the marker then takes one space from each
// side, leaving "Timed Replenish : While Gone".
std::string AppEventManager::GetLogTypeString(const std::string& enumString) {
    // Only the exact text "NULL" is caught; a name that merely contains it goes through the
    // replacements.
    if (enumString == "NULL") return "N/A";
    // Has to come first: the three markers are searched with spaces around them, and those spaces
    // exist only once the underscores are replaced.
    std::string text = ReplaceAll(enumString, "_", " ");
    text = ReplaceAll(text, " x ", ":");
    text = ReplaceAll(text, " y ", "-");
    text = ReplaceAll(text, " z ", "+");
    // Compares the untouched argument, because the text has already been rewritten and would no
    // longer equal the table name.
    if (enumString == NameOf(FacebookLoginFromWhere::Auto_Popup__x__Cleared_Level_)) {
        PlayerDataManager* player = PlayerDataManager::Instance();
        // The cleared level is the one before the current level: at level 12 the result is "Auto
        // Popup : Cleared Level 11". Without player data the level counts as 1, so the text ends
        // in 0.
        text += std::to_string((player ? player->CurrentLevelNo : 1) - 1);
    }
    return text;
}

// Distinguishes only two cases: a level number of 0 or below gives "N/A", and a positive one gives
// "Normal". The other play types are not returned from here.
std::string AppEventManager::GetLevelPlayType(int gid) {
    if (gid <= 0) return GetLogTypeString(NameOf(LevelPlayType::NULL_));
    return NameOf(LevelPlayType::Normal);
}

// Maps a local notification number to its analytics id. Single numbers come first, then the
// ranges; a number in neither, such as 5, 129 or 500, yields an empty string that callers have to
// expect.
std::string AppEventManager::GetLocalNotiPushID(int index) {
    switch (index) {
        case 1:
            return "RETENTION_D00";
        case 2:
            return "RETENTION_D01";
        case 3:
            return "RETENTION_D02";
        case 4:
            return "RETENTION_D03";
        case 6:
            return "LIFE_RESTORED_1";
        case 7:
            return "LIFE_LEFT_INBOX";
        case 8:
            return "LIFE_RESTORED_FULL";
        default:
            break;
    }
    // Continues the retention series that numbers 1 to 4 begin with days 00 to 03. Both ends are
    // included, so the days run from 04 to 28.
    if (index >= 104 && index <= 128) {
        const int day = index - 100;
        // Pads the day to two digits so the ids keep one width: 104 gives "RETENTION_D04" and 110
        // gives "RETENTION_D10".
        return std::string("RETENTION_D") + (day < 10 ? "0" : "") + std::to_string(day);
    }
    // Each of the three blocks of one hundred numbers shares a single id, so the position within
    // the block is not visible in analytics.
    if (index >= 200 && index <= 299) return "ENGAGEMENT_LUNCH_TIME";
    if (index >= 300 && index <= 399) return "ENGAGEMENT_DINNER_TIME";
    if (index >= 400 && index <= 499) return "ENGAGEMENT_BED_TIME";
    return "";
}

// Text for the block type parameter of the block and reward events. The known numbers are 1 to 5
// for colours and 17 to 21 for bombs.
std::string AppEventManager::GetEventBlockType(int earnedType) {
    switch (earnedType) {
        case 1:
            return "0. Orange";
        case 2:
            return "0. Yellow";
        case 3:
            return "0. Green";
        case 4:
            return "0. Blue";
        case 5:
            return "0. Purple";
        case 17:
            return "0. 3x3Bomb";
        case 18:
            return "0. 4x1HBomb";
        case 19:
            return "0. 4x1VBomb";
        case 20:
            return "0. 2x2Bomb";
        case 21:
            return "0. 5x1Bomb";
        // Red has no case of its own, so 0, 6 and unknown numbers are all reported as red. A new
        // block type needs its own case to be told apart.
        default:
            return "0. Red";
    }
}

// Clears the stored D1CheckDay marker once at least a day has passed since the time it holds. It
// sends no event itself, and until that day has passed repeated calls change nothing.
void AppEventManager::CheckD1Day() {
    engine::World* world = engine::World::Current();
    if (!world) return;
    engine::IPreferenceStore& prefs = world->Prefs();
    const int stored = prefs.GetInt("D1CheckDay", 0);
    // 0 doubles as the default for a missing key and as the mark of a finished check, so both end
    // here.
    if (stored == 0) return;
    // The stored seconds are a local clock reading; compare them with the local now as they are.
    const engine::DateTime installed = Utils::UnixTimeStampToDateTime(stored);
    // Both sides must be local readings. Comparing with the UTC now would shift the result by the
    // time zone offset and could clear the marker hours too early or too late.
    if (Utils::GetDurationDay(installed, AppEventCommonParameters::LocalNow()) >= 1) {
        // Writing 0 makes the check one-time: later calls stop at the test for 0 above. The marker
        // stays cleared until something stores a new time under this key.
        prefs.SetInt("D1CheckDay", 0);
        prefs.Save();
    }
}

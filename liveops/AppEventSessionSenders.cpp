// Senders of the session, device, notification, update and ranking events.

#include <algorithm>
#include <cctype>

#include "core/GlobalSetting.h"
#include "liveops/AppEventSenderSupport.h"

using namespace AppEventSupport;

// Mixes common parameters with values read here through the guarded helpers. Without a player the
// coin and star balances go out as 0 and the episode as "EP_1".
void AppEventManager::SendAppEventDailyPlayerStatus() {
    Params d;
    Common(d, P::DID_PLAYER_EVER_PAY);
    Common(d, P::PLATFORM);
    Common(d, P::PLAYER_AVERAGE_PRICE_PER_PURCHASE);
    d["PLAYER_COIN_BALANCE_BEFORE_EVENT"] = Coins();
    Common(d, P::PLAYER_DAYS_SINCE_INSTALL);
    Common(d, P::PLAYER_DAYS_SINCE_LAST_PURCHASE);
    Common(d, P::PLAYER_DAYS_SINCE_LAST_SESSION_END);
    d["PLAYER_EPISODE"] = Tagged("EP_", PlayingEpisodeNo());
    d["PLAYER_STAR_REMAINS_BEFORE_EVNET"] = SoftCoins();
    Common(d, P::PLAYER_TOTAL_PURCHASE_COUNT);
    Common(d, P::PLAYER_TOTAL_SPENT_IN_DOLLAR);
    // The coin balance is sent twice, as a parameter and as the event's numeric value. The
    // parameters are moved into the call, so d must not be used after it.
    SendAppEvent("DAILY_PLAYER_STATUS_M", static_cast<float>(Coins()), std::move(d));
}

// The caller supplies the hours since the last session and the way the session began; the rest
// comes from the common list and the player record. The event carries no numeric value, hence the
// nullopt.
void AppEventManager::SendAppEventPlayerSessionStart(int durationHour, SessionStartedAs sessionStartedAs) {
    Params d;
    List(d,
         {P::PLATFORM, P::OS_VERSION, P::DEVICE_MODEL, P::SCREEN_RESOLUTION, P::PLAYER_TOTAL_SPENT_IN_DOLLAR,
          P::PLAYER_TOTAL_PURCHASE_COUNT, P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_DAYS_SINCE_LAST_PURCHASE,
          P::PLAYER_DAYS_SINCE_LAST_LOGIN, P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::IS_FIRST_SESSION,
          P::DID_PLAYER_EVER_PAY, P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY});
    d["PLAYER_HOURS_SINCE_LAST_SESSION_END"] = durationHour;
    // The enum is first turned into its name, then into the log's wording; the push event reports
    // its start mode through the same two steps, which keeps the two comparable.
    d["SESSION_STARTED_AS"] = GetLogTypeString(NameOf(sessionStartedAs));
    PlayerDataManager* player = Player();
    // Player() can be null here, in which case the ad count is reported as 0.
    d["PLAYER_TOTAL_ADS_COUNT"] = player ? player->adsCount : 0;
    SendAppEvent("PLAYER_SESSION_START_M", std::nullopt, std::move(d));
}

// Built wholly from common parameters, so it needs no arguments and touches no shared state.
void AppEventManager::SendAppEventPlayerADSource() {
    Params d;
    List(d,
         {P::IS_ORGANIC_PRESUMABLY, P::AD_NETWORK, P::AD_CAMPAIGN_NAME, P::PLATFORM, P::DID_PLAYER_EVER_PAY});
    SendAppEvent("SEGMENT_UA_SOURCE_M", std::nullopt, std::move(d));
}

// Measures the time since the previous call, or since the record was made if there was none. One
// start time serves all scenes, so the call belongs at the moment a scene is left, with that scene
// as the argument.
void AppEventManager::SendAppEventTimeSpent(SceneType sceneTypeWhere, int gid) {
    AppEventTempBox& box = Box();
    const engine::DateTime now = AppEventCommonParameters::LocalNow();
    const std::int64_t spanMicros = now.Micros() - box.dateTimeSpendStart.Micros();
    // Restarted before the range check, so a span that is dropped below still ends here and is not
    // added to the next visit.
    box.dateTimeSpendStart = now;
    // Integer division drops the fraction: 599.9 seconds becomes 599 and is still sent, while
    // 600.0 is dropped.
    const std::int64_t s = spanMicros / engine::DateTime::kMicrosPerSecond;
    // A span of ten minutes or more, or one running backwards, is not a real visit.
    if (s < 0 || s > 599) return;
    Params d;
    // The narrowing to int cannot overflow, since s is between 0 and 599 by now.
    d["TIME_SPENT_IN_SECOND"] = static_cast<int>(s);
    d["WHERE"] = AppEventCommonParameters::GetWhereSceneType(sceneTypeWhere);
    Common(d, P::ORIENTATION);
    Gid(d, G::LEVEL_NUMBER, gid);
    Gid(d, G::LEVEL_PLAY_TYPE, gid);
    Common(d, P::DID_PLAYER_EVER_PAY);
    Common(d, P::PLAYER_DAYS_SINCE_INSTALL);
    Common(d, P::PLAYER_DAYS_SINCE_LAST_PURCHASE);
    Common(d, P::PLAYER_DAYS_SINCE_LAST_LOGIN);
    Common(d, P::PLATFORM);
    SendAppEvent("TIME_SPENT_M_2", static_cast<float>(s), std::move(d));
}

// Turns the shortcut's position, counted from 1, into the menu name that is reported. A new
// shortcut needs its own case here, or its use goes unreported.
void AppEventManager::SendAppEventMISCUseIOSShortcutItemMenu(int shortCutIndex) {
    std::string name;
    switch (shortCutIndex) {
        case 1:
            name = "Play Now";
            break;
        case 2:
            name = "Message Center";
            break;
        case 3:
            name = "Star Ranking";
            break;
        default:
            // Index 0, negative numbers and 4 or more leave before a parameter is built, so no
            // event with an empty name is sent.
            return;
    }
    Params d;
    Common(d, P::SESSION_TIME_IN_SECONDS);
    Common(d, P::SESSION_COUNT_PLAY);
    Common(d, P::SESSION_COUNT_FAIL);
    Common(d, P::PLAYER_HEART_REMAINS);
    d["SHORT_CUT_MENU_NAME"] = name;
    SendAppEvent("MISC_IOS_SHORTCUT_MENU_START_M", std::nullopt, std::move(d));
}

// Reports the player's progress and resource balances at the moment of the call; the caller
// decides when the tutorial counts as a problem.
void AppEventManager::SendAppEventMISCExceptionNimbrasTreeTutorial() {
    Params d;
    List(d,
         {P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_COIN_BALANCE_BEFORE_EVENT, P::PLAYER_LEVEL_HIGHEST_PLAYABLE,
          P::SESSION_COUNT_PLAY, P::PLAYER_RESOURCE_REMAINS_WATER, P::PLAYER_RESOURCE_REMAINS_STARCANDY});
    SendAppEvent("MISC_TREE_TUTORIAL_PROBLEM_M", std::nullopt, std::move(d));
}

// Reports the player's answer to the update popup. The value is 1 for a press of the update button
// and 0 otherwise, so its mean over many events is the share of presses.
void AppEventManager::SendAppEventMISCUpdatePopup(bool DidPushUpdateButton) {
    Params d;
    List(d, {P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY, P::PLATFORM});
    // Whether the update was forced is not an argument: it is read from the shared record, so the
    // flag must be set before this call.
    d["IS_FORCED_UPDATE"] = AppEventCommonParameters::GetYesOrNo(Box().forceUpdate);
    d["DID_PUSH_UPDATE_BUTTON"] = AppEventCommonParameters::GetYesOrNo(DidPushUpdateButton);
    SendAppEvent("MISC_UPDATE_POPUP_M", DidPushUpdateButton ? 1.0f : 0.0f, std::move(d));
    // Marks the popup as closed in the shared record once its result has been sent.
    Box().isOpenedUpdatePopup = false;
}

// The caller names the feature that gave the reward and the item index it met; the app version is
// added so that reports can be split by build.
void AppEventManager::SendAppEventMISCUnexpectedRewardItem(int rewardItemIndex, ItemEarnedBy earnedBy) {
    Params d;
    List(d, {P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::DID_PLAYER_EVER_PAY,
             P::PLATFORM});
    d["WHAT_FEATURE"] = NameOf(earnedBy);
    // Sent as text, unlike the counts in other events, so index 7 arrives as "7".
    d["INDEX"] = std::to_string(rewardItemIndex);
    d["SPECIFIC_APP_VERSION"] = GlobalSetting::ConfigData.AppVersion;
    SendAppEvent("MISC_UNEXPECTED_REWARD_M", std::nullopt, std::move(d));
}

// The count is both a parameter and the event's value, so 3 offline plays are sent as 3 and 3.0.
void AppEventManager::SendAppEventMISCOfflinePlayOccured(int playOfflineCount) {
    Params d;
    List(d, {P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::DID_PLAYER_EVER_PAY, P::PLATFORM});
    d["HOW_MANY_PLAYS_OFFINE"] = playOfflineCount;
    SendAppEvent("MISC_OFFLINE_PLAY_OCCURED_M", static_cast<float>(playOfflineCount), std::move(d));
}

// The flag picks both the step text and the value: true gives step one with 0, false gives step
// two with 1. The two choices must stay in line, or the text and the number would contradict each
// other.
void AppEventManager::SendAppEventTavimorCrossPromotionConversionRate(bool isClose,
                                                                      const std::string& accessBy) {
    Params d;
    List(d, {P::DID_PLAYER_EVER_PAY, P::SESSION_COUNT_PLAY, P::PLAYER_DAYS_SINCE_INSTALL,
             P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::PLAYER_HOURS_SINCE_LAST_SESSION_END,
             P::PLAYER_DAYS_SINCE_LAST_SESSION_END, P::PLATFORM});
    d["PLAYER_COIN_BALANCE_BEFORE_EVENT"] = Coins();
    d["ACCESSED_BY"] = accessBy;
    d["CROSSPROMOTION_STEP_REACHED"] = std::string(isClose ? "1. Popup Opened" : "2.Clicked Download Button");
    SendAppEvent("CROSS_PROMOTION_CONVERSION_RATE_M", isClose ? 0.0f : 1.0f, std::move(d));
}

// Here true means the later step, the reverse of the flag in the cross promotion event: DidUpdate
// gives step two with value 1, and false gives step one with 0.
void AppEventManager::SendAppEventMISCUpdateSlideConversionRate(bool DidUpdate,
                                                                const std::string& storeVersion) {
    Params d;
    List(d, {P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::PLATFORM,
             P::DID_PLAYER_EVER_PAY});
    d["UPDATED_COMPLETED_STEP_REACHED"] =
        std::string(DidUpdate ? "2. Push Update Button" : "1. Update Slide Shown");
    // The version comes from the caller and is passed on as it is, with no comparison against the
    // running app.
    d["VERSION_MOBILE_LATEST"] = storeVersion;
    SendAppEvent("MISC_UPDATE_SLIDE_CONVERSION_RATE_M", DidUpdate ? 1.0f : 0.0f, std::move(d));
}

namespace {

// Shared by the back button event and the quit popup's answer, so both describe the player by the
// same fields and can be compared. A field added here reaches both events.
const std::vector<P> kQuitList = {P::PLAYER_DAYS_SINCE_INSTALL,
                                  P::PLAYER_HOURS_SINCE_LAST_SESSION_END,
                                  P::PLAYER_LEVEL_HIGHEST_PLAYABLE,
                                  P::DID_PLAYER_EVER_PAY,
                                  P::PLAYER_TOTAL_SPENT_IN_DOLLAR,
                                  P::PLAYER_TOTAL_PURCHASE_COUNT,
                                  P::SESSION_TIME_IN_MINUTES,
                                  P::SESSION_COUNT_PLAY,
                                  P::TIME_STAMP_DAY,
                                  P::TIME_STAMP_TIME_IN_A_DAY};

// Used by the age gate's start and response events, so that the two can be set side by side.
const std::vector<P> kAgeGateList = {P::DEVICE_MODEL,     P::DID_PLAYER_EVER_PAY,
                                     P::IS_FIRST_SESSION, P::PLAYER_LEVEL_HIGHEST_PLAYABLE,
                                     P::OS_VERSION,       P::PLATFORM};

// Common fields of the three ranking events, read through RankParams, which adds the episode.
const std::vector<P> kRankList = {P::DID_PLAYER_EVER_PAY,
                                  P::PLATFORM,
                                  P::PLAYER_AVERAGE_PRICE_PER_PURCHASE,
                                  P::PLAYER_COIN_BALANCE_BEFORE_EVENT,
                                  P::PLAYER_DAYS_SINCE_INSTALL,
                                  P::PLAYER_DAYS_SINCE_LAST_PURCHASE,
                                  P::PLAYER_DAYS_SINCE_LAST_SESSION_END,
                                  P::PLAYER_LEVEL_HIGHEST_PLAYABLE,
                                  P::PLAYER_TOTAL_PURCHASE_COUNT,
                                  P::PLAYER_TOTAL_SPENT_IN_DOLLAR};

// Returns a fresh set on each call, so a sender may add its own fields without affecting the next
// event.
Params RankParams() {
    Params d;
    List(d, kRankList);
    d["PLAYER_EPISODE"] = Tagged("EP_", PlayingEpisodeNo());
    return d;
}

// Takes its own copy of the text and changes that, so the caller's string stays as it was.
std::string ToUpperAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

// Reports the press itself; what the player then chooses in the popup goes out through the next
// sender.
void AppEventManager::SendAppEventMISCTryToQuitByBackButton() {
    Params d;
    List(d, kQuitList);
    SendAppEvent("MISC_TRY_TO_QUIT_BY_BACK_BUTTON_M", std::nullopt, std::move(d));
}

// Takes the answer as text, reports it unchanged and derives the numeric value from it.
void AppEventManager::SendAppEventMISCPlayerRespondToQuitPopup(const std::string& respond) {
    Params d;
    List(d, kQuitList);
    d["PLAYER_RESPONSE"] = respond;
    // Both answers count as quitting. The match is exact and case matters, so "Quit" gives 1 while
    // "quit", like other text, gives 0. A renamed button must be changed here too.
    const bool quits = respond == "Quit" || respond == "Back Button";
    SendAppEvent("MISC_PLAYER_RESPOND_TO_QUIT_POPUP_M", quits ? 1.0f : 0.0f, std::move(d));
}

// Reports an opened remote push with its texts, its extra data and the way the app came up. The
// shared record's remotePushAs must be set before the call, as it decides which player fields are
// added.
void AppEventManager::SendAppEventPushRemoteNoti(const std::string& pushId, const std::string& title,
                                                 const std::string& message,
                                                 const std::map<std::string, std::string>& dict) {
    Params d;
    // An empty id is replaced by a visible marker, so pushes without an id can still be grouped in
    // reports.
    d["PUSH_ID"] = pushId.empty() ? std::string("N/A") : pushId;
    d["PUSH_TITLE"] = title;
    d["PUSH_MESSAGE"] = message;
    // Extra data goes under prefixed upper-case names, so "campaign" becomes
    // "PUSH_JSON_PARAM_CAMPAIGN". The prefix keeps it apart from the event's own fields. Keys that
    // differ only in case end up under one name.
    for (const auto& [k, v] : dict) d["PUSH_JSON_PARAM_" + ToUpperAscii(k)] = v;
    d["SESSION_STARTED_AS"] = GetLogTypeString(NameOf(Box().remotePushAs));
    // The player's level and purchase figures are added just for a resumed app; with another start
    // mode the event goes out without them.
    if (Box().remotePushAs == SessionStartedAs::Resumed) {
        List(d, {P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::DID_PLAYER_EVER_PAY, P::PLAYER_TOTAL_SPENT_IN_DOLLAR,
                 P::PLAYER_TOTAL_PURCHASE_COUNT, P::PLAYER_DAYS_SINCE_LAST_PURCHASE});
    }
    // Added for every start mode, after the conditional fields.
    List(d, {P::PLAYER_DAYS_SINCE_INSTALL, P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY, P::PLATFORM,
             P::PLAYER_HOURS_SINCE_LAST_SESSION_END, P::PLAYER_DAYS_SINCE_LAST_SESSION_END});
    SendAppEvent("PUSH_NOTI_GLOBAL_OPENED_M", std::nullopt, std::move(d));
}

// Unlike the remote push, this reports the player figures whatever the start mode. The id is
// derived from the notification's index, and no title or start mode is sent.
void AppEventManager::SendAppEventPushNoti(int index, const std::string& message) {
    Params d;
    d["PUSH_ID"] = GetLocalNotiPushID(index);
    d["PUSH_MESSAGE"] = message;
    List(d, {P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::DID_PLAYER_EVER_PAY, P::PLAYER_DAYS_SINCE_INSTALL,
             P::PLAYER_DAYS_SINCE_LAST_PURCHASE, P::PLAYER_TOTAL_SPENT_IN_DOLLAR,
             P::PLAYER_TOTAL_PURCHASE_COUNT, P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY, P::PLATFORM,
             P::PLAYER_HOURS_SINCE_LAST_SESSION_END, P::PLAYER_DAYS_SINCE_LAST_SESSION_END});
    SendAppEvent("PUSH_NOTI_LOCAL_OPENED_M", std::nullopt, std::move(d));
}

// Sent without an age; the answer follows in its own event with the same base fields.
void AppEventManager::SendAppEventAgeGateStart() {
    Params d;
    List(d, kAgeGateList);
    SendAppEvent("PLAYER_AGE_GATE_START", std::nullopt, std::move(d));
}

void AppEventManager::SendAppEventAgeGateResponse(int age) {
    Params d;
    List(d, kAgeGateList);
    // Limits the reported age to 0 through 100: 150 is sent as 100 and -3 as 0, while 34 stays 34.
    d["PLAYER_AGE"] = std::clamp(age, 0, 100);
    SendAppEvent("PLAYER_AGE", std::nullopt, std::move(d));
}

// Opening and confirming send the same fields, so just the event name tells the two steps apart.
void AppEventManager::SendAppEventRankNickNameOpen() {
    SendAppEvent("RANK_NICKNAME_OPEN", std::nullopt, RankParams());
}

void AppEventManager::SendAppEventRankNickNameConfirm() {
    SendAppEvent("RANK_NICKNAME_CONFIRM", std::nullopt, RankParams());
}

// Adds the ranking press count to the shared ranking fields. The count is read as it stands and
// not raised here, so whether this opening is included depends on when the caller raises it.
void AppEventManager::SendAppEventRankOpen() {
    Params d = RankParams();
    PlayerDataManager* player = Player();
    d["RANK_OPEN_COUNT"] = player ? player->PressRankingCount : 0;
    SendAppEvent("RANK_OPEN", std::nullopt, std::move(d));
}

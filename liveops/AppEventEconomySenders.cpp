// Senders of the heart, purchase, spin, random box and event block events.

#include "liveops/AppEventSenderSupport.h"

using namespace AppEventSupport;

namespace {

// Turns a three-state int into analytics text. The two matching values are arguments, so a caller
// can swap them: YesNoOrNA(1, 0, 1) gives "NO". A value that matches neither, such as -1, gives
// "N/A".
std::string YesNoOrNA(int value, int yes, int no) {
    if (value == yes) return "YES";
    if (value == no) return "NO";
    return "N/A";
}

// Shared by the BLOCK_EARNED and REWARD_EARNED senders, so an entry added or removed here changes
// the parameters of both events.
const std::vector<P> kBlockList = {P::PLAYER_DAYS_SINCE_INSTALL,     P::PLAYER_TOTAL_PURCHASE_COUNT,
                                   P::PLAYER_TOTAL_SPENT_IN_DOLLAR,  P::SESSION_COUNT_PLAY,
                                   P::SESSION_COUNT_CLEAR,           P::SESSION_COUNT_FAIL,
                                   P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::AB_TEST_TYPE};

// Shared by the random box result and the close-by-X event, which keeps their common parameters
// comparable. The close event adds the highest playable level itself.
const std::vector<P> kRandomBoxList = {P::DID_PLAYER_EVER_PAY, P::PLATFORM, P::SESSION_TIME_IN_MINUTES,
                                       P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY};

// The common head of the button, cancel and confirm steps of the purchase funnel.
Params FunnelStepParams(AppEventManager::PurchaseTypeOfPopup popupType, int coinBefore) {
    // Overwrites the time of the previous step. Whoever needs that earlier time must read it
    // before this runs; the step senders take their elapsed seconds as an argument instead of
    // working them out here.
    Box().PurchaseFunnelStepElapsedTime = AppEventCommonParameters::LocalNow();
    Params d;
    List(d, {P::WHERE, P::NEEDED_COINS_FOR_WHAT, P::PLATFORM, P::PLAYER_HEART_REMAINS,
             P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_DAYS_SINCE_LAST_PURCHASE,
             P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::SESSION_TIME_IN_SECONDS});
    // NameOf gives the raw name and GetLogTypeString makes it readable:
    // "Cohort_Sale_Popup__x__2nd_Purchase" is sent as "Cohort Sale Popup : 2nd Purchase".
    d["TYPE_OF_POPUP"] = AppEventManager::GetLogTypeString(AppEventManager::NameOf(popupType));
    // Passed in rather than read here because the steps differ: button and cancel hand over the
    // balance of the moment, confirm hands over a balance its own caller supplied.
    d["PLAYER_COIN_BALANCE_BEFORE_EVENT"] = coinBefore;
    return d;
}

}  // namespace

// The heart count goes out twice, as a parameter and as the event's value to sum, so totals can be
// taken without reading the parameters.
void AppEventManager::SendAppEventHeartEarned(int getHeart, ItemEarnedBy earnedBy) {
    Params d;
    d["EARNED_BY"] = GetLogTypeString(NameOf(earnedBy));
    d["HOW_MANY_HEARTS"] = getHeart;
    Common(d, P::PLAYER_DAYS_SINCE_INSTALL);
    Common(d, P::SESSION_COUNT_PLAY);
    Common(d, P::TIME_STAMP_DAY);
    Common(d, P::TIME_STAMP_TIME_IN_A_DAY);
    Common(d, P::AB_TEST_TYPE);
    SendAppEvent("HEART_EARNED", static_cast<float>(getHeart), std::move(d));
}

// Sent without a value to sum. The level comes from the caller, while the fail streak is taken
// from the shared box and is as current as its last update.
void AppEventManager::SendAppEventHeartNoMoreHearts(int lastPlayedLevel) {
    Params d;
    Common(d, P::PLAYER_TOTAL_SPENT_IN_DOLLAR);
    Common(d, P::PLAYER_TOTAL_PURCHASE_COUNT);
    Common(d, P::PLAYER_DAYS_SINCE_INSTALL);
    Common(d, P::PLAYER_DAYS_SINCE_LAST_PURCHASE);
    Common(d, P::PLAYER_DAYS_SINCE_LAST_LOGIN);
    Common(d, P::PLAYER_LEVEL_HIGHEST_PLAYABLE);
    Gid(d, G::LEVEL_NUMBER_LAST_PLAYED, lastPlayedLevel);
    d["COUNT_FAIL_STREAK"] = Box().countFailStreak;
    Common(d, P::SESSION_TIME_IN_SECONDS);
    Common(d, P::SESSION_COUNT_PLAY);
    Common(d, P::SESSION_COUNT_CLEAR);
    Common(d, P::SESSION_COUNT_FAIL);
    SendAppEvent("LIFE_NO_MORE_HEARTS", std::nullopt, std::move(d));
}

// Must be called before the player's last bonus time is moved to this collection; otherwise both
// the day count and the value to sum come out near zero. The reward value is accepted but not
// sent.
void AppEventManager::SendAppEventDailySpinBonusCollected(bool isAutoPopup, int spinIndex,
                                                          ServerItemIndex iid, int /*rewardValue*/,
                                                          bool spinByCoin) {
    PlayerDataManager* player = Player();
    const engine::DateTime now = AppEventCommonParameters::LocalNow();
    // Without player data the span is 0, which reports 0 days just like a bonus collected a moment
    // ago.
    const std::int64_t spanMicros = player ? now.Micros() - player->lastRecvDailyBonusDateTime.Micros() : 0;
    // Integer division drops the part day: a span of 36 hours gives 1 here, while the value to sum
    // below keeps 1.5.
    const std::int64_t days = spanMicros / engine::DateTime::kMicrosPerDay;
    const double hours = static_cast<double>(spanMicros) / (3600.0 * engine::DateTime::kMicrosPerSecond);

    Params d;
    d["DAYS_SINCE_LAST_BONUS_COLLECTED"] = static_cast<int>(days);
    d["REWARD_INDEX"] = spinIndex;
    d["REWARD_TYPE"] = AppEventCommonParameters::GetServerItemRewardType(iid, true);
    Common(d, P::PLAYER_LEVEL_HIGHEST_PLAYABLE);
    Common(d, P::DID_PLAYER_EVER_PAY);
    d["ACCESSED_BY"] = std::string(isAutoPopup ? "Automatic Popup" : "Icon in Lobby");
    Common(d, P::PLAYER_DAYS_SINCE_INSTALL);
    Common(d, P::TIME_STAMP_DAY);
    Common(d, P::TIME_STAMP_TIME_IN_A_DAY);
    // Read at the time of the call, so it is the balance before the spin only if the caller has
    // not yet changed the coins.
    d["PLAYER_COIN_BALANCE_BEFORE_EVENT"] = Coins();
    Common(d, P::SESSION_TIME_IN_SECONDS);
    d["SPIN_TYPE"] = std::string(spinByCoin ? "Coin" : "Free");
    // The value to sum is the span in fractional days, for example 6 hours as 0.25, although the
    // parameter carries whole days.
    SendAppEvent("DAILY_SPIN_COLLECTED", static_cast<float>(hours) / 24.0f, std::move(d));
}

// Each call sends the event; deciding that a purchase is the player's first is left to the caller.
// The balance before the purchase is also the caller's, since coins may already have been added.
void AppEventManager::SendAppEventFirstTimePurchase(int gid, int userCoinBefore, int getCoin,
                                                    float priceDollar,
                                                    CoinPurchasedProductType coinPurchasedProductType) {
    Params d;
    d["PLAYER_COIN_BALANCE_BEFORE_EVENT"] = userCoinBefore;
    Common(d, P::PLAYER_DAYS_SINCE_INSTALL);
    Common(d, P::PLAYER_LEVEL_HIGHEST_PLAYABLE);
    Common(d, P::AB_TEST_TYPE);
    Gid(d, G::LEVEL_NUMBER, gid);
    d["HOW_MANY_COINS"] = getCoin;
    d["PRICE_IN_DOLLAR"] = priceDollar;
    Common(d, P::WHERE);
    d["PRODUCT_TYPE"] = GetLogTypeString(NameOf(coinPurchasedProductType));
    // Taken from a flag in the shared box, which has to be set before this call for the location
    // to be right.
    d["ACCESS_LOCATION"] = std::string(Box().isAutoStarterPack ? "PopUp" : "Icon");
    SendAppEvent("FIRST_PURCHASES_M", static_cast<float>(getCoin), std::move(d));
}

void AppEventManager::SendAppEventHeartConsumed(PlayerAction playerAction, int gid) {
    Params d;
    d["PLAYER_ACTION"] = GetLogTypeString(NameOf(playerAction));
    Gid(d, G::LEVEL_NUMBER, gid);
    Common(d, P::TIME_STAMP_DAY);
    Common(d, P::TIME_STAMP_TIME_IN_A_DAY);
    Common(d, P::PLAYER_TOTAL_PURCHASE_COUNT);
    Common(d, P::AB_TEST_TYPE);
    // The value is a fixed -1, so summing the event gives the number of hearts used as a negative
    // total, opposite in sign to HEART_EARNED.
    SendAppEvent("HEART_CONSUMED", -1.0f, std::move(d));
}

void AppEventManager::SendAppEventHeartPurchased(int getHeart, int userCoinBefore, int price,
                                                 int lastPlayedLevel) {
    Params d;
    d["HOW_MANY_HEARTS"] = getHeart;
    d["PRICE_IN_COIN"] = price;
    // The box keeps this as an int and not a bool, so a value other than 1 or 0 can be reported as
    // "N/A".
    d["DID_CLEAR_LAST_PLAYED_LEVEL"] = YesNoOrNA(Box().didClearLastPlayedLevel, 1, 0);
    Gid(d, G::LEVEL_NUMBER_LAST_PLAYED, lastPlayedLevel);
    d["PLAYER_COIN_BALANCE_BEFORE_EVENT"] = userCoinBefore;
    Common(d, P::PLAYER_HEART_REMAINS);
    Common(d, P::PLAYER_DAYS_SINCE_INSTALL);
    Common(d, P::PLAYER_LEVEL_HIGHEST_PLAYABLE);
    Common(d, P::PLAYER_TOTAL_SPENT_IN_DOLLAR);
    Common(d, P::PLAYER_TOTAL_PURCHASE_COUNT);
    Common(d, P::TIME_STAMP_DAY);
    Common(d, P::TIME_STAMP_TIME_IN_A_DAY);
    SendAppEvent("HEART_PURCHASED", static_cast<float>(getHeart), std::move(d));
}

// isAll is three-state: 1 is yes, 0 is no and other values give "N/A". The source of the request
// comes from the shared box, so it must be stored there before sending.
void AppEventManager::SendAppEventLifeRequestToFriends(int requestCount, int requestAvailableCount, int isAll,
                                                       bool isManualSelect) {
    Params d;
    List(d, {P::PLAYER_DAYS_SINCE_INSTALL, P::WHERE, P::SESSION_COUNT_PLAY, P::DID_PLAYER_EVER_PAY,
             P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY});
    d["ACCESSED_BY"] = GetLogTypeString(NameOf(Box().askLifeAccessedBy));
    d["IS_ALL_OPTION_SELECTED"] = YesNoOrNA(isAll, 1, 0);
    // Here the manual choice is its own argument and is ignored when isAll is -1. The life send
    // event derives it from the all option instead.
    d["DID_SELECTED_FRIENDS_MANUALY"] =
        isAll == -1 ? std::string("N/A") : AppEventCommonParameters::GetYesOrNo(isManualSelect);
    d["NUMBER_OF_FRIENDS_TO_SEND"] = requestCount;
    d["NUMBER_OF_FRIENDS_AVAILABLE_TO_SEND"] = requestAvailableCount;
    SendAppEvent("LIFE_REQUEST_SENT_M", static_cast<float>(requestCount), std::move(d));
}

void AppEventManager::SendAppEventLifeSendSent(int sentCount, int sentAvailableCount, int isCheckAll) {
    Params d;
    List(d, {P::PLAYER_DAYS_SINCE_INSTALL, P::DID_PLAYER_EVER_PAY, P::TIME_STAMP_DAY,
             P::TIME_STAMP_TIME_IN_A_DAY});
    d["ACCESSED_BY"] = GetLogTypeString(NameOf(Box().sendLifeAccessedBy));
    d["IS_ALL_OPTION_SELECTED"] = YesNoOrNA(isCheckAll, 1, 0);
    // The yes and no values are swapped compared with the line above, so the two answers are
    // opposites: 1 gives "NO" here and 0 gives "YES". Another value gives "N/A" for both.
    d["DID_SELECTED_FRIENDS_MANUALY"] = YesNoOrNA(isCheckAll, 0, 1);
    d["NUMBER_OF_FRIENDS_TO_SEND"] = sentCount;
    d["NUMBER_OF_FRIENDS_AVAILABLE_TO_SEND"] = sentAvailableCount;
    SendAppEvent("LIFE_SEND_SENT_M", static_cast<float>(sentCount), std::move(d));
}

// One event name serves all steps, told apart by the step parameter. Unlike the separate step
// events, it leaves the step time in the shared box untouched.
void AppEventManager::SendAppEventPurchaseFunnelConversionRate(PurchaseTypeOfPopup popupType,
                                                               PurchaseReachedStep step, int userCoinBefore,
                                                               int listIndexByPosition, float priceDollar,
                                                               int popupOpenDurationTimeSec) {
    Params d;
    List(d,
         {P::PLATFORM, P::PLAYER_HEART_REMAINS, P::PLAYER_DAYS_SINCE_INSTALL,
          P::PLAYER_DAYS_SINCE_LAST_PURCHASE, P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::SESSION_TIME_IN_SECONDS});
    // Adding 1 makes the numbering start at one, so reports sort in funnel order: the step with
    // value 1 is sent as "2. ClickedPurchaseButton".
    d["PURCHASE_STEP_REACHED"] =
        std::to_string(static_cast<int>(step) + 1) + ". " + GetLogTypeString(NameOf(step));
    d["TYPE_OF_POPUP"] = GetLogTypeString(NameOf(popupType));
    Common(d, P::WHERE);
    Common(d, P::NEEDED_COINS_FOR_WHAT);
    d["PLAYER_COIN_BALANCE_BEFORE_EVENT"] = userCoinBefore;
    d["POSITION_IN_THE_LIST"] = listIndexByPosition;
    d["PRICE_IN_DOLLAR"] = priceDollar;
    d["TIME_ELAPSED_SINCE_POPUP_OPENED"] = popupOpenDurationTimeSec;
    // Only the Purchased step counts as 1, so the sum of the values is the number of purchases
    // among the reported steps.
    SendAppEvent("PURCHASE_FUNNEL_CONVERSION_RATE_M_1", step == PurchaseReachedStep::Purchased ? 1.0f : 0.0f,
                 std::move(d));
}

// Stamps the step time like the later steps do, but builds its own list: it adds the day and time
// stamps and leaves out the session seconds.
void AppEventManager::SendAppEventPurchaseFunnelPopupShown(PurchaseTypeOfPopup popupType) {
    Box().PurchaseFunnelStepElapsedTime = AppEventCommonParameters::LocalNow();
    Params d;
    List(d, {P::WHERE, P::NEEDED_COINS_FOR_WHAT, P::PLATFORM, P::TIME_STAMP_DAY, P::TIME_STAMP_TIME_IN_A_DAY,
             P::PLAYER_HEART_REMAINS, P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_DAYS_SINCE_LAST_PURCHASE,
             P::PLAYER_LEVEL_HIGHEST_PLAYABLE});
    d["TYPE_OF_POPUP"] = GetLogTypeString(NameOf(popupType));
    d["PLAYER_COIN_BALANCE_BEFORE_EVENT"] = Coins();
    SendAppEvent("PURCHASE_FUNNEL_POPUP_SHOWN_M_1", std::nullopt, std::move(d));
}

// Coins() is read as the button event is built, and the shared head also restamps the step time.
void AppEventManager::SendAppEventPurchaseFunnelButtonClicked(PurchaseTypeOfPopup popupType,
                                                              int listIndexByPosition, float priceDollar,
                                                              int popupOpenDurationTimeSec) {
    Params d = FunnelStepParams(popupType, Coins());
    d["POSITION_IN_THE_LIST"] = listIndexByPosition;
    d["PRICE_IN_DOLLAR"] = priceDollar;
    d["TIME_ELAPSED_SINCE_LAST_STEP_IN_SEC"] = popupOpenDurationTimeSec;
    SendAppEvent("PURCHASE_FUNNEL_BUTTON_CLICKED_M_1", std::nullopt, std::move(d));
}

// Carries no list position, unlike the button event; price and elapsed seconds are the caller's.
void AppEventManager::SendAppEventPurchaseFunnelCanceled(PurchaseTypeOfPopup popupType, float priceDollar,
                                                         int popupOpenDurationTimeSec) {
    Params d = FunnelStepParams(popupType, Coins());
    d["PRICE_IN_DOLLAR"] = priceDollar;
    d["TIME_ELAPSED_SINCE_LAST_STEP_IN_SEC"] = popupOpenDurationTimeSec;
    SendAppEvent("PURCHASE_FUNNEL_CANCELED_M_1", std::nullopt, std::move(d));
}

// Takes the earlier balance as an argument, because by confirmation the current balance may
// already include the bought coins.
void AppEventManager::SendAppEventPurchaseFunnelConfirmed(PurchaseTypeOfPopup popupType, int userCoinBefore,
                                                          float priceDollar, int popupOpenDurationTimeSec) {
    Params d = FunnelStepParams(popupType, userCoinBefore);
    d["PRICE_IN_DOLLAR"] = priceDollar;
    d["TIME_ELAPSED_SINCE_LAST_STEP_IN_SEC"] = popupOpenDurationTimeSec;
    SendAppEvent("PURCHASE_FUNNEL_CONFIRMED_M_1", std::nullopt, std::move(d));
}

// The level, the coin flag and the owned coins are accepted but not sent.
void AppEventManager::SendAppEventRandomBoxResult(int howManyBoxesOpened, int /*gid*/, bool /*openByCoin*/,
                                                  int /*ownedCoin*/, ServerItemIndex iid, int rewardValue) {
    Params d;
    List(d, kRandomBoxList);
    d["HOW_MANY_BOXES_OPENED"] = howManyBoxesOpened;
    d["REWARD_TYPE"] = AppEventCommonParameters::GetServerItemRewardType(iid, true);
    d["REWARD_TYPE_SPECIFIC"] = AppEventCommonParameters::GetServerItemRewardTypeSpecific(iid, rewardValue);
    // Only a count of exactly 2 scores 1; opening one box or three boxes scores 0.
    SendAppEvent("RANDOMBOX_CONVERSION_M", howManyBoxesOpened == 2 ? 1.0f : 0.0f, std::move(d));
}

void AppEventManager::SendAppEventRandomBoxClosedByX() {
    Params d;
    List(d, kRandomBoxList);
    Common(d, P::PLAYER_LEVEL_HIGHEST_PLAYABLE);
    SendAppEvent("RANDOMBOX_CLOSED_BY_X", std::nullopt, std::move(d));
}

void AppEventManager::SendAppEventSeansonSpinEventCollected(const std::string& eventName, int gid,
                                                            int retryCount, int spinIndex,
                                                            const std::string& rewardType) {
    Params d;
    List(d, {P::DID_PLAYER_EVER_PAY, P::PLATFORM, P::PLAYER_COIN_BALANCE_BEFORE_EVENT});
    // The number is stored directly, not through the Gid helper that the heart and purchase
    // senders use.
    d["LEVEL_NUMBER"] = gid;
    d["COMMONEVENT_SPIN_COUNT"] = retryCount;
    // The limit belongs to the upper group: 49 coins give "50 Coin Under Spin" and 50 give "50
    // Coin Up Spin".
    d["COMMONEVENT_SPIN_TYPE"] = std::string(Coins() < 50 ? "50 Coin Under Spin" : "50 Coin Up Spin");
    d["COMMONEVENT_ITEM_INDEX"] = spinIndex;
    d["COMMONEVENT_NAME"] = eventName;
    // Derived from the retry count: 0 is the free spin, and another count is reported as paid with
    // coins.
    d["SPIN_TYPE"] = std::string(retryCount != 0 ? "Coin" : "Free");
    d["COMMONEVEBT_SPIN_REWARD_TYPE"] = rewardType;
    SendAppEvent("COMMONEVENT_SPIN_COLLECTED", std::nullopt, std::move(d));
}

// The balances before and after are sent as given and are not compared with the earned count, so
// the caller must keep the three consistent.
void AppEventManager::SendAppEventBlockEarned(int earnedCount, int prevEventBlockCount,
                                              int afterEventBlockCount, int lv, int earnedType) {
    Params d;
    List(d, kBlockList);
    d.emplace("HOW_MANY_BLOCKS", earnedCount);
    d.emplace("BLOCK_TYPE", GetEventBlockType(earnedType));
    d.emplace("PLAYER_BLOCK_BALANCE_BEFORE_EVENT", prevEventBlockCount);
    d.emplace("PLAYER_BLOCK_BALANCE_AFTER_EVENT", afterEventBlockCount);
    d.emplace("EARN_LEVEL", Tagged("Lv", lv));
    SendAppEvent("BLOCK_EARNED", static_cast<float>(earnedCount), std::move(d));
}

// Uses the same block texts as BLOCK_EARNED, where an unlisted type number is reported as "0.
// Red". It has no value to sum.
void AppEventManager::SendAppEventRewardEarned(int rewardStep, int earnedType) {
    Params d;
    List(d, kBlockList);
    d.emplace("REWARD_STEP", Tagged("STEP_", rewardStep));
    d.emplace("BLOCK_TYPE", GetEventBlockType(earnedType));
    SendAppEvent("REWARD_EARNED", std::nullopt, std::move(d));
}

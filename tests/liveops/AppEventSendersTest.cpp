/*
 * Calls the static event senders one by one and compares the recorded name, value and parameters
 * with what the player, the clock and the session record m_TempBox held at that moment. Some
 * parameters come from the call's arguments, others from that shared state, and the tests choose
 * differing numbers to tell the two apart. Where one event is sent repeatedly, the records are
 * cleared in between, so the lookup by name sees the latest send. Several senders also write to
 * m_TempBox, which makes the order of calls matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/liveops/AppEventFixture.h"

namespace {

using AM = AppEventManager;
using S = std::string;

class AppEventSendersTest : public AppEventFixture {
protected:
    // A paying player who installed three days ago and last logged in yesterday.
    void MakeVeteran() {
        player->PayCount = 2;
        player->PayTotalDollar = 4.98f;
        // The last payment is kept as text, so this also takes the date through its text form. Day
        // counts drop the fraction: 9.5 days is sent as 9, 26 hours as 1 and 77 hours as 3.
        player->LastPayUnixTimeStamp = kNow.AddDays(-9.5).ToText();
        player->lastLoginDateTime = kNow.AddHours(-26);
        // The install date is read from the session record, not from the player, so it has to be
        // set there.
        AM::m_TempBox.installDateTime = kNow.AddHours(-77);
    }
};

TEST_F(AppEventSendersTest, SessionStartCarriesTheCommonParametersOfTheMoment) {
    MakeVeteran();
    // The 7 is the caller's count of hours since the last session end and is sent as given.
    AM::SendAppEventPlayerSessionStart(7, AM::SessionStartedAs::First_Launch);
    auto r = Only("PLAYER_SESSION_START_M");
    EXPECT_FALSE(r.valueToSum.has_value());
    // Comparing the whole map catches an extra or missing key as well as a wrong value. The kind
    // of value counts too: 4.98f must be sent as a float and 2 as an integer.
    const Params expected = {
        {"PLATFORM", S("Mobile Android")},
        {"OS_VERSION", S("N/A")},
        {"DEVICE_MODEL", S("N/A")},
        {"SCREEN_RESOLUTION", S("720x1280")},
        {"PLAYER_TOTAL_SPENT_IN_DOLLAR", 4.98f},
        {"PLAYER_TOTAL_PURCHASE_COUNT", 2},
        {"PLAYER_DAYS_SINCE_INSTALL", 3},
        {"PLAYER_DAYS_SINCE_LAST_PURCHASE", 9},
        {"PLAYER_DAYS_SINCE_LAST_LOGIN", 1},
        {"PLAYER_LEVEL_HIGHEST_PLAYABLE", S("Lv12")},
        {"IS_FIRST_SESSION", S("NO")},
        {"DID_PLAYER_EVER_PAY", S("YES")},
        {"TIME_STAMP_DAY", S("TUE")},
        {"TIME_STAMP_TIME_IN_A_DAY", S("14:30")},
        {"PLAYER_HOURS_SINCE_LAST_SESSION_END", 7},
        {"SESSION_STARTED_AS", S("First Launch")},
        {"PLAYER_TOTAL_ADS_COUNT", 4},
        {"VERSION_MOBILE_CLIENT", S("1.2")},
    };
    EXPECT_EQ(r.params, expected);
}

TEST_F(AppEventSendersTest, DailyStatusAndAdSource) {
    AM::SendAppEventDailyPlayerStatus();
    auto status = Only("DAILY_PLAYER_STATUS_M");
    // The value to sum is the coin balance, the same 120 that appears among the parameters.
    EXPECT_EQ(status.valueToSum, 120.0f);
    // This player has never paid, which gives the edge values: -1 for days since a purchase that
    // did not happen, and an average price of 0 with no division by the zero purchase count. The
    // average is an integer here while the total spent is a float.
    const Params expected = {
        {"DID_PLAYER_EVER_PAY", S("NO")},           {"PLATFORM", S("Mobile Android")},
        {"PLAYER_AVERAGE_PRICE_PER_PURCHASE", 0},   {"PLAYER_COIN_BALANCE_BEFORE_EVENT", 120},
        {"PLAYER_DAYS_SINCE_INSTALL", 0},           {"PLAYER_DAYS_SINCE_LAST_PURCHASE", -1},
        {"PLAYER_DAYS_SINCE_LAST_SESSION_END", -1}, {"PLAYER_EPISODE", S("EP_2")},
        {"PLAYER_STAR_REMAINS_BEFORE_EVNET", 7},    {"PLAYER_TOTAL_PURCHASE_COUNT", 0},
        {"PLAYER_TOTAL_SPENT_IN_DOLLAR", 0.0f},     {"VERSION_MOBILE_CLIENT", S("1.2")},
    };
    EXPECT_EQ(status.params, expected);

    AM::SendAppEventPlayerADSource();
    EXPECT_EQ(Only("SEGMENT_UA_SOURCE_M").params, (Params{{"IS_ORGANIC_PRESUMABLY", S("YES")},
                                                          {"AD_NETWORK", S("N/A")},
                                                          {"AD_CAMPAIGN_NAME", S("N/A")},
                                                          {"PLATFORM", S("Mobile Android")},
                                                          {"DID_PLAYER_EVER_PAY", S("NO")},
                                                          {"VERSION_MOBILE_CLIENT", S("1.2")}}));
}

TEST_F(AppEventSendersTest, HeartEvents) {
    AM::SendAppEventHeartEarned(2, AM::ItemEarnedBy::Daily_Spin_Bonus);
    auto earned = Only("HEART_EARNED");
    // The number of hearts is sent twice, as the value to sum and as HOW_MANY_HEARTS.
    EXPECT_EQ(earned.valueToSum, 2.0f);
    EXPECT_EQ(earned.params, (Params{{"EARNED_BY", S("Daily Spin Bonus")},
                                     {"HOW_MANY_HEARTS", 2},
                                     {"PLAYER_DAYS_SINCE_INSTALL", 0},
                                     {"SESSION_COUNT_PLAY", 0},
                                     {"TIME_STAMP_DAY", S("TUE")},
                                     {"TIME_STAMP_TIME_IN_A_DAY", S("14:30")},
                                     {"A_B_TEST_TYPE", S("UI/UX:B")},
                                     {"VERSION_MOBILE_CLIENT", S("1.2")}}));

    // The fail streak is read from the session record; the sender's one argument is the level.
    AM::m_TempBox.countFailStreak = 4;
    hw.clock().SetLocal(kNow.AddSeconds(25));
    AM::SendAppEventHeartNoMoreHearts(11);
    auto none = Only("LIFE_NO_MORE_HEARTS");
    EXPECT_FALSE(none.valueToSum.has_value());
    EXPECT_EQ(none.params.at("LEVEL_NUMBER_LAST_PLAYED"), engine::AnalyticsValue{11});
    EXPECT_EQ(none.params.at("COUNT_FAIL_STREAK"), engine::AnalyticsValue{4});
    // Session time is sent in coarse steps and not to the second: 25 seconds after kNow reads 30,
    // while the daily spin test reads 0 at kNow itself.
    EXPECT_EQ(none.params.at("SESSION_TIME_IN_SECONDS"), engine::AnalyticsValue{30});
    // The count guards against extra keys where the test does not spell out the whole map.
    EXPECT_EQ(none.params.size(), 13u);

    AM::SendAppEventHeartConsumed(AM::PlayerAction::Player_Did_Quit, 8);
    auto consumed = Only("HEART_CONSUMED");
    // A spent heart counts as -1, so summing the values nets consumption against hearts earned.
    EXPECT_EQ(consumed.valueToSum, -1.0f);
    EXPECT_EQ(consumed.params.at("PLAYER_ACTION"), engine::AnalyticsValue{S("Player Did Quit")});
    // The level is text with a prefix here, but a plain integer in LIFE_NO_MORE_HEARTS above.
    EXPECT_EQ(consumed.params.at("LEVEL_NUMBER"), engine::AnalyticsValue{S("Lv8")});

    AM::SendAppEventHeartPurchased(5, 300, 90, 11);
    auto bought = Only("HEART_PURCHASED");
    EXPECT_EQ(bought.valueToSum, 5.0f);
    // No last played level has been recorded as cleared or failed, so the answer is N/A and not
    // NO.
    EXPECT_EQ(bought.params.at("DID_CLEAR_LAST_PLAYED_LEVEL"), engine::AnalyticsValue{S("N/A")});
    // The balance is the 300 passed by the caller, not the player's current 120, since by the time
    // of sending the purchase may already have changed the latter.
    EXPECT_EQ(bought.params.at("PLAYER_COIN_BALANCE_BEFORE_EVENT"), engine::AnalyticsValue{300});
    EXPECT_EQ(bought.params.at("PRICE_IN_COIN"), engine::AnalyticsValue{90});
}

TEST_F(AppEventSendersTest, DailySpinMeasuresTheTimeSinceTheLastBonus) {
    // 36 hours is a day and a half: the value to sum keeps the fraction, 1.5, while
    // DAYS_SINCE_LAST_BONUS_COLLECTED drops it and sends 1.
    player->lastRecvDailyBonusDateTime = kNow.AddHours(-36);
    AM::SendAppEventDailySpinBonusCollected(false, 3, ServerItemIndex::Coin, 50, true);
    auto r = Only("DAILY_SPIN_COLLECTED");
    EXPECT_EQ(r.valueToSum, 1.5f);
    EXPECT_EQ(r.params, (Params{{"DAYS_SINCE_LAST_BONUS_COLLECTED", 1},
                                {"REWARD_INDEX", 3},
                                {"REWARD_TYPE", S("Coin")},
                                {"PLAYER_LEVEL_HIGHEST_PLAYABLE", S("Lv12")},
                                {"DID_PLAYER_EVER_PAY", S("NO")},
                                {"ACCESSED_BY", S("Icon in Lobby")},
                                {"PLAYER_DAYS_SINCE_INSTALL", 0},
                                {"TIME_STAMP_DAY", S("TUE")},
                                {"TIME_STAMP_TIME_IN_A_DAY", S("14:30")},
                                {"PLAYER_COIN_BALANCE_BEFORE_EVENT", 120},
                                {"SESSION_TIME_IN_SECONDS", 0},
                                {"SPIN_TYPE", S("Coin")},
                                {"VERSION_MOBILE_CLIENT", S("1.2")}}));

    // The second spin uses the same event name, so the first record has to go before Only looks
    // again.
    hw.analytics().records.clear();
    // Both flags and the reward are the opposite case: the first flag now gives the automatic
    // popup, the last one the free spin, and a reward of None is reported as the coin spin
    // feature.
    AM::SendAppEventDailySpinBonusCollected(true, 1, ServerItemIndex::None, 0, false);
    auto free = Only("DAILY_SPIN_COLLECTED");
    EXPECT_EQ(free.params.at("ACCESSED_BY"), engine::AnalyticsValue{S("Automatic Popup")});
    EXPECT_EQ(free.params.at("REWARD_TYPE"), engine::AnalyticsValue{S("Feature : Coin Spin")});
    EXPECT_EQ(free.params.at("SPIN_TYPE"), engine::AnalyticsValue{S("Free")});
}

TEST_F(AppEventSendersTest, BuildUpEvents) {
    // The build count does not come from the arguments but from the session record.
    AM::m_TempBox.continuousBuildCount = 2;
    // The numbers are traced into the map as EP_3, PROB_14, a price of 5 stars and a balance of 15
    // afterwards. The 20 held before the purchase does not appear among the parameters.
    AM::SendAppEventFirstTimeBuildProb(3, 14, 5, 20, 15);
    auto prob = Only("BUILDUP_PROB");
    EXPECT_FALSE(prob.valueToSum.has_value());
    EXPECT_EQ(prob.params, (Params{{"DID_PLAYER_EVER_PAY", S("NO")},
                                   {"PLAYER_DAYS_SINCE_INSTALL", 0},
                                   {"PLATFORM", S("Mobile Android")},
                                   {"PLAYER_TOTAL_SPENT_IN_DOLLAR", 0.0f},
                                   {"SESSION_COUNT_PLAY", 0},
                                   {"PLAYER_LEVEL_HIGHEST_PLAYABLE", S("Lv12")},
                                   {"PLAYER_LIFE_REMAINS", 3},
                                   {"A_B_TEST_TYPE", S("UI/UX:B")},
                                   {"EP_INDEX", S("EP_3")},
                                   {"PROB_INDEX", S("PROB_14")},
                                   {"PLAYER_SOFT_COIN_BALANCE_AFTER_EVENT", 15},
                                   {"PROB_STAR", 5},
                                   {"CONTINUOUS_BUILD_COUNT", 2},
                                   {"VERSION_MOBILE_CLIENT", S("1.2")}}));

    AM::SendAppEventBuildProbFailed(3, 14, 5, AM::BuildFailedReason::UserCancel);
    auto failed = Only("BUILD_PROB_FAILED");
    EXPECT_EQ(failed.params.at("FAILED_REASON"), engine::AnalyticsValue{S("UserCancel")});
    // The failed build sends its index as the integer 14, whereas BUILDUP_PROB sends the text
    // PROB_14, so the two events cannot be joined on this key without converting it.
    EXPECT_EQ(failed.params.at("PROB_INDEX"), engine::AnalyticsValue{14});
    EXPECT_EQ(failed.params.at("PROB_PRICE"), engine::AnalyticsValue{5});
    // The soft coin in this key is the star balance: it is the player's 7 stars, not the 120
    // coins.
    EXPECT_EQ(failed.params.at("PLAYER_SOFT_COIN_BALANCE_BEFORE_EVENT"), engine::AnalyticsValue{7});

    // With no arguments to go by, the sender takes the episode and the stars from the player.
    AM::SendAppEventEpisodeFinish();
    auto finish = Only("BUILDUP_EPISODE_FINISH");
    EXPECT_EQ(finish.params.at("EP_INDEX"), engine::AnalyticsValue{S("EP_2")});
    EXPECT_EQ(finish.params.at("PLAYER_STAR_BALANCE_AFTER_EVENT"), engine::AnalyticsValue{7});

    AM::SendAppEventRating("TypeB");
    EXPECT_EQ(Only("RATING_POPUP").params.at("RATING_POPUP_TYPE"), engine::AnalyticsValue{S("TypeB")});

    // The episode comes from the argument here, so EP_4 is sent although the player is in episode
    // 2.
    AM::SendAppEventDebugFailedLoadAssetBundleAtTitleScreen(4, 2);
    auto bundle = Only("FAILED_LOAD_ASSET_BUNDLE");
    EXPECT_EQ(bundle.params.at("EP_INDEX"), engine::AnalyticsValue{S("EP_4")});
    EXPECT_EQ(bundle.params.at("RETRY_COUNT"), engine::AnalyticsValue{2});
    EXPECT_EQ(bundle.params.size(), 9u);
}

// The start of the span resets at every call, sent or not.
TEST_F(AppEventSendersTest, TimeSpentOnlyForSpansBelowTenMinutes) {
    struct Case {
        double span;
        bool sent;
    };
    // The rows build on one another, as each span starts where the previous call ended. The 5
    // after the 600 is sent only because the unsent call moved the start too; otherwise the span
    // would be 605. Likewise the 0 after the -5 shows that a clock set back moves the start back
    // with it.
    const std::vector<Case> cases = {{599.9, true}, {600, false}, {5, true},
                                     {-5, false},   {0, true},    {3600, false}};
    DateTime t = kNow;
    for (const Case& c : cases) {
        hw.analytics().records.clear();
        // Time accumulates in t and the clock is set from it, so the start of the span can be
        // compared exactly with t.
        t = t.AddSeconds(c.span);
        hw.clock().SetLocal(t);
        AM::SendAppEventTimeSpent(SceneType::Lobby, 7);
        EXPECT_EQ(AM::m_TempBox.dateTimeSpendStart, t) << c.span;
        // Named is used because finding no record is a valid result in this loop.
        auto found = hw.analytics().Named("TIME_SPENT_M_2");
        ASSERT_EQ(found.size(), c.sent ? 1u : 0u) << c.span;
        if (!c.sent) continue;
        // The fraction is cut off, not rounded: 599.9 seconds is sent as 599, both as the value
        // and as the parameter.
        const int whole = static_cast<int>(c.span);
        EXPECT_EQ(found[0].valueToSum, static_cast<float>(whole));
        EXPECT_EQ(found[0].params.at("TIME_SPENT_IN_SECOND"), engine::AnalyticsValue{whole});
        EXPECT_EQ(found[0].params.at("WHERE"), engine::AnalyticsValue{S("Lobby")});
        EXPECT_EQ(found[0].params.at("ORIENTATION"), engine::AnalyticsValue{S("Portrait")});
        EXPECT_EQ(found[0].params.at("LEVEL_PLAY_TYPE"), engine::AnalyticsValue{S("Normal")});
    }
}

TEST_F(AppEventSendersTest, MiscEvents) {
    // Menu numbers without an entry, here 4 and 0, send nothing at all instead of an event with an
    // empty name.
    AM::SendAppEventMISCUseIOSShortcutItemMenu(4);
    AM::SendAppEventMISCUseIOSShortcutItemMenu(0);
    EXPECT_TRUE(hw.analytics().records.empty());
    AM::SendAppEventMISCUseIOSShortcutItemMenu(2);
    EXPECT_EQ(Only("MISC_IOS_SHORTCUT_MENU_START_M").params.at("SHORT_CUT_MENU_NAME"),
              engine::AnalyticsValue{S("Message Center")});

    // Both flags live in the session record; the argument tells only whether the button was
    // pushed.
    AM::m_TempBox.isOpenedUpdatePopup = true;
    AM::m_TempBox.forceUpdate = true;
    AM::SendAppEventMISCUpdatePopup(true);
    auto update = Only("MISC_UPDATE_POPUP_M");
    EXPECT_EQ(update.valueToSum, 1.0f);
    EXPECT_EQ(update.params.at("IS_FORCED_UPDATE"), engine::AnalyticsValue{S("YES")});
    EXPECT_EQ(update.params.at("DID_PUSH_UPDATE_BUTTON"), engine::AnalyticsValue{S("YES")});
    // Sending the event uses up the opened flag, so a later check does not take the popup for
    // still open.
    EXPECT_FALSE(AM::m_TempBox.isOpenedUpdatePopup);

    // The value is 1 for exactly "Quit" or "Back Button" and 0 for other text. The match is case
    // sensitive, as "quit" shows, and the response itself is sent as given.
    const std::vector<std::pair<S, float>> responses = {
        {"Quit", 1}, {"Back Button", 1}, {"Cancel", 0}, {"quit", 0}};
    for (const auto& [respond, value] : responses) {
        hw.analytics().records.clear();
        AM::SendAppEventMISCPlayerRespondToQuitPopup(respond);
        auto r = Only("MISC_PLAYER_RESPOND_TO_QUIT_POPUP_M");
        EXPECT_EQ(r.valueToSum, value) << respond;
        EXPECT_EQ(r.params.at("PLAYER_RESPONSE"), engine::AnalyticsValue{respond});
        EXPECT_EQ(r.params.size(), 12u);
    }

    AM::SendAppEventMISCUnexpectedRewardItem(17, AM::ItemEarnedBy::Daily_Spin_Bonus);
    auto unexpected = Only("MISC_UNEXPECTED_REWARD_M");
    // The feature goes out under its raw enumerator name with underscores, unlike EARNED_BY in the
    // heart events, which is turned into display text. The index 17 is sent as text.
    EXPECT_EQ(unexpected.params.at("WHAT_FEATURE"), engine::AnalyticsValue{S("Daily_Spin_Bonus")});
    EXPECT_EQ(unexpected.params.at("INDEX"), engine::AnalyticsValue{S("17")});
    // This key carries the full three-part version, while the stamp that the sink adds to events
    // has two parts, 1.2.
    EXPECT_EQ(unexpected.params.at("SPECIFIC_APP_VERSION"), engine::AnalyticsValue{S("1.2.3")});

    AM::SendAppEventTavimorCrossPromotionConversionRate(true, "Lobby");
    auto promo = Only("CROSS_PROMOTION_CONVERSION_RATE_M");
    // Here true means that the popup was opened, the first step, with the value 0. In the update
    // slide event below, true means that the button was pushed, the second step, with the value 1.
    EXPECT_EQ(promo.valueToSum, 0.0f);
    EXPECT_EQ(promo.params.at("CROSSPROMOTION_STEP_REACHED"), engine::AnalyticsValue{S("1. Popup Opened")});

    AM::SendAppEventMISCUpdateSlideConversionRate(true, "2.0.0");
    auto slide = Only("MISC_UPDATE_SLIDE_CONVERSION_RATE_M");
    EXPECT_EQ(slide.valueToSum, 1.0f);
    EXPECT_EQ(slide.params.at("UPDATED_COMPLETED_STEP_REACHED"),
              engine::AnalyticsValue{S("2. Push Update Button")});
    EXPECT_EQ(slide.params.at("VERSION_MOBILE_LATEST"), engine::AnalyticsValue{S("2.0.0")});
}

TEST_F(AppEventSendersTest, AgeIsClampedToAHundred) {
    // Ages are held within 0 to 100, both ends included: 130 becomes 100 and -3 becomes 0, while
    // 0, 42 and 100 pass unchanged.
    const std::vector<std::pair<int, int>> cases = {{130, 100}, {-3, 0}, {42, 42}, {100, 100}, {0, 0}};
    for (const auto& [age, sent] : cases) {
        hw.analytics().records.clear();
        AM::SendAppEventAgeGateResponse(age);
        EXPECT_EQ(Only("PLAYER_AGE").params.at("PLAYER_AGE"), engine::AnalyticsValue{sent}) << age;
    }
}

TEST_F(AppEventSendersTest, PurchaseFunnel) {
    using T = AM::PurchaseTypeOfPopup;
    // What the coins were needed for is remembered in the session record before the store opens;
    // the funnel sender reads it from there.
    AM::m_TempBox.coinCategory = AM::CoinCategory::Heart;
    AM::SendAppEventPurchaseFunnelConversionRate(T::Cohort_Sale_Popup__x__2nd_Purchase,
                                                 AM::PurchaseReachedStep::Purchased, 80, 2, 1.99f, 12);
    auto conv = Only("PURCHASE_FUNNEL_CONVERSION_RATE_M_1");
    // The value is 1 for the purchase and 0 for merely opening the popup, as the second send
    // shows, so summing the values counts purchases while the number of records counts reports.
    EXPECT_EQ(conv.valueToSum, 1.0f);
    EXPECT_EQ(conv.params.at("PURCHASE_STEP_REACHED"), engine::AnalyticsValue{S("3. Purchased")});
    EXPECT_EQ(conv.params.at("TYPE_OF_POPUP"), engine::AnalyticsValue{S("Cohort Sale Popup : 2nd Purchase")});
    EXPECT_EQ(conv.params.at("NEEDED_COINS_FOR_WHAT"), engine::AnalyticsValue{S("Heart")});
    EXPECT_EQ(conv.params.at("PRICE_IN_DOLLAR"), engine::AnalyticsValue{1.99f});
    EXPECT_EQ(conv.params.at("TIME_ELAPSED_SINCE_POPUP_OPENED"), engine::AnalyticsValue{12});

    hw.analytics().records.clear();
    AM::SendAppEventPurchaseFunnelConversionRate(T::Regual_Coin_Store, AM::PurchaseReachedStep::PopupOpened,
                                                 80, 0, 0.99f, 0);
    auto opened = Only("PURCHASE_FUNNEL_CONVERSION_RATE_M_1");
    EXPECT_EQ(opened.valueToSum, 0.0f);
    EXPECT_EQ(opened.params.at("PURCHASE_STEP_REACHED"), engine::AnalyticsValue{S("1. PopupOpened")});

    // Moving the clock by 40 seconds separates two times: the sender stores the current moment in
    // the session record for the next step, but the elapsed time it reports is the 9 it was given.
    hw.clock().SetLocal(kNow.AddSeconds(40));
    AM::SendAppEventPurchaseFunnelConfirmed(T::Starter_Pack_Popup, 55, 4.99f, 9);
    auto confirmed = Only("PURCHASE_FUNNEL_CONFIRMED_M_1");
    EXPECT_EQ(AM::m_TempBox.PurchaseFunnelStepElapsedTime, kNow.AddSeconds(40));
    EXPECT_FALSE(confirmed.valueToSum.has_value());
    // Confirming reports the balance it is handed, 55. The button click below has no such argument
    // and reports the player's own 120.
    EXPECT_EQ(confirmed.params.at("PLAYER_COIN_BALANCE_BEFORE_EVENT"), engine::AnalyticsValue{55});
    EXPECT_EQ(confirmed.params.at("TIME_ELAPSED_SINCE_LAST_STEP_IN_SEC"), engine::AnalyticsValue{9});
    // A position in the list belongs to the button click alone; the confirmation leaves the key
    // out and does not send a placeholder.
    EXPECT_EQ(confirmed.params.count("POSITION_IN_THE_LIST"), 0u);

    AM::SendAppEventPurchaseFunnelButtonClicked(T::Starter_Pack_Popup, 1, 4.99f, 3);
    auto clicked = Only("PURCHASE_FUNNEL_BUTTON_CLICKED_M_1");
    EXPECT_EQ(clicked.params.at("PLAYER_COIN_BALANCE_BEFORE_EVENT"), engine::AnalyticsValue{120});
    EXPECT_EQ(clicked.params.at("POSITION_IN_THE_LIST"), engine::AnalyticsValue{1});
}

TEST_F(AppEventSendersTest, FriendEventsSpellOutTheirChoices) {
    // A third argument of -1 means that the choice is not known. Both selection answers then read
    // N/A, even though the last argument is true.
    AM::SendAppEventLifeRequestToFriends(3, 10, -1, true);
    auto request = Only("LIFE_REQUEST_SENT_M");
    EXPECT_EQ(request.valueToSum, 3.0f);
    EXPECT_EQ(request.params.at("ACCESSED_BY"), engine::AnalyticsValue{S("Etc")});
    EXPECT_EQ(request.params.at("IS_ALL_OPTION_SELECTED"), engine::AnalyticsValue{S("N/A")});
    EXPECT_EQ(request.params.at("DID_SELECTED_FRIENDS_MANUALY"), engine::AnalyticsValue{S("N/A")});

    // The way in for sending lives is taken from this field of the session record, so the caller
    // must set it before the send.
    AM::m_TempBox.sendLifeAccessedBy = AM::LifeAccessedBy::Friends_Ranking_UI;
    AM::SendAppEventLifeSendSent(2, 5, 0);
    auto sent = Only("LIFE_SEND_SENT_M");
    EXPECT_EQ(sent.params.at("ACCESSED_BY"), engine::AnalyticsValue{S("Friends Ranking UI")});
    // With 0 in place of -1 the two answers are opposites: not all friends were selected, so they
    // were picked by hand.
    EXPECT_EQ(sent.params.at("IS_ALL_OPTION_SELECTED"), engine::AnalyticsValue{S("NO")});
    EXPECT_EQ(sent.params.at("DID_SELECTED_FRIENDS_MANUALY"), engine::AnalyticsValue{S("YES")});
}

TEST_F(AppEventSendersTest, PushNotifications) {
    // An empty id is replaced with N/A, and the campaign entry of the payload gets a key of its
    // own.
    AM::SendAppEventPushRemoteNoti("", "Hi", "Come back", {{"campaign", "spring"}});
    auto remote = Only("PUSH_NOTI_GLOBAL_OPENED_M");
    EXPECT_EQ(remote.params.at("PUSH_ID"), engine::AnalyticsValue{S("N/A")});
    EXPECT_EQ(remote.params.at("PUSH_JSON_PARAM_CAMPAIGN"), engine::AnalyticsValue{S("spring")});
    EXPECT_EQ(remote.params.at("SESSION_STARTED_AS"), engine::AnalyticsValue{S("Relaunched")});
    // For a relaunch the highest playable level is left out; the resumed case below includes it.
    // Code that reads this event must accept both shapes.
    EXPECT_EQ(remote.params.count("PLAYER_LEVEL_HIGHEST_PLAYABLE"), 0u);

    hw.analytics().records.clear();
    AM::m_TempBox.remotePushAs = AM::SessionStartedAs::Resumed;
    AM::SendAppEventPushRemoteNoti("p1", "Hi", "Come back", {});
    auto resumed = Only("PUSH_NOTI_GLOBAL_OPENED_M");
    EXPECT_EQ(resumed.params.at("PUSH_ID"), engine::AnalyticsValue{S("p1")});
    EXPECT_EQ(resumed.params.at("PLAYER_LEVEL_HIGHEST_PLAYABLE"), engine::AnalyticsValue{S("Lv12")});

    AM::SendAppEventPushNoti(105, "Day five");
    auto local = Only("PUSH_NOTI_LOCAL_OPENED_M");
    // The index goes through the same table as GetLocalNotiPushID: 105 - 100 = 5, hence
    // RETENTION_D05.
    EXPECT_EQ(local.params.at("PUSH_ID"), engine::AnalyticsValue{S("RETENTION_D05")});
    EXPECT_EQ(local.params.at("PUSH_MESSAGE"), engine::AnalyticsValue{S("Day five")});
}

TEST_F(AppEventSendersTest, BoxSpinBlockAndRankEvents) {
    AM::SendAppEventRandomBoxResult(2, 9, true, 100, ServerItemIndex::BoosterHammer, 3);
    auto box = Only("RANDOMBOX_CONVERSION_M");
    EXPECT_EQ(box.valueToSum, 1.0f);
    EXPECT_EQ(box.params.at("REWARD_TYPE"), engine::AnalyticsValue{S("BoosterHammer")});
    // The type keeps the item's enumerator name, while the specific text combines its display name
    // with the amount, 3.
    EXPECT_EQ(box.params.at("REWARD_TYPE_SPECIFIC"), engine::AnalyticsValue{S("Magic Hammer +3")});
    EXPECT_EQ(box.params.count("LEVEL_NUMBER"), 0u);

    // One coin below 50 puts the player just inside the "50 Coin Under Spin" group.
    player->coin = 49;
    AM::SendAppEventSeansonSpinEventCollected("Spring", 6, 0, 2, "Coin");
    auto spin = Only("COMMONEVENT_SPIN_COLLECTED");
    EXPECT_EQ(spin.params.at("LEVEL_NUMBER"), engine::AnalyticsValue{6});
    EXPECT_EQ(spin.params.at("COMMONEVENT_SPIN_TYPE"), engine::AnalyticsValue{S("50 Coin Under Spin")});
    EXPECT_EQ(spin.params.at("SPIN_TYPE"), engine::AnalyticsValue{S("Free")});
    EXPECT_EQ(spin.params.at("COMMONEVEBT_SPIN_REWARD_TYPE"), engine::AnalyticsValue{S("Coin")});

    // The balance of 14 is the 10 before plus the 4 earned; the caller passes all three numbers.
    // The last argument, 18, is a block type that GetEventBlockType turns into text.
    AM::SendAppEventBlockEarned(4, 10, 14, 7, 18);
    auto block = Only("BLOCK_EARNED");
    EXPECT_EQ(block.valueToSum, 4.0f);
    EXPECT_EQ(block.params.at("BLOCK_TYPE"), engine::AnalyticsValue{S("0. 4x1HBomb")});
    EXPECT_EQ(block.params.at("EARN_LEVEL"), engine::AnalyticsValue{S("Lv7")});
    EXPECT_EQ(block.params.at("PLAYER_BLOCK_BALANCE_AFTER_EVENT"), engine::AnalyticsValue{14});

    AM::SendAppEventRewardEarned(3, 2);
    EXPECT_EQ(Only("REWARD_EARNED").params.at("REWARD_STEP"), engine::AnalyticsValue{S("STEP_3")});

    // The count is sent as it stands in the player: 6 stays 6, so opening the ranking must have
    // been counted before the event is sent.
    player->PressRankingCount = 6;
    AM::SendAppEventRankOpen();
    auto rank = Only("RANK_OPEN");
    EXPECT_EQ(rank.params.at("RANK_OPEN_COUNT"), engine::AnalyticsValue{6});
    EXPECT_EQ(rank.params.at("PLAYER_EPISODE"), engine::AnalyticsValue{S("EP_2")});
    EXPECT_EQ(rank.params.size(), 13u);
}

TEST_F(AppEventSendersTest, EmptySendersSendNothing) {
    // The logger is present here, so an empty record list means that the calls themselves send
    // nothing. The two overloads of the logger call, one with typed values and one with a string
    // map, are both covered.
    AM::SendAppEventShuffleOccurred(3, true, 2);
    AM::SendAppEventToTavimorGamesLogger("X", Params{{"A", 1}}, 1.0f);
    AM::SendAppEventToTavimorGamesLogger(std::map<std::string, std::string>{{"a", "b"}});
    AM::SendAppsTrackEventRewardADCompleted();
    AM::SendAppsTrackEventInterstitalADCompleted();
    AM::SendAppEventUserStoryFlow(1, 2, 3, 4.5f, true);
    EXPECT_TRUE(hw.analytics().records.empty());
}

}  // namespace

/*
 * Turns gameplay, shop, ad and session happenings into analytics events. Callers pick values from
 * the nested enumerations, call a static sender, and the event goes out through SendAppEvent as a
 * name, an optional number and an optional parameter dictionary. The two optionals keep "not
 * given" apart from zero and from an empty dictionary: an empty one that is present still receives
 * the version entry, a missing one does not. State lives in two places: the session clock belongs
 * to the singleton instance and is set by its start hook, while the session record is one static
 * object shared by the whole program.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/MonoSingleton.h"
#include "core/SceneTypes.h"
#include "core/ServerItemIndex.h"
#include "engine/Analytics.h"
#include "engine/DateTime.h"

// A forward declaration is enough for the static member declared in the class, since such a
// declaration accepts an incomplete type. The full definition has to come after the class because
// the record uses the nested enumerations, and a nested enumeration cannot be declared from
// outside its class.
class AppEventTempBox;

// The analytics manager: the one sink every event leaves through, the per-session record, the session
// clock and the analytics vocabularies other subsystems pass along with grants and shop openings.
// Senders may be called through the instance or on the class; they keep no state of their own.
class AppEventManager : public MonoSingleton<AppEventManager> {
public:
    // The value names of these enumerations are analytics texts (see GetLogTypeString); keep them.
    enum class ItemEarnedBy : int {
        // Numbering starts at 0 and follows the written order, so an entry put in the middle
        // shifts all later ones: a new first entry would move Purchased_with_Coins from 13 to 14.
        // Appending leaves existing numbers alone, which matters wherever a value has been turned
        // into an int.
        Initial_Coin_for_New_Player,
        Timed_Replenish__x__While_Gone,
        Timed_Replenish__x__While_Playing,
        Free_Replenish__x__First_Time_No_More_Lives,
        Free_Lives_for_New_Player,
        Free_Replenish,
        Initial_Water_for_New_Player,
        Initial_Items_When_Unlocked,
        Initial_Star_Candy_for_New_Player,
        Level_Clear_Reward,
        Viral_Alien,
        Daily_Bonus_Level_Reward,
        Purchased_with_Real_Money,
        Purchased_with_Coins,
        Bonus_Level_Reward,
        Daily_Bonus,
        Daily_Bonus_Double_Watch_AD,
        Event_Reward,
        CS_Reward,
        Fanpange_Reward,
        Welcome_Back_Bonus,
        Become_a_Hero_Reward,
        Facebook_Login_Reward,
        Daily_Spin_Bonus,
        AD_Watching_Reward,
        Package_Product,
        Fast_Level_Achievement_Reward,
        Friends_Help,
        Hard_Level_Reward,
        Metagame__x__Tree_Reward,
        Rating_Reward,
        OneCoin,
        Step_Spin_Bonus,
        Reward_Life_Message,
        Guest_Bonus,
        Random_Box,
        League,
        Second_Level_Clear_Reward,
        Quest_Reward,
        Quest_All_Clear_Reward,
        Step_Spin_Tutorial,
        BonusBox,
        Free_Coin,
        CommonEventPack,
        Episode_Clear_Reward,
        PiggyBank,
        HeartRefillSpecialChance,
        SpeicalOffer,
        HeartCharge2Hour,
        EventCoinPack,
        SeasonEventShop,
        SeasonEventPackage,
        SeasonEventSpecialBonus,
        Other_Reward,
        Ingame_item_Popup,
        Move_Continue,
        Init_item,
    };

    // Null takes 0, so a value-initialised CoinCategory means no category rather than InGameItem.
    // The spelling differs in case from the NULL macro, which is why it can stand here without a
    // trailing underscore.
    enum class CoinCategory : int {
        Null,
        InGameItem,
        Heart,
        Move,
        DailySpin,
        PlayBonusGame,
        EventPopup,
        AutomaticPopup,
        PreBooster,
        DailyBonusLevel,
        RandomBox,
        BonusBox,
        CommonEventPack,
        SeasonSpinEvent,
    };

    // Several names recur in LifeAccessedBy with other numbers: No_more_life_Automatic_Popup is 2
    // here and 1 there. Convert between the two by name, never by casting the number.
    enum class AdAccessedBy : int {
        Life_Icon_from_Lobby,
        No_more_life_Popup,
        No_more_life_Automatic_Popup,
        BounsLevelBall_from_Lobby,
        BounsLevelBall_Automatic_Popup,
        Levelball_from_Lobby,
        GameStart_Automatic_Popup,
        Coin_Store_Popup,
        Coin_Store_Automatic_Popup,
        Coin_ADReward_Popup,
        AD_Booster_Icon_from_Ingame,
        AD_Package_Popup,
        AlienMessage,
        OneCoin_RewardAD_Retry_popup,
        AD_Help_Popup,
        Level_Result_Popup,
        LevelReward_Popup,
        Guest_GameStartPopup_RankingUI,
        LifeMessage,
        StepSpinPopup,
        StepSpinTutorialPopup,
        Level_Clear_Click_Next_Button,
        Game_Continue,
        Game_Start_HV_Booster,
        Game_Retry,
        Game_Exit,
        Game_Start,
        Game_Fail,
        Game_Clear,
        Game_Next,
        Game_Clear_Button,
        DailySpin,
        DailyFreeCoin,
        PreMoveBooster,
        First_Session_Game_Start,
        Refill1Heart,
        GameClearRewardSoftCoin50Percent,
        Step_3_Ads,
        Move_Failed_3,
        Random_Item_3,
        Move_Start_3,
        Etc,
    };

    // Tells SendAppEventBuildProbFailed why a build did not go through. InsufficientSoftCoin is 0,
    // so a zeroed value reads as a real reason and not as "unset".
    enum class BuildFailedReason : int { InsufficientSoftCoin, UserCancel, Etc };

    enum class LevelPlayType : int {
        Normal,
        Hard_Level,
        Bonus_Level,
        Friend_Help__y__Normal,
        Friend_Help__y__Hard_Level,
        One_Coin,
        Etc,
        Daily_Bonus_Level,
        // NULL is a standard library macro and would be expanded before the compiler saw the
        // enumerator, hence the underscore. Its value is 8, so it is not the zero value of this
        // enumeration; that is Normal.
        NULL_,  // the analytics name is "NULL"; the identifier cannot be
        // Equals the number of entries before it, 9 at present, as long as it stays last. New play
        // types therefore go above it, although Etc already sits in the middle at 6.
        Max,
    };

    // The __x__ marker is part of the value name, and the bare name from NameOf still contains it.
    // LevelPlayType uses __y__ instead, so the two markers are not interchangeable.
    enum class FacebookLoginFromWhere : int {
        Auto_Popup__x__Cleared_Level_,
        Auto_Popup__x__No_More_Lives,
        Title_Screen,
        Message_Center,
        Heart_Request_Popup,
        Bonus_Level_Popup,
        Leader_Board__x__Game_Start_Popup,
        Leader_Board__x__Game_Result_Popup,
        Leader_Board__x__Lobby_Popup,
        Option_Popup,
        Get_Help_Request_Popup,
        ETC,
    };

    enum class LifeAccessedBy : int {
        Life_Icon_from_Lobby,
        No_more_life_Automatic_Popup,
        Message_Center,
        Friends_Ranking_UI,
        Etc
    };
    // Resumed is 0, so a zeroed value claims a resumed session. Code that has not yet worked out
    // how the session began needs its own way to say so.
    enum class SessionStartedAs : int { Resumed, Relaunched, First_Launch };
    enum class GetPermissionAccessedBy : int {
        AcceptDialog,
        AutomaticPopup,
        InvitePopup,
        LeaderBoard_GameStart,
        LeaderBoard_GameEnd,
        LeaderBoard_LobbyIcon,
        GetHelp,
        AskForLives,
        MessageCenter,
        ETC,
    };
    enum class MetaGameAccessedBy : int { Lobby_Icon, Automatic_Event };
    // None is 0, so a value-initialised action means that no button has been recorded.
    enum class StageClearPopupClosedAction : int { None, Next, Invite, Close };
    // Expanded is 0 and Unexpanded is 1, the reverse of a bool. Casting true to this type would
    // give Unexpanded, so choose the value by name.
    enum class CoinShopPageExpandedType : int { Expanded, Unexpanded, ETC };

    // Used only by the senders.
    enum class PlayerAction : int { Game_Over, Player_Did_Quit, Terminated_Unfinished };
    // The values rise in funnel order, 0 to 2. A cancelled purchase has no step here; it has a
    // sender of its own.
    enum class PurchaseReachedStep : int { PopupOpened, ClickedPurchaseButton, Purchased };
    // Names the popup that made the offer, while CoinPurchasedProductType names the product
    // bought. The two lists overlap without lining up: HeartCharge2Hour is 30 here, 14 there and
    // 48 in ItemEarnedBy. Scoped enumerations let the same name stand in all three.
    enum class PurchaseTypeOfPopup : int {
        Regual_Coin_Store,
        Starter_Pack_Popup,
        Cohort_Sale_Popup__x__2nd_Purchase,
        Unlimited_Life_Pack,
        Buyback_Pack,
        Ingame_Item_Pack,
        Push__x__1_More_Expensive_Proposal,
        Push__x__1_More_Ingame_Item_Pack,
        Push__x__1_Regular_Coin_Store,
        Double_Coin_Store,
        Step_Double_Coin_Store,
        BoosterPackBomb,
        BoosterPackHammer,
        BoosterPackHBomb,
        BoosterPackVBomb,
        BoosterPackBomb2,
        BoosterCoin9Pack,
        BoosterChristmasPack1,
        BoosterChristmasPack2,
        PeriodEventChristmasPack,
        StepSalePackage,
        GameOver,
        PiggyBankStep1,
        PiggyBankStep2,
        PiggyBankStep3,
        SpecialOffer1,
        SpecialOffer2,
        SpecialOffer3,
        SpecialOffer4,
        VideoADFromCoinShop,
        HeartCharge2Hour,
        EventCoinPack,
        SeasonEventPackage,
        Others,
    };
    // Finer than the popup list in places: the single SeasonEventPackage popup stands against
    // three products, SeasonEventPack1 to SeasonEventPack3, numbered 16 to 18.
    enum class CoinPurchasedProductType : int {
        Regular_Coin_Pack,
        CoinPackage_1,
        CoinPackage_2,
        CoinPackage_3,
        CoinPackage_4,
        CoinPackage_5,
        Starter_Pack_1,
        PiggyBankStep_1,
        PiggyBankStep_2,
        PiggyBankStep_3,
        SpecialOffer1,
        SpecialOffer2,
        SpecialOffer3,
        SpecialOffer4,
        HeartCharge2Hour,
        EventEpisodeCoinPack,
        SeasonEventPack1,
        SeasonEventPack2,
        SeasonEventPack3,
        Etc,
    };

    // The bare value names; a value outside the enumeration gives its number.
    static std::string NameOf(ItemEarnedBy v);
    // The overload is chosen by the argument's static type, and a plain int does not convert to a
    // scoped enumeration, so a stored number must first be cast to the right one. CoinCategory
    // ends at 13, so casting 99 to it gives the text "99".
    static std::string NameOf(CoinCategory v);
    static std::string NameOf(AdAccessedBy v);
    static std::string NameOf(BuildFailedReason v);
    static std::string NameOf(LevelPlayType v);
    static std::string NameOf(FacebookLoginFromWhere v);
    static std::string NameOf(LifeAccessedBy v);
    static std::string NameOf(SessionStartedAs v);
    static std::string NameOf(GetPermissionAccessedBy v);
    static std::string NameOf(MetaGameAccessedBy v);
    static std::string NameOf(StageClearPopupClosedAction v);
    static std::string NameOf(CoinShopPageExpandedType v);
    static std::string NameOf(PlayerAction v);
    static std::string NameOf(PurchaseReachedStep v);
    static std::string NameOf(PurchaseTypeOfPopup v);
    static std::string NameOf(CoinPurchasedProductType v);

    // ---- fields
    int startTimeAfterLogin = 0;  // UTC seconds at the start hook: the session clock
    // Being static, it exists apart from the singleton instance and its fields are shared by all
    // callers. Code that touches its members needs the complete type, which including this header
    // provides.
    static AppEventTempBox m_TempBox;

    // Filled at construction; nothing reads them.
    std::map<int, std::string> IntialLaunchFunnel_Steps_Dic;
    engine::DateTime timeLastStep;
    std::vector<std::string> pastStep;
    std::map<int, int> tryCount;

    // Leaves startTimeAfterLogin at 0, because the clock is set later, by the start hook. A
    // duration computed in between would come out as the full count of seconds since 1970.
    AppEventManager();

    // ---- the sink
    // Drops the event while no app-event service is installed. A present dictionary gets the content
    // version under "VERSION_MOBILE_CLIENT", replacing a sender's value.
    static void SendAppEvent(const std::string& appEventName, std::optional<float> valueToSum,
                             std::optional<engine::AnalyticsParams> parameters);

    // ---- texts
    static std::string GetLogTypeString(const std::string& enumString);
    // Returns a text, not a LevelPlayType, despite the similar name. It takes the gid, so callers
    // need not classify the level themselves.
    static std::string GetLevelPlayType(int gid);
    static std::string GetLocalNotiPushID(int index);
    // Takes a plain int. An ItemEarnedBy will not convert to it silently, so the compiler rejects
    // a call that mixes the two up without a cast.
    static std::string GetEventBlockType(int earnedType);

    // Clears "D1CheckDay" once a calendar day has begun since the stored install moment.
    static void CheckD1Day();

    // ---- senders that other code calls
    static void SendAppEventDailyPlayerStatus();
    // The duration is an int of hours, so a fractional value loses its part below one hour: 1.9
    // arrives as 1.
    static void SendAppEventPlayerSessionStart(int durationHour, SessionStartedAs sessionStartedAs);
    static void SendAppEventPlayerADSource();
    static void SendAppEventHeartEarned(int getHeart, ItemEarnedBy earnedBy);
    static void SendAppEventHeartNoMoreHearts(int lastPlayedLevel);
    static void SendAppEventDailySpinBonusCollected(bool isAutoPopup, int spinIndex, ServerItemIndex iid,
                                                    int rewardValue, bool spinByCoin);
    // Five ints in a row mean the compiler cannot notice swapped arguments. The balances before
    // and after are passed separately from the price, in that order.
    static void SendAppEventFirstTimeBuildProb(int episode, int objectIndex, int softCoinPrice,
                                               int prevSoftCoin, int afterSoftCoin);
    static void SendAppEventEpisodeFinish();
    // Takes the same first three arguments as the success sender, but a reason in place of the two
    // balances.
    static void SendAppEventBuildProbFailed(int episode, int objectIndex, int softCoinPrice,
                                            BuildFailedReason failedReason);
    static void SendAppEventRating(const std::string& ratingType);
    static void SendAppEventDebugFailedLoadAssetBundleAtTitleScreen(int episode, int retryCount);

    // ---- senders nothing calls yet
    static void SendAppEventFirstTimePurchase(int gid, int userCoinBefore, int getCoin, float priceDollar,
                                              CoinPurchasedProductType coinPurchasedProductType);
    static void SendAppEventHeartConsumed(PlayerAction playerAction, int gid);
    static void SendAppEventHeartPurchased(int getHeart, int userCoinBefore, int price, int lastPlayedLevel);
    // isAll is an int although isManualSelect beside it is a bool; a bool passed for it becomes 0
    // or 1.
    static void SendAppEventLifeRequestToFriends(int requestCount, int requestAvailableCount, int isAll,
                                                 bool isManualSelect);
    static void SendAppEventLifeSendSent(int sentCount, int sentAvailableCount, int isCheckAll);
    static void SendAppEventTimeSpent(SceneType sceneTypeWhere, int gid);
    // The general funnel sender: it takes the step explicitly, along with the full set of details.
    // The four senders below it each take a subset, with the stage expressed by the function's
    // name, so they have no step argument.
    static void SendAppEventPurchaseFunnelConversionRate(PurchaseTypeOfPopup popupType,
                                                         PurchaseReachedStep step, int userCoinBefore,
                                                         int listIndexByPosition, float priceDollar,
                                                         int popupOpenDurationTimeSec);
    static void SendAppEventPurchaseFunnelPopupShown(PurchaseTypeOfPopup popupType);
    static void SendAppEventPurchaseFunnelButtonClicked(PurchaseTypeOfPopup popupType,
                                                        int listIndexByPosition, float priceDollar,
                                                        int popupOpenDurationTimeSec);
    // Takes neither a list position nor a coin balance, unlike the clicked and confirmed senders,
    // which carry one of these each.
    static void SendAppEventPurchaseFunnelCanceled(PurchaseTypeOfPopup popupType, float priceDollar,
                                                   int popupOpenDurationTimeSec);
    static void SendAppEventPurchaseFunnelConfirmed(PurchaseTypeOfPopup popupType, int userCoinBefore,
                                                    float priceDollar, int popupOpenDurationTimeSec);
    static void SendAppEventMISCWorldMapObjectClicked(int episodeNo, const std::string& clickedObjectName);
    static void SendAppEventMISCUseIOSShortcutItemMenu(int shortCutIndex);
    static void SendAppEventMISCExceptionNimbrasTreeTutorial();
    static void SendAppEventMISCUpdatePopup(bool DidPushUpdateButton);
    static void SendAppEventMISCUnexpectedRewardItem(int rewardItemIndex, ItemEarnedBy earnedBy);
    static void SendAppEventMISCOfflinePlayOccured(int playOfflineCount);
    static void SendAppEventTavimorCrossPromotionConversionRate(bool isClose, const std::string& accessBy);
    static void SendAppEventMISCUpdateSlideConversionRate(bool DidUpdate, const std::string& storeVersion);
    static void SendAppEventMISCTryToQuitByBackButton();
    static void SendAppEventMISCPlayerRespondToQuitPopup(const std::string& respond);
    // The dictionary is a std::map, so a key occurs once and iteration runs in key order, not in
    // the order in which the entries arrived.
    static void SendAppEventPushRemoteNoti(const std::string& pushId, const std::string& title,
                                           const std::string& message,
                                           const std::map<std::string, std::string>& dict);
    static void SendAppEventPushNoti(int index, const std::string& message);
    static void SendAppEventRandomBoxResult(int howManyBoxesOpened, int gid, bool openByCoin, int ownedCoin,
                                            ServerItemIndex iid, int rewardValue);
    static void SendAppEventRandomBoxClosedByX();
    static void SendAppEventAgeGateStart();
    static void SendAppEventAgeGateResponse(int age);
    // The reward type is free text here, while the daily spin sender takes a ServerItemIndex, so a
    // mistyped reward is not caught at compile time.
    static void SendAppEventSeansonSpinEventCollected(const std::string& eventName, int gid, int retryCount,
                                                      int spinIndex, const std::string& rewardType);
    // The count earned and the balances before and after are all supplied by the caller, and all
    // are ints, so their order at the call matters.
    static void SendAppEventBlockEarned(int earnedCount, int prevEventBlockCount, int afterEventBlockCount,
                                        int lv, int earnedType);
    static void SendAppEventRewardEarned(int rewardStep, int earnedType);
    static void SendAppEventRankNickNameOpen();
    static void SendAppEventRankNickNameConfirm();
    static void SendAppEventRankOpen();

    // ---- senders without a body
    static void SendAppEventShuffleOccurred(int gid, bool isClearStage, int shuffleCount) {}
    // Calls compile and send nothing, but their arguments are still evaluated. The overloads
    // differ in argument count: three arguments select this one, a single string map the other.
    static void SendAppEventToTavimorGamesLogger(const std::string& eventName,
                                                 const engine::AnalyticsParams& dicParam,
                                                 std::optional<float> valueToSum) {}
    static void SendAppEventToTavimorGamesLogger(const std::map<std::string, std::string>& formatForSending) {
    }
    static void SendAppsTrackEventRewardADCompleted() {}
    static void SendAppsTrackEventInterstitalADCompleted() {}
    static void SendAppEventUserStoryFlow(int episode, int dialogIndex, int dialogSequence, float storyTime,
                                          bool skip) {}

protected:
    // Protected because it is run as the start hook through the base class, not by senders. It
    // must run before the session clock is used, and override makes the compiler reject a
    // signature that drifts from the base.
    void OnStarted() override;
};

// The session record uses the enumerations above; callers of m_TempBox get both from this header.
#include "liveops/AppEventTempBox.h"

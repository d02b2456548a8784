// Senders of the decoration, episode, rating and content download events.

#include "liveops/AppEventSenderSupport.h"

using namespace AppEventSupport;

// Reports a built object. The caller supplies the balance after the purchase, so this event
// doesn't depend on whether the stored balance has been updated yet.
void AppEventManager::SendAppEventFirstTimeBuildProb(int episode, int objectIndex, int softCoinPrice,
                                                     int /*prevSoftCoin*/, int afterSoftCoin) {
    Params d;
    List(d,
         {P::DID_PLAYER_EVER_PAY, P::PLAYER_DAYS_SINCE_INSTALL, P::PLATFORM, P::PLAYER_TOTAL_SPENT_IN_DOLLAR,
          P::SESSION_COUNT_PLAY, P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::PLAYER_LIFE_REMAINS, P::AB_TEST_TYPE});
    d["EP_INDEX"] = Tagged("EP_", episode);
    d["PROB_INDEX"] = Tagged("PROB_", objectIndex);
    d["PLAYER_SOFT_COIN_BALANCE_AFTER_EVENT"] = afterSoftCoin;
    d["PROB_STAR"] = softCoinPrice;
    d["CONTINUOUS_BUILD_COUNT"] = Box().continuousBuildCount;
    SendAppEvent("BUILDUP_PROB", std::nullopt, std::move(d));
}

// Takes both the episode and the balance from the current state instead of from arguments. The
// balance is labelled as the one after the event, so call this once the star balance has settled
// and before the playing episode changes.
void AppEventManager::SendAppEventEpisodeFinish() {
    Params d;
    List(d, {P::DID_PLAYER_EVER_PAY, P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_TOTAL_SPENT_IN_DOLLAR,
             P::SESSION_COUNT_PLAY, P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::PLATFORM, P::AB_TEST_TYPE});
    d["EP_INDEX"] = Tagged("EP_", PlayingEpisodeNo());
    d["PLAYER_STAR_BALANCE_AFTER_EVENT"] = SoftCoins();
    SendAppEvent("BUILDUP_EPISODE_FINISH", std::nullopt, std::move(d));
}

// Reports a build that didn't happen. Nothing was spent, so the common list carries the balance
// before the event, where the successful build sends the one after it.
void AppEventManager::SendAppEventBuildProbFailed(int episode, int objectIndex, int softCoinPrice,
                                                  BuildFailedReason failedReason) {
    Params d;
    List(d, {P::DID_PLAYER_EVER_PAY, P::PLATFORM, P::PLAYER_DAYS_SINCE_INSTALL,
             P::PLAYER_TOTAL_SPENT_IN_DOLLAR, P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::PLAYER_LIFE_REMAINS,
             P::PLAYER_SOFT_COIN_BALANCE_BEFORE_EVENT});
    d["CONTINUOUS_BUILD_COUNT"] = Box().continuousBuildCount;
    d["EP_INDEX"] = Tagged("EP_", episode);
    // A bare number here, while BUILDUP_PROB sends the same key through Tagged; anything that
    // joins the two events has to allow for both forms.
    d["PROB_INDEX"] = objectIndex;
    d["PROB_PRICE"] = softCoinPrice;
    d["FAILED_REASON"] = NameOf(failedReason);
    SendAppEvent("BUILD_PROB_FAILED", std::nullopt, std::move(d));
}

// ratingType goes out exactly as passed in, so callers must keep to a fixed set of words if the
// reports are to group by it.
void AppEventManager::SendAppEventRating(const std::string& ratingType) {
    Params d;
    List(d,
         {P::DID_PLAYER_EVER_PAY, P::PLATFORM, P::PLAYER_DAYS_SINCE_INSTALL, P::PLAYER_TOTAL_SPENT_IN_DOLLAR,
          P::SESSION_COUNT_PLAY, P::PLAYER_LEVEL_HIGHEST_PLAYABLE, P::AB_TEST_TYPE});
    d.emplace("RATING_POPUP_TYPE", ratingType);
    SendAppEvent("RATING_POPUP", std::nullopt, std::move(d));
}

// The retry count travels with the episode, so repeated failures of one download can be told from
// failures of different episodes.
void AppEventManager::SendAppEventDebugFailedLoadAssetBundleAtTitleScreen(int episode, int retryCount) {
    Params d;
    List(d, {P::DID_PLAYER_EVER_PAY, P::PLATFORM, P::PLAYER_DAYS_SINCE_INSTALL,
             P::PLAYER_TOTAL_SPENT_IN_DOLLAR, P::SESSION_COUNT_PLAY, P::PLAYER_LEVEL_HIGHEST_PLAYABLE});
    d["EP_INDEX"] = Tagged("EP_", episode);
    d["RETRY_COUNT"] = retryCount;
    SendAppEvent("FAILED_LOAD_ASSET_BUNDLE", std::nullopt, std::move(d));
}

// Carries only session and heart figures next to the clicked object, not the payer, platform or
// install parameters of the other events here. The episode is a plain number under EPISODE_NUMBER
// rather than a tagged EP_INDEX.
void AppEventManager::SendAppEventMISCWorldMapObjectClicked(int episodeNo,
                                                            const std::string& clickedObjectName) {
    Params d;
    d["EPISODE_NUMBER"] = episodeNo;
    d["OBJECT_NUMBER"] = clickedObjectName;
    Common(d, P::SESSION_TIME_IN_SECONDS);
    Common(d, P::SESSION_COUNT_PLAY);
    Common(d, P::SESSION_COUNT_FAIL);
    Common(d, P::PLAYER_HEART_REMAINS);
    SendAppEvent("MISC_WORLD_MAP_OBJECT_CLICKED_M", std::nullopt, std::move(d));
}

/*
 * Connects game code that wants a rewarded ad with the ad service and the ADReward component that
 * loads and shows the ads. Init settles the configuration and the service first, then creates the
 * component, whose events come back through the callbacks added here. A request stores its
 * callback, and the next result takes it out and calls it.
 */
#include "liveops/ADManager.h"

#include "core/LocalizingStringManager.h"
#include "engine/GameObject.h"
#include "engine/RewardedAds.h"
#include "engine/World.h"
#include "liveops/ADInfo.h"
#include "liveops/ADReward.h"

void ADManager::OnStarted() {
    Init();
}

void ADManager::Init() {
    ADInfo& info = ADInfo::Instance();
    info.Init();
    engine::World& w = GetWorld();
    // This machine has no ad network: unless a service is installed, the desktop overlay plays the ads.
    if (!w.GetService<engine::IRewardedAdService>() && info._service == "overlay") {
        // The settings are copied from ADInfo here, so they must be loaded by now. With _service
        // set to "none" and nothing installed there is no service, and ADReward::RequestAD returns
        // without creating ads.
        engine::OverlayRewardedAdService::Settings s;
        s.loadSeconds = info._loadSeconds;
        s.fillRate = info._fillRate;
        s.failRate = info._failRate;
        s.watchSeconds = info._watchSeconds;
        s.text = [](const std::string& key) {
            LocalizingStringManager* texts = LocalizingStringManager::Instance();
            return texts ? texts->GetLangValue(key) : std::string();
        };
        s.fontTitle = "FontTitle";
        s.picture = "Ad/Video";
        s.closeButton = "UI/Skin/Disc";
        s.closeIcon = "UI/Icon/Close";
        w.SetService<engine::IRewardedAdService>(std::make_shared<engine::OverlayRewardedAdService>(w, s));
    }
    // Initialised before CreateRewardAD, which starts loading ads at once.
    if (engine::IRewardedAdService* service = w.GetService<engine::IRewardedAdService>())
        service->Initialize([] {});
    CreateRewardAD();
    IsInitialized = true;
}

void ADManager::CreateRewardAD() {
    if (_adReward) return;
    auto* reward = GetGameObject()->AddComponent<ADReward>();
    _adReward = reward;
    // The handlers hold a Ref and test it before use, so an event raised after this manager is
    // gone does nothing.
    engine::Ref<ADManager> self(this);
    reward->OnStartCallback.Add([self](const std::string& network, engine::DateTime at) {
        if (self) self->OnRewardedAdStartCallback(network, at);
    });
    reward->OnResultCallback.Add([self](bool success, const std::string& item, double amount,
                                        const std::string& network, engine::DateTime at) {
        if (self) self->OnRewardedAdResultCallback(success, item, amount, network, at);
    });
    reward->RequestAD();
}

// Ad-free play reports Received with item "ad_free" and amount 1 before returning, with no ad
// involved.
void ADManager::ShowRewardedAd(RewardCallback rewardcallback) {
    if (_isAdFree) {
        if (rewardcallback) rewardcallback(RewardedAdResult::Received, "ad_free", 1);
        return;
    }
    // Stored before Show, so that a result raised during that call finds it.
    _rewardCallback = std::move(rewardcallback);
    CreateRewardAD();
    if (ADReward* reward = _adReward.Get()) reward->Show();
}

void ADManager::OnRewardedAdResultCallback(bool success, const std::string& itemKey, double amount,
                                           const std::string&, engine::DateTime) {
    // The member is emptied before the call, so a callback stored while cb runs is not wiped. A
    // further result for the same request finds nothing here and is dropped.
    if (!_rewardCallback) return;
    RewardCallback cb = std::move(_rewardCallback);
    _rewardCallback = nullptr;
    cb(success ? RewardedAdResult::Received : RewardedAdResult::Failed, itemKey, amount);
}

// Success is reported as Reserve, not Received, with no item and amount 0.
void ADManager::OnInsterstitialResultCallback(bool success, const std::string&, engine::DateTime) {
    if (!_interstitialCallback) return;
    RewardCallback cb = std::move(_interstitialCallback);
    _interstitialCallback = nullptr;
    cb(success ? RewardedAdResult::Reserve : RewardedAdResult::Failed, std::string(), 0);
}

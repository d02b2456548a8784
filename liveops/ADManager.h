/*
 * Declares the single entry point through which the game asks for rewarded ads and hears how they
 * ended. Each kind of ad has one callback slot, which its result handler empties before calling.
 * The start and click hooks have empty bodies, so those events change nothing here.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/MonoSingleton.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"

class ADReward;

// Received also answers ad-free requests; Reserve is what a successful interstitial reports.
enum class RewardedAdResult { Received = 0, Reserve = 1, Failed = 2 };

// The rewarded-ad facade: one request operation, whose callback is called once with the result.
class ADManager : public MonoSingleton<ADManager> {
public:
    using RewardCallback = std::function<void(RewardedAdResult, const std::string&, double)>;

    bool EnableRewardAD = true;
    bool IsInitialized = false;
    // The component sits on this manager's own game object; while it is set, CreateRewardAD does
    // nothing.
    engine::Ref<ADReward> _adReward;
    RewardCallback _rewardCallback;
    RewardCallback _interstitialCallback;
    // While true, ShowRewardedAd grants the reward at once and leaves _rewardCallback alone.
    bool _isAdFree = false;
    std::string _bannerWhere, _rewardedAdWhere, _interstitialWhere;

    bool IsAdFree() const { return _isAdFree; }
    void Init();
    void CreateRewardAD();
    void ShowRewardedAd(RewardCallback rewardcallback);
    void OnRewardedAdResultCallback(bool success, const std::string& itemKey, double amount,
                                    const std::string& adNetworkName, engine::DateTime utcTimeStamp);
    void OnInsterstitialResultCallback(bool success, const std::string& adNetworkName,
                                       engine::DateTime utcTimeStamp);
    void OnRewardedAdStartCallback(const std::string&, engine::DateTime) {}
    void OnBannerClickCallback() {}
    void OnInsterstitialStartCallback() {}
    void OnInsterstitialClickCallback() {}
    void SetBannerWhere(const std::string& where) { _bannerWhere = where; }
    const std::string& GetBannerWhere() const { return _bannerWhere; }
    void SetActiveAdLog(bool) {}

protected:
    void OnStarted() override;
};

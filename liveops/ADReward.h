/*
 * Declares the component that drives rewarded ads. Three parallel lists, the ads, their handler
 * ids and their loading flags, appear to be addressed by the same slot number, so they have to
 * keep the same length and order. Service events arrive in the On... methods, while the routines
 * RaiseStart, AfterClose and AfterFailure belong to the delayed part that follows them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Routine.h"

namespace engine {
// Forward declarations are enough here, because the header holds these types only through
// shared_ptr and a plain pointer.
class RewardedAd;
class IRewardedAdService;
}  // namespace engine

// Keeps one rewarded ad per configured ad unit loaded, shows the first loaded one and turns the service's
// events into one result, handed on from timed routines a few frames later.
class ADReward : public engine::Component {
public:
    bool _isShowing = false;
    bool _reloadAd = false;
    float _reloadWaitingTime = 0;
    std::vector<std::shared_ptr<engine::RewardedAd>> _rewardedAd;
    bool _reserveCallReward = false;
    bool _rewardResult = false;
    std::string _rewardItemType;
    double _rewardItemAmount = 0;
    std::vector<std::string> _rewardIds;
    // The smallest int, which can't be mistaken for a slot index or for a -1. It is written as a
    // subtraction because 2147483648 itself doesn't fit in an int.
    int _lastShownIndex = -2147483647 - 1;
    engine::DateTime _startTime, _closeTime;
    engine::Event<const std::string&, engine::DateTime> OnStartCallback;
    engine::Event<bool, const std::string&, double, const std::string&, engine::DateTime> OnResultCallback;
    float _requestTimeOut = 8;
    engine::RoutineHandle _timeoutChecker;

    void RequestAD();
    bool Show();
    bool IsShowing() const { return _isShowing; }
    std::string GetLastShownAdUid() const;

protected:
    void OnCreated() override;
    void OnDisposed() override;
    void OnFrame() override;

private:
    // Subscription ids of one ad, kept so that its handlers can be taken off again one by one.
    struct Handlers {
        engine::Event<>::Id loaded = 0, failedToLoad = 0, opening = 0, failedToShow = 0, closed = 0;
        engine::Event<const std::string&, double>::Id earned = 0;
    };
    engine::IRewardedAdService* Service() const;
    void AddHandlers(std::size_t slot);
    void RemoveHandlers(std::size_t slot);
    int FirstLoaded() const;
    bool AnyLoading() const;
    void StopTimeout();
    void OnOpening();
    void OnEarned(const std::string& type, double amount);
    void OnClosed();
    void OnFailedToLoad(std::size_t slot);
    void OnFailedToShow();
    engine::Routine TimeoutCheck(float limit);
    engine::Routine RaiseStart();
    engine::Routine AfterClose();
    engine::Routine AfterFailure();

    std::vector<Handlers> handlers_;
    std::vector<bool> loading_;
};

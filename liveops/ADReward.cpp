/*
 * Loads one rewarded ad per configured unit id, shows the first that is ready and raises one of
 * two events: start or result. Show either opens a loaded ad or requests loads and lets OnFrame
 * poll until one is ready. The ad's events then drive the flags, and short routines raise the
 * result some frames later. _isShowing marks a show in progress, _reloadAd one still waiting for a
 * load, and _reserveCallReward an outcome recorded for AfterClose.
 */
#include "liveops/ADReward.h"

#include "engine/Clock.h"
#include "engine/RewardedAds.h"
#include "engine/World.h"
#include "liveops/ADInfo.h"

// The four lists share one index, the slot, and must keep the same length: slot 2 is the third
// unit id, its ad, its handlers and its loading flag.
void ADReward::OnCreated() {
    _rewardIds = ADInfo::Instance().GetRewardID();
    _rewardedAd.assign(_rewardIds.size(), nullptr);
    handlers_.assign(_rewardIds.size(), {});
    loading_.assign(_rewardIds.size(), false);
}

void ADReward::OnDisposed() {
    OnResultCallback.Clear();
    for (std::size_t i = 0; i < _rewardedAd.size(); ++i) RemoveHandlers(i);
}

engine::IRewardedAdService* ADReward::Service() const {
    return GetWorld().GetService<engine::IRewardedAdService>();
}

std::string ADReward::GetLastShownAdUid() const {
    if (_lastShownIndex < 0 || _lastShownIndex >= static_cast<int>(_rewardIds.size())) return {};
    return _rewardIds[static_cast<std::size_t>(_lastShownIndex)];
}

// The stored handles belong to the ad now in the slot, so this must run before that ad is
// replaced.
void ADReward::RemoveHandlers(std::size_t slot) {
    engine::RewardedAd* ad = slot < _rewardedAd.size() ? _rewardedAd[slot].get() : nullptr;
    if (!ad) return;
    Handlers& h = handlers_[slot];
    ad->loaded.Remove(h.loaded);
    ad->failedToLoad.Remove(h.failedToLoad);
    ad->opening.Remove(h.opening);
    ad->failedToShow.Remove(h.failedToShow);
    ad->userEarnedReward.Remove(h.earned);
    ad->closed.Remove(h.closed);
    h = {};
}

void ADReward::AddHandlers(std::size_t slot) {
    engine::RewardedAd* ad = _rewardedAd[slot].get();
    engine::Ref<ADReward> self(this);
    Handlers& h = handlers_[slot];
    // Loading only clears the flag; a waiting show is opened by OnFrame, which polls IsLoaded.
    h.loaded = ad->loaded.Add([self, slot] {
        if (self) self->loading_[slot] = false;
    });
    h.failedToLoad = ad->failedToLoad.Add([self, slot] {
        if (self) self->OnFailedToLoad(slot);
    });
    h.opening = ad->opening.Add([self] {
        if (self) self->OnOpening();
    });
    h.failedToShow = ad->failedToShow.Add([self] {
        if (self) self->OnFailedToShow();
    });
    h.earned = ad->userEarnedReward.Add([self](const std::string& type, double amount) {
        if (self) self->OnEarned(type, amount);
    });
    h.closed = ad->closed.Add([self] {
        if (self) self->OnClosed();
    });
}

void ADReward::RequestAD() {
    engine::IRewardedAdService* service = Service();
    if (!service) return;
    for (std::size_t i = 0; i < _rewardedAd.size(); ++i) {
        // Loaded ads are kept and every other slot gets a new one: with only slot 1 of three
        // loaded, slots 0 and 2 are replaced.
        if (_rewardedAd[i] && _rewardedAd[i]->IsLoaded()) continue;
        if (_rewardedAd[i]) RemoveHandlers(i);
        _rewardedAd[i] = service->Create(_rewardIds[i]);
        if (!_rewardedAd[i]) continue;
        AddHandlers(i);
        // Set before Load, so that a failure raised inside the call can clear it again.
        loading_[i] = true;
        _rewardedAd[i]->Load();
    }
}

// Lower slots win, so the order of the ids in the settings is their priority.
int ADReward::FirstLoaded() const {
    for (std::size_t i = 0; i < _rewardedAd.size(); ++i)
        if (_rewardedAd[i] && _rewardedAd[i]->IsLoaded()) return static_cast<int>(i);
    return -1;
}

bool ADReward::AnyLoading() const {
    for (std::size_t i = 0; i < loading_.size(); ++i)
        if (loading_[i] && _rewardedAd[i]) return true;
    return false;
}

bool ADReward::Show() {
    if (_isShowing) return false;
    int found = FirstLoaded();
    if (found >= 0) _lastShownIndex = found;
    _isShowing = true;
    // Started before the ad's own Show, so that an opening event raised inside it finds the
    // timeout to stop.
    _timeoutChecker = StartRoutine(TimeoutCheck(_requestTimeOut));
    bool result = found >= 0;
    if (result)
        _rewardedAd[static_cast<std::size_t>(found)]->Show();
    else
        RequestAD();
    _reloadWaitingTime = 0;
    // Set after RequestAD: a load failure raised inside that call does not end the show, and the
    // wait in OnFrame decides instead.
    _reloadAd = !result;
    return result;
}

void ADReward::OnFrame() {
    if (!_reloadAd) return;
    _reloadWaitingTime += GetWorld().GetTime().unscaledDeltaTime;
    // Checked before the time limit, so an ad that is ready on the last frame is still shown.
    int found = FirstLoaded();
    if (found >= 0) {
        _reloadAd = false;
        _reloadWaitingTime = 0;
        _lastShownIndex = found;
        _rewardedAd[static_cast<std::size_t>(found)]->Show();
    } else if (_reloadWaitingTime > ADInfo::Instance().GetLoadWaitingLimitTime()) {
        _reloadAd = false;
        _reloadWaitingTime = 0;
        OnResultCallback.Invoke(false, _rewardItemType, 0, std::string(), _closeTime);
    }
}

void ADReward::StopTimeout() {
    if (_timeoutChecker.IsRunning()) StopRoutine(_timeoutChecker);
    _timeoutChecker = {};
}

engine::Routine ADReward::TimeoutCheck(float limit) {
    // Frame time, unscaled: the check counts what the player waited, also in the headless runs.
    double start = GetWorld().GetTime().unscaledTime;
    for (;;) {
        // Waiting comes first, so even a limit of 0 cannot end the show in the frame that began
        // it. Started at 10 with a limit of 5, it ends on the first frame at 15 or later.
        co_await engine::NextFrame{};
        if (GetWorld().GetTime().unscaledTime - start >= limit) break;
    }
    OnResultCallback.Invoke(false, _rewardItemType, _rewardItemAmount, std::string(), _closeTime);
    _rewardItemType.clear();
    _rewardItemAmount = 0;
    _reserveCallReward = true;
    _rewardResult = false;
    _isShowing = false;
    // A show still waiting for a load ends here too.
    _reloadAd = false;
}

// An ad that opened has answered the request, so the timeout no longer applies however long it is
// watched.
void ADReward::OnOpening() {
    StopTimeout();
    _startTime = GetWorld().Clock().UtcNow();
    StartRoutine(RaiseStart());
}

engine::Routine ADReward::RaiseStart() {
    OnStartCallback.Invoke("null", _startTime);
    // Nothing follows this wait; the co_await is what makes the function a coroutine that
    // StartRoutine can take.
    co_await engine::NextFrame{};
}

// Only records the reward; AfterClose hands it out once the ad has closed.
void ADReward::OnEarned(const std::string& type, double amount) {
    StopTimeout();
    _rewardItemType = type;
    _rewardItemAmount = amount;
    _reserveCallReward = true;
    _rewardResult = true;
}

void ADReward::OnClosed() {
    StopTimeout();
    _closeTime = GetWorld().Clock().UtcNow();
    StartRoutine(AfterClose());
}

// The flags are read after the waits, so a reward event that arrives shortly after the close still
// counts.
engine::Routine ADReward::AfterClose() {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    co_await engine::WaitRealSeconds(0.1);
    if (_reserveCallReward) {
        // Clearing this keeps an old _rewardResult from counting again: if the next ad closes with
        // nothing earned, the branch below reports false.
        _reserveCallReward = false;
        if (!OnResultCallback.Empty() && _isShowing)
            OnResultCallback.Invoke(_rewardResult, _rewardItemType, _rewardItemAmount, "null", _closeTime);
    } else if (!OnResultCallback.Empty() && _isShowing) {
        OnResultCallback.Invoke(false, _rewardItemType, _rewardItemAmount, "null", _closeTime);
    }
    _isShowing = false;
    // Refills the slots whose ads are no longer loaded, ready for the next Show.
    RequestAD();
}

void ADReward::OnFailedToLoad(std::size_t slot) {
    if (slot < loading_.size()) loading_[slot] = false;
    // Another unit's failed reload does not end a show: an ad is open, or another unit may still fill it,
    // and the load wait ends a show that nothing fills.
    if (!_isShowing || !_reloadAd || AnyLoading()) return;
    StopTimeout();
    _reloadAd = false;
    StartRoutine(AfterFailure());
}

// Unlike a failed load, this ends the show even while other units are loading.
void ADReward::OnFailedToShow() {
    StopTimeout();
    _reloadAd = false;
    StartRoutine(AfterFailure());
}

engine::Routine ADReward::AfterFailure() {
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
    // Raised before the reset below, since the handlers are passed the item fields.
    if (!OnResultCallback.Empty() && _isShowing)
        OnResultCallback.Invoke(false, _rewardItemType, _rewardItemAmount, "null", _closeTime);
    _rewardItemType.clear();
    _rewardItemAmount = 0;
    _reserveCallReward = true;
    _rewardResult = false;
    _isShowing = false;
}

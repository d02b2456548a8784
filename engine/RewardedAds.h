#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {

class World;

// One rewarded ad of an ad unit. Its events are raised on the main thread, from the frame loop, never
// from inside Load or Show.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    Event<> loaded;
    Event<> failedToLoad;
    Event<> opening;
    Event<> failedToShow;
    // The reward's type and amount.
    Event<const std::string&, double> userEarnedReward;
    Event<> closed;
};

// The platform's rewarded video ad service.
class IRewardedAdService {
public:
    virtual ~IRewardedAdService() = default;
    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::shared_ptr<RewardedAd> Create(const std::string& adUnitId) = 0;
};

// The desktop service: there is no ad network, so a "video" is a full-screen overlay that counts down
// watchSeconds and then earns its reward; its close button ends it at any time (early: no reward).
// Loads take loadSeconds and succeed with fillRate, after a roll of failRate for a load error.
class OverlayRewardedAdService : public IRewardedAdService {
public:
    struct Settings {
        float loadSeconds = 1;
        double fillRate = 1;
        double failRate = 0;
        float watchSeconds = 5;
        std::string rewardType = "reward";
        double rewardAmount = 1;
        // Texts of the overlay by key (title, "{0}" countdown, done); the key itself when not given.
        std::function<std::string(const std::string&)> text;
        // Font and sprite names of the overlay's look.
        std::string fontTitle;
        std::string picture;
        std::string closeButton;
        std::string closeIcon;
    };
    static constexpr const char* kTitleKey = "AD_OVERLAY_TITLE";
    static constexpr const char* kCountdownKey = "AD_OVERLAY_COUNTDOWN";
    static constexpr const char* kDoneKey = "AD_OVERLAY_DONE";
    static constexpr int kSortingOrder = 1000;

    OverlayRewardedAdService(World& world, Settings settings);
    void Initialize(std::function<void()> done) override;
    std::shared_ptr<RewardedAd> Create(const std::string& adUnitId) override;

    const Settings& GetSettings() const { return settings_; }
    World& GetWorld() const { return world_; }

private:
    World& world_;
    Settings settings_;
};

// A scriptable double: each ad unit plays its queue of plans, one per load (the last one repeats).
class ScriptedRewardedAdService : public IRewardedAdService {
public:
    struct Plan {
        enum class Load { Succeeds, Fails, NoFill, NeverAnswers };
        enum class Show { Opens, FailsToShow, NeverAnswers };
        Load load = Load::Succeeds;
        int loadFrames = 1;
        Show show = Show::Opens;
        bool earns = true;
        float closeAfterSeconds = 1;
        std::string rewardType = "coin";
        double rewardAmount = 1;
    };

    explicit ScriptedRewardedAdService(World& world) : world_(world) {}
    void Initialize(std::function<void()> done) override;
    std::shared_ptr<RewardedAd> Create(const std::string& adUnitId) override;

    void SetPlans(const std::string& adUnitId, std::vector<Plan> plans) {
        plans_[adUnitId] = std::move(plans);
    }
    Plan NextPlan(const std::string& adUnitId);

    // What the game asked for.
    std::vector<std::string> created;
    int loads = 0;
    int shows = 0;
    World& GetWorld() const { return world_; }

private:
    World& world_;
    std::map<std::string, std::vector<Plan>> plans_;
    std::map<std::string, std::size_t> next_;
};

}  // namespace engine

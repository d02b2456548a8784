/*
 * Follows a rewarded ad request from the ad manager to the caller's callback, mostly against a
 * scripted service whose plans decide how loading and showing turn out. The manager works with two
 * units, and the second can serve a request when the first fails. Time passes by stepping the
 * world, so the waits in the tests are simulated and mark when an answer is due. Many checks count
 * answers as well as read them, because a repeated callback could pay a reward twice. The last
 * test installs no scripted service and drives the on-screen overlay instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/RewardedAds.h"
#include "engine/TextResources.h"
#include "engine/ui/Button.h"
#include "liveops/ADManager.h"
#include "liveops/ADReward.h"
#include "tests/ui/RewardBootWorld.h"

namespace {

using Plan = engine::ScriptedRewardedAdService::Plan;

// Keeps its own copy of the callback's arguments, since the type arrives there as a reference.
struct Result {
    RewardedAdResult result;
    std::string type;
    double amount;
};

// The boot scene with the scripted ad double installed before the ad manager starts.
struct AdWorld {
    // Points into boot, so it is valid only as long as boot is.
    vren::test::HeadlessWorld* hw = nullptr;
    std::unique_ptr<vren::test::RewardBootWorld> boot;
    std::shared_ptr<engine::ScriptedRewardedAdService> ads;

    explicit AdWorld(std::vector<Plan> a, std::vector<Plan> b = {}) {
        // Built in the constructor body, when ads already exists, so the callback can assign it
        // although it is declared after boot.
        boot = std::make_unique<vren::test::RewardBootWorld>([&](engine::World& w) {
            ads = std::make_shared<engine::ScriptedRewardedAdService>(w);
            ads->SetPlans("rewarded-a", std::move(a));
            // Without plans of its own the second unit never finishes loading, so a test that
            // scripts only the first unit can't be served by the second.
            ads->SetPlans("rewarded-b", b.empty() ? std::vector<Plan>{{Plan::Load::NeverAnswers}} : b);
            w.SetService<engine::IRewardedAdService>(ads);
        });
        hw = &boot->hw;
        hw->Step(3);
    }
    ADManager& manager() { return *ADManager::Instance(); }
    std::vector<Result> results;
    void Show() {
        // The callback holds this, so the world must outlive every request made through it.
        manager().ShowRewardedAd([this](RewardedAdResult r, const std::string& t, double a) {
            results.push_back({r, t, a});
        });
    }
};

TEST(RewardedAds, AWatchedAdIsReceivedAfterItClosesAndAnEarlyCloseFails) {
    Plan watched;
    watched.rewardType = "gem";
    watched.rewardAmount = 2;
    // Differs from the watched plan only in not earning, so that alone must turn Received into
    // Failed.
    Plan early = watched;
    early.earns = false;
    for (bool earns : {true, false}) {
        AdWorld s({earns ? watched : early});
        EXPECT_EQ(s.ads->created.front(), "rewarded-a");
        s.Show();
        // The answer is due between 1.1 and 1.4 seconds after the request: none yet here, exactly
        // one after the next step.
        s.hw->StepSeconds(1.1);
        EXPECT_TRUE(s.results.empty()) << "nothing before the close has settled";
        s.hw->StepSeconds(0.3);
        ASSERT_EQ(s.results.size(), 1u);
        EXPECT_EQ(s.results[0].result, earns ? RewardedAdResult::Received : RewardedAdResult::Failed);
        if (earns) {
            EXPECT_EQ(s.results[0].type, "gem");
            EXPECT_EQ(s.results[0].amount, 2);
        }
        // The closed ad's slot loads again and the next request shows at once.
        s.hw->Step(3);
        EXPECT_TRUE(s.manager()._adReward->_rewardedAd[0]->IsLoaded());
        s.Show();
        s.hw->StepSeconds(1.5);
        EXPECT_EQ(s.results.size(), 2u);
    }
}

// Load outcomes: each ends in one result for the caller.
TEST(RewardedAds, LoadFailureNoFillAndSilenceEndFailedOnce) {
    struct Case {
        const char* name;
        Plan plan;
        double seconds;
    };
    // These plans go to the first unit only; the second stays silent, so each case also shows that
    // a request doesn't wait forever for it.
    Plan fails{Plan::Load::Fails, 2};
    Plan noFill{Plan::Load::NoFill, 2};
    Plan silent{Plan::Load::NeverAnswers};
    Plan neverOpens;
    neverOpens.show = Plan::Show::NeverAnswers;
    Plan showFails;
    showFails.show = Plan::Show::FailsToShow;
    const Case cases[] = {{"load fails", fails, 9},
                          {"no fill", noFill, 9},
                          {"never loads", silent, 9},
                          {"never opens", neverOpens, 9},
                          {"show fails", showFails, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdWorld s({c.plan});
        s.Show();
        s.hw->StepSeconds(c.seconds);
        ASSERT_EQ(s.results.size(), 1u);
        EXPECT_EQ(s.results[0].result, RewardedAdResult::Failed);
        // Three more seconds would expose a late second answer, for example from a timeout that
        // kept running after the failure.
        s.hw->StepSeconds(3);
        EXPECT_EQ(s.results.size(), 1u);
        EXPECT_FALSE(s.manager()._adReward->_isShowing);
    }
}

TEST(RewardedAds, ALaterLoadOfTheSecondUnitServesAWaitingShow) {
    Plan slow;
    // Far more than the three frames stepped in the constructor and the five below, so the request
    // finds nothing loaded and has to wait for this unit.
    slow.loadFrames = 100;
    AdWorld s({{Plan::Load::Fails, 1}}, {slow});
    s.hw->Step(5);
    s.Show();
    s.hw->StepSeconds(4);
    ASSERT_EQ(s.results.size(), 1u);
    EXPECT_EQ(s.results[0].result, RewardedAdResult::Received);
}

TEST(RewardedAds, ASecondRequestDuringAnAdOnlyAnswersTheSecondCaller) {
    AdWorld s({Plan{}});
    std::vector<int> first;
    s.manager().ShowRewardedAd([&](RewardedAdResult, const std::string&, double) { first.push_back(1); });
    s.hw->Step(2);
    s.Show();
    s.hw->StepSeconds(2);
    // Two requests end in one ad and one answer. The first caller has heard nothing by now, so
    // code that calls the manager can't count on its callback once another request comes in.
    EXPECT_TRUE(first.empty());
    ASSERT_EQ(s.results.size(), 1u);
    EXPECT_EQ(s.ads->shows, 1);
}

TEST(RewardedAds, AdFreeAnswersAtOnceWithoutAnAd) {
    AdWorld s({Plan{}});
    // No step follows the request, so the answer must come from inside the call itself, with
    // ad_free as its type and no ad shown.
    s.manager()._isAdFree = true;
    s.Show();
    ASSERT_EQ(s.results.size(), 1u);
    EXPECT_EQ(s.results[0].result, RewardedAdResult::Received);
    EXPECT_EQ(s.results[0].type, "ad_free");
    EXPECT_EQ(s.ads->shows, 0);
}

TEST(RewardedAds, WithoutTheSettingsFileEveryShowFails) {
    vren::test::RewardBootWorld boot([](engine::World& w) {
        // An empty in-memory store takes the place of the text resources, so the ad settings can't
        // be found. The ad service is still installed, which leaves the settings as the only thing
        // lacking.
        w.SetService<engine::ITextResources>(std::make_shared<engine::MemoryTextResources>());
        w.SetService<engine::IRewardedAdService>(std::make_shared<engine::ScriptedRewardedAdService>(w));
    });
    boot.hw.Step(3);
    std::vector<RewardedAdResult> got;
    ADManager::Instance()->ShowRewardedAd(
        [&](RewardedAdResult r, const std::string&, double) { got.push_back(r); });
    boot.hw.StepSeconds(9);
    // Comparing the whole list checks the result and that it came just once.
    EXPECT_EQ(got, std::vector<RewardedAdResult>{RewardedAdResult::Failed});
}

// The desktop overlay: a countdown, then the reward; the close button ends it.
TEST(RewardedAds, TheOverlayCountsDownEarnsAndClosesOnItsButton) {
    for (bool waitForReward : {true, false}) {
        vren::test::RewardBootWorld boot;
        boot.hw.StepSeconds(1.5);
        std::vector<RewardedAdResult> got;
        ADManager::Instance()->ShowRewardedAd(
            [&](RewardedAdResult r, const std::string&, double) { got.push_back(r); });
        // 5.5 seconds outlasts the countdown and 1 second does not, so the same close button ends
        // in Received or in Failed.
        boot.hw.StepSeconds(waitForReward ? 5.5 : 1);
        engine::GameObject* overlay = boot.w.Find("RewardedAdOverlay");
        ASSERT_NE(overlay, nullptr);
        auto* close = overlay->GetComponentInChildren<engine::Button>();
        ASSERT_NE(close, nullptr);
        close->onClick.Invoke();
        boot.hw.StepSeconds(0.5);
        EXPECT_EQ(got, std::vector<RewardedAdResult>{waitForReward ? RewardedAdResult::Received
                                                                   : RewardedAdResult::Failed});
        // The overlay must be gone half a second after its button is pressed, whether or not the
        // reward was earned.
        EXPECT_EQ(boot.w.Find("RewardedAdOverlay"), nullptr);
    }
}

}  // namespace

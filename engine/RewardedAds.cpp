/*
 * Provides two rewarded-ad services: one draws a full-screen overlay with the engine's UI and
 * counts down a watch time, the other plays back planned outcomes for each ad unit id. In both, a
 * load must succeed before a show, and a show that starts uses the load up. Waiting is done in the
 * world's secondary routines, which hold ads weakly, so an ad dropped by its owner raises nothing
 * more. Ads keep a plain reference to their service, which must outlive them.
 */
#include "engine/RewardedAds.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// Raises an ad's event on a later frame, so no event comes from inside the call that caused it.
template <class Ad, class F>
Routine Later(std::weak_ptr<Ad> ad, int frames, F raise) {
    // With frames at 0 the loop is skipped and the event is raised as soon as the routine runs.
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    // Locking only after the wait lets the ad die meanwhile; the lock then keeps it alive while
    // handlers run, even if one drops the last owner.
    if (auto a = ad.lock()) raise(*a);
}

template <class Ad, class F>
void Post(World& w, const std::shared_ptr<Ad>& ad, int frames, F raise) {
    w.SecondaryRoutines().Start(Later<Ad, F>(ad, frames, std::move(raise)));
}

std::string Replace(std::string text, const std::string& key, const std::string& value) {
    // Replaces the first match only; a text without the key comes back unchanged.
    if (auto at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
    return text;
}

// ---- the desktop overlay

class OverlayAd : public RewardedAd, public std::enable_shared_from_this<OverlayAd> {
public:
    explicit OverlayAd(OverlayRewardedAdService& service) : service_(service) {}
    // An ad dropped while it is showing takes its overlay off the screen with it.
    ~OverlayAd() override { RemoveOverlay(); }

    void Load() override {
        // Repeated calls during a load, or after a successful one, are ignored, so one load gives
        // one answer.
        if (loading_ || loaded_) return;
        loading_ = true;
        service_.GetWorld().SecondaryRoutines().Start(LoadRoutine(weak_from_this()));
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        // A refused show leaves loaded_ alone, so an ad loaded while its overlay is still up can
        // be shown after closing.
        if (!loaded_ || overlay_) {
            Post(service_.GetWorld(), shared_from_this(), 1, [](OverlayAd& a) { a.failedToShow.Invoke(); });
            return;
        }
        loaded_ = false;
        earned_ = false;
        BuildOverlay();
        Post(service_.GetWorld(), shared_from_this(), 1, [](OverlayAd& a) { a.opening.Invoke(); });
        service_.GetWorld().SecondaryRoutines().Start(Watch(weak_from_this()));
    }

    void Close() {
        // The first close clears overlay_, so a second tap cannot raise closed again.
        if (!overlay_) return;
        RemoveOverlay();
        Post(service_.GetWorld(), shared_from_this(), 1, [](OverlayAd& a) { a.closed.Invoke(); });
    }

private:
    std::string Text(const char* key) const {
        const auto& s = service_.GetSettings();
        std::string t = s.text ? s.text(key) : std::string();
        // A key with no text shows as the key itself, never as a blank label.
        return t.empty() ? std::string(key) : t;
    }

    static Routine LoadRoutine(std::weak_ptr<OverlayAd> weak) {
        float seconds = 0;
        // The strong pointer ends with this statement, so the wait below does not keep the ad
        // alive.
        if (auto a = weak.lock()) seconds = a->service_.GetSettings().loadSeconds;
        co_await WaitRealSeconds(seconds);
        auto a = weak.lock();
        if (!a) co_return;
        // Cleared before the events, so a failedToLoad handler may call Load again at once.
        a->loading_ = false;
        const auto& s = a->service_.GetSettings();
        Random& rng = a->service_.GetWorld().Rng();
        bool failed = rng.Value01() < s.failRate;
        // The second draw happens only when the first did not fail. With failRate 0.1 and fillRate
        // 0.5, a load succeeds with chance 0.9 * 0.5 = 0.45; both ways of missing end in
        // failedToLoad.
        bool filled = !failed && rng.Value01() < s.fillRate;
        if (filled) {
            a->loaded_ = true;
            a->loaded.Invoke();
        } else {
            a->failedToLoad.Invoke();
        }
    }

    static Routine Watch(std::weak_ptr<OverlayAd> weak) {
        double left = 0;
        if (auto a = weak.lock()) left = a->service_.GetSettings().watchSeconds;
        for (;;) {
            auto a = weak.lock();
            // Closing early removes the overlay, so the countdown ends here without a reward.
            if (!a || !a->overlay_) co_return;
            if (left <= 0) {
                if (!a->earned_) {
                    a->earned_ = true;
                    if (engine::Text* t = a->countdown_.Get())
                        t->text = a->Text(OverlayRewardedAdService::kDoneKey);
                    const auto& s = a->service_.GetSettings();
                    // The overlay stays up after the reward; closed follows only from Close.
                    a->userEarnedReward.Invoke(s.rewardType, s.rewardAmount);
                }
                co_return;
            }
            // Rounding up shows 4.2 seconds left as 5 and 0.1 as 1, so the count never reads 0.
            if (engine::Text* t = a->countdown_.Get())
                t->text = Replace(a->Text(OverlayRewardedAdService::kCountdownKey), "{0}",
                                  std::to_string(static_cast<int>(std::ceil(left))));
            // Unscaled time keeps the countdown running when the game's time scale is zero.
            left -= a->service_.GetWorld().GetTime().unscaledDeltaTime;
            // Released before suspending, or this routine would own the ad between frames and keep
            // a dropped one alive.
            a.reset();
            co_await NextFrame{};
        }
    }

    void BuildOverlay() {
        World& w = service_.GetWorld();
        const auto& s = service_.GetSettings();
        GameObject* root = CreateUIObject(w, "RewardedAdOverlay");
        RectOf(root)->StretchToParent();
        auto* canvas = root->AddComponent<Canvas>();
        canvas->sortingOrder = OverlayRewardedAdService::kSortingOrder;
        root->AddComponent<CanvasScaler>()->referenceResolution = {720, 1280};
        // The dark screen catches every tap, so nothing under the video can be pressed.
        GameObject* back = CreateUIObject(w, "Screen", root);
        RectOf(back)->StretchToParent();
        back->AddComponent<Image>()->color = Color(0.05f, 0.05f, 0.08f, 0.96f);
        auto label = [&](const std::string& name, const std::string& text, int size, Vector2 at) {
            GameObject* go = CreateUIObject(w, name, root);
            RectOf(go)->SetSizeDelta({640, 80});
            RectOf(go)->SetAnchoredPosition(at);
            auto* t = go->AddComponent<engine::Text>();
            t->text = text;
            t->fontSize = size;
            t->alignment = TextAnchor::MiddleCenter;
            t->color = Color::White();
            t->font = s.fontTitle;
            // Labels ignore taps, leaving them to the screen behind.
            t->raycastTarget = false;
            return t;
        };
        label("Title", Text(OverlayRewardedAdService::kTitleKey), 44, {0, 300});
        GameObject* pic = CreateUIObject(w, "Picture", root);
        RectOf(pic)->SetSizeDelta({260, 260});
        auto* img = pic->AddComponent<Image>();
        img->sprite = s.picture;
        img->preserveAspect = true;
        img->raycastTarget = false;
        // Starts empty; Watch finds it through this handle and writes the seconds, then the done
        // text.
        countdown_ = label("Countdown", "", 36, {0, -220});
        GameObject* close = CreateUIObject(w, "ButtonClose", root);
        // Both anchors sit on the parent's (1, 1) corner, so the negative offset pulls the button
        // inward at any screen size.
        RectOf(close)->SetAnchorMin({1, 1});
        RectOf(close)->SetAnchorMax({1, 1});
        RectOf(close)->SetSizeDelta({80, 80});
        RectOf(close)->SetAnchoredPosition({-70, -70});
        auto* face = close->AddComponent<Image>();
        face->sprite = s.closeButton;
        face->color = Color(0.91f, 0.42f, 0.36f, 1);
        GameObject* cross = CreateUIObject(w, "Icon", close);
        RectOf(cross)->SetSizeDelta({50, 50});
        auto* icon = cross->AddComponent<Image>();
        icon->sprite = s.closeIcon;
        // The cross ignores taps, so they reach the button face under it.
        icon->raycastTarget = false;
        // The handler holds the ad weakly, so the overlay's button does not keep its own ad alive.
        std::weak_ptr<OverlayAd> weak = weak_from_this();
        close->AddComponent<Button>()->onClick.Add([weak] {
            if (auto a = weak.lock()) a->Close();
        });
        overlay_ = root;
    }

    void RemoveOverlay() {
        if (GameObject* go = overlay_.Get()) {
            // With no current world nothing is destroyed and only the handle is cleared, which
            // matters when the destructor runs late.
            if (World* w = World::Current()) w->Destroy(go);
        }
        overlay_ = Ref<GameObject>();
    }

    OverlayRewardedAdService& service_;
    bool loading_ = false;
    bool loaded_ = false;
    bool earned_ = false;
    Ref<GameObject> overlay_;
    Ref<engine::Text> countdown_;
};

// ---- the scripted double

class ScriptedAd : public RewardedAd, public std::enable_shared_from_this<ScriptedAd> {
public:
    ScriptedAd(ScriptedRewardedAdService& service, std::string id) : service_(service), id_(std::move(id)) {}

    void Load() override {
        ++service_.loads;
        // Each call takes the next plan, even when the ad is already loaded, and drops the earlier
        // load.
        plan_ = service_.NextPlan(id_);
        loaded_ = false;
        using L = ScriptedRewardedAdService::Plan::Load;
        // Raises no event, so IsLoaded stays false until another Load.
        if (plan_.load == L::NeverAnswers) return;
        bool ok = plan_.load == L::Succeeds;
        Post(service_.GetWorld(), shared_from_this(), plan_.loadFrames, [ok](ScriptedAd& a) {
            a.loaded_ = ok;
            if (ok)
                a.loaded.Invoke();
            else
                a.failedToLoad.Invoke();
        });
    }
    bool IsLoaded() const override { return loaded_; }
    void Show() override {
        ++service_.shows;
        using S = ScriptedRewardedAdService::Plan::Show;
        // A planned failure keeps loaded_ set, unlike a show that starts.
        if (!loaded_ || plan_.show == S::FailsToShow) {
            Post(service_.GetWorld(), shared_from_this(), 1, [](ScriptedAd& a) { a.failedToShow.Invoke(); });
            return;
        }
        loaded_ = false;
        // The load is already used up here, yet neither opening nor closed follows.
        if (plan_.show == S::NeverAnswers) return;
        Post(service_.GetWorld(), shared_from_this(), 1, [](ScriptedAd& a) { a.opening.Invoke(); });
        // The plan is passed by value, so a Load made during play, which replaces plan_, does not
        // alter this show.
        service_.GetWorld().SecondaryRoutines().Start(Play(weak_from_this(), plan_));
    }

private:
    static Routine Play(std::weak_ptr<ScriptedAd> weak, ScriptedRewardedAdService::Plan plan) {
        // Matches the one-frame delay of the opening event, so closeAfterSeconds of 0 does not end
        // the ad ahead of that frame.
        co_await NextFrame{};
        co_await WaitRealSeconds(plan.closeAfterSeconds);
        auto a = weak.lock();
        if (!a) co_return;
        // The reward comes before closed, so a closed handler already knows whether it was earned.
        if (plan.earns) a->userEarnedReward.Invoke(plan.rewardType, plan.rewardAmount);
        a->closed.Invoke();
    }

    ScriptedRewardedAdService& service_;
    std::string id_;
    ScriptedRewardedAdService::Plan plan_;
    bool loaded_ = false;
};

}  // namespace

OverlayRewardedAdService::OverlayRewardedAdService(World& world, Settings settings)
    : world_(world), settings_(std::move(settings)) {}

void OverlayRewardedAdService::Initialize(std::function<void()> done) {
    // Nothing needs preparing, so done runs inside this call.
    if (done) done();
}

std::shared_ptr<RewardedAd> OverlayRewardedAdService::Create(const std::string&) {
    return std::make_shared<OverlayAd>(*this);
}

void ScriptedRewardedAdService::Initialize(std::function<void()> done) {
    if (done) done();
}

std::shared_ptr<RewardedAd> ScriptedRewardedAdService::Create(const std::string& adUnitId) {
    created.push_back(adUnitId);
    return std::make_shared<ScriptedAd>(*this, adUnitId);
}

ScriptedRewardedAdService::Plan ScriptedRewardedAdService::NextPlan(const std::string& adUnitId) {
    auto it = plans_.find(adUnitId);
    // An id without plans gets a default Plan, and its counter is not touched.
    if (it == plans_.end() || it->second.empty()) return {};
    std::size_t& i = next_[adUnitId];
    // The last plan repeats once the list runs out: two plans are used as 0, 1, 1, 1. The counter
    // belongs to the id, so ads created with the same id share one sequence.
    Plan p = it->second[std::min(i, it->second.size() - 1)];
    ++i;
    return p;
}

}  // namespace engine

/*
 * Drives the daily-mission card: the Set overloads write a state at once, the SetActionProgress
 * overloads tween the gauge and its label towards one, and GetReward, GetMission and SetAlert play
 * effects. Both Set overloads hand the reward list to SetIcons, which picks the icon by the number
 * of rewards. References are tested before use, so a card may lack some of its parts.
 */
#include "liveops/DailyMissionItem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

// Compares raw enum values, so renumbering ServerItemIndex would change which counts get the "m"
// suffix.
bool IsMinuteKind(ServerItemIndex id) {
    const int k = static_cast<int>(id);
    return k == 11 || k == 12 || k == 13 || k == 28;
}

// A maximum of 0 has nothing to fill: the gauge reads empty.
float Ratio(int current, int max) {
    return max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f;
}

std::string Fraction(int a, int b) {
    return std::to_string(a) + "/" + std::to_string(b);
}

}  // namespace

// A count of 0 must keep its suffix ("0m"): DailyMissionGet::Set detects minute kinds by checking
// that the text for 0 differs from "0".
std::string DailyMissionItem::RewardCountText(ServerItemIndex id, int count) {
    return IsMinuteKind(id) ? std::to_string(count) + "m" : std::to_string(count);
}

// Each icon covers a half-open range of list sizes. With ranges 1 to 2 and 2 to 9, one reward
// shows the first icon and three rewards show the second; an empty list shows neither.
void DailyMissionItem::SetIcons(std::vector<MissionIconItem>& icons, const Rewards& rewards) {
    const int n = static_cast<int>(rewards.size());
    for (std::size_t i = 0; i < icons.size(); ++i) {
        MissionIconItem& icon = icons[i];
        const bool shown = icon.min <= n && n < icon.max;
        Show(icon.obj, shown);
        // Just the first entry takes its picture and count from the reward, so the single-reward
        // icon has to be at index 0. Later entries keep the sprite they were built with.
        if (!shown || i != 0 || rewards.empty()) continue;
        if (engine::Image* img = icon.rewardImage.Get())
            if (UIManager* ui = UIManager::Instance())
                img->sprite = ui->GetServerRewardItemTypeSprite(rewards[0].id);
        if (engine::Text* t = icon.txtCount.Get()) t->text = RewardCountText(rewards[0].id, rewards[0].count);
    }
}

void DailyMissionItem::Set(const std::string& collectIcion, int current, int max, const Rewards& rewards,
                           bool isComplete) {
    // A completed mission leaves the reward view as it is, so a completed view already showing is
    // not switched back.
    if (!isComplete) ChangeViewReward(0);
    if (engine::Image* img = imgCollect.Get()) img->sprite = collectIcion;
    // Progress beyond the goal is capped before both label and gauge: 12 of 10 reads "10/10" with
    // a full gauge.
    current = std::min(current, max);
    if (engine::Text* t = txtPercent.Get()) t->text = Fraction(current, max);
    if (engine::Image* g = imgGauge.Get()) g->SetFillAmount(Ratio(current, max));
    SetIcons(listIcon, rewards);
    if (!listCompleteIcon.empty()) SetIcons(listCompleteIcon, rewards);
}

// Here percent is a whole number out of 100: 45 writes "45%" and fills 0.45 of the gauge.
void DailyMissionItem::Set(const std::string& collectIcion, int percent, const Rewards& rewards) {
    ChangeViewReward(0);
    if (engine::Image* img = imgCollect.Get()) img->sprite = collectIcion;
    if (engine::Text* t = txtPercent.Get()) t->text = std::to_string(percent) + "%";
    if (engine::Image* g = imgGauge.Get()) g->SetFillAmount(static_cast<float>(percent) / 100.0f);
    SetIcons(listIcon, rewards);
    if (!listCompleteIcon.empty()) SetIcons(listCompleteIcon, rewards);
}

// Unlike the percent of Set, this one is a fraction: 0.5 ends at "50%", and values above 1 are
// capped at a full gauge.
void DailyMissionItem::SetActionProgress(float percent, float time) {
    engine::Image* g = imgGauge.Get();
    if (!g) return;
    // The callback outlives this call, so it captures Refs and tests them on each step instead of
    // holding raw pointers.
    engine::Ref<engine::Image> gauge(g);
    engine::Ref<engine::Text> label = txtPercent;
    engine::Tweens::Float(g, g->FillAmount(), std::min(percent, 1.0f), time, [gauge, label](float v) {
        if (gauge) gauge->SetFillAmount(v);
        if (label) label->text = std::to_string(static_cast<int>(v * 100)) + "%";
    });
}

void DailyMissionItem::SetActionProgress(int current, int max, float time) {
    engine::Image* g = imgGauge.Get();
    if (!g) return;
    current = std::min(current, max);
    engine::Ref<engine::Image> gauge(g);
    engine::Ref<engine::Text> label = txtPercent;
    engine::Tweens::Float(g, g->FillAmount(), std::min(Ratio(current, max), 1.0f), time,
                          [gauge, label, max](float v) {
                              if (gauge) gauge->SetFillAmount(v);
                              // The running count is derived from the fill and cut to a whole
                              // number: a fill of 0.55 with a max of 10 shows "5/10".
                              if (label) label->text = Fraction(static_cast<int>(v * max), max);
                          })
        .OnComplete([label, current, max] {
            // Cutting a float product can land one short of the goal, so the last text is written
            // from the exact integers.
            if (label) label->text = Fraction(current, max);
        });
}

void DailyMissionItem::ChangeViewReward(int isView) {
    Show(objCurrentReward, isView == 0);
    Show(objCompleteReward, isView == 1);
}

void DailyMissionItem::GetReward() {
    ChangeViewReward(1);
    if (engine::GameObject* go = objCompleteReward.Get())
        if (auto* a = go->GetComponent<engine::Animator>()) a->Play(kRewardState);
}

void DailyMissionItem::GetMission() {
    ChangeViewReward(1);
    if (engine::GameObject* go = objCompleteReward.Get())
        if (auto* a = go->GetComponent<engine::Animator>()) a->Play(kChangeState);
}

void DailyMissionItem::SetAlert() {
    // Without the effect object there is nothing to switch, so no routine is started.
    if (objFxDailyMission.Get()) StartRoutine(AlertRoutine());
}

engine::Routine DailyMissionItem::AlertRoutine() {
    co_await engine::WaitSeconds(0.3f);
    Show(objFxDailyMission, true);
    co_await engine::WaitSeconds(3);
    Show(objFxDailyMission, false);
}

void DailyMissionItem::Tick(const std::string& remainTime) {
    if (engine::Text* t = txtTimer.Get()) t->text = remainTime;
}

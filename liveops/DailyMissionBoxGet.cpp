/*
 * Shows the reward box of the daily mission, waits for a tap, then spreads out the rewards and
 * pays them. CoroutineDailyMissionBoxGet fills the slots and then waits for a flag that
 * OpenRoutine sets at its very end. A tap counts just between the end of the opening animation and
 * the first accepted press. The slots must be filled before that tap, as the payout reads their
 * kinds and counts.
 */
#include "liveops/DailyMissionBoxGet.h"

#include "core/PlayerDataManager.h"
#include "core/SceneControlManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/SceneLobby.h"
#include "ui/ChestRewardPlaces.h"
#include "ui/SoundSFX.h"
#include "ui/UIManager.h"

namespace {

// Does nothing when the reference is empty, so an object left unassigned is tolerated.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

void ShowLabel(const engine::Ref<engine::Text>& t, bool on) {
    if (engine::Text* label = t.Get()) label->GetGameObject()->SetActive(on);
}

void SetAlpha(engine::GameObject* go, float a) {
    if (auto* group = go->GetComponent<engine::CanvasGroup>()) group->alpha = a;
}

}  // namespace

std::map<int, std::vector<engine::Vector2>> DailyMissionBoxGet::DefaultPlacePositions() {
    return ChestRewardPlaces();
}

void DailyMissionBoxGet::OnSpawned() {
    // Must be false before the reward coroutine starts waiting, or it would finish at once.
    isCompleteReward = false;
    Show(objEffect, true);
    // Undoes the zero alpha that OpenRoutine leaves behind, so a box that is spawned again is
    // visible.
    if (engine::CanvasGroup* group = cg.Get()) group->alpha = 1;
}

void DailyMissionBoxGet::OnStarted() {
    Show(objDimd, true);
    ShowLabel(txtTapToOpen, false);
    isPreeAbled = false;
    // Hides every slot at scale 0 on the starting position, from where OpenRoutine moves and grows
    // the ones in use.
    for (EpisodeCompleteItem& slot : listItem) {
        engine::GameObject* go = slot.objTarget.Get();
        if (!go) continue;
        SetAlpha(go, 0);
        go->GetTransform()->SetLocalScale({0, 0, 0});
        go->GetTransform()->SetLocalPosition({DefaultPosition.x, DefaultPosition.y, 0});
    }
    SoundSFX::Play(SFXIndex::DailyMission_Reward_Popup);
    // The callback holds a reference and tests it, rather than using this directly, since the box
    // may be gone when the animation ends.
    CheckAnimEnd(kOpenState, [self = engine::Ref<DailyMissionBoxGet>(this)] {
        if (!self) return;
        if (engine::Animator* a = self->animReward.Get()) a->Play(kIdleState);
        ShowLabel(self->txtTapToOpen, true);
        self->isPreeAbled = true;
    });
    SoundSFX::Play(SFXIndex::Zunt_sfx_lobby_episode_reward);
}

void DailyMissionBoxGet::CheckAnimEnd(const std::string& state, std::function<void()> next) {
    StartRoutine(CheckPlayAniAndCallback(state, std::move(next)));
}

engine::Routine DailyMissionBoxGet::CheckPlayAniAndCallback(std::string state, std::function<void()> next) {
    engine::Animator* a = animReward.Get();
    if (!a) {
        // Without an animator the next step runs at once, so the box can still become tappable.
        if (next) next();
        co_return;
    }
    a->Play(state, 0, 0);
    // Checked on each frame, so the wait also ends if the animator disappears; next is still
    // called then.
    engine::Ref<engine::Animator> anim(a);
    while (anim && anim->GetCurrentAnimatorStateInfo(0).normalizedTime < 1) co_await engine::NextFrame{};
    if (next) next();
}

engine::Routine DailyMissionBoxGet::CoroutineDailyMissionBoxGet(
    std::vector<ServerDailyMission::Reward> rewards) {
    listReward = std::move(rewards);
    // Counts all rewards, also those beyond the slots, and later selects the layout in
    // PlacePosition.
    activeCnt = static_cast<int>(listReward.size());
    UIManager* ui = UIManager::Instance();
    // Stops at the shorter of the two lists: 5 rewards and 4 slots fill 4 slots.
    for (std::size_t i = 0; i < listReward.size() && i < listItem.size(); ++i) {
        EpisodeCompleteItem& slot = listItem[i];
        slot.id = listReward[i].id;
        slot.cnt = listReward[i].count;
        if (engine::Image* img = slot.img.Get()) img->sprite = ui->GetServerRewardItemTypeSprite(slot.id);
        // Unlimited hearts are shown as minutes and the rest as a count: 30 gives "30m", 3 gives
        // "x3".
        if (engine::Text* t = slot.txtCnt.Get())
            t->text = slot.id == ServerItemIndex::UnlimitHeartMinute ? std::to_string(slot.cnt) + "m"
                                                                     : "x" + std::to_string(slot.cnt);
    }
    while (!isCompleteReward) co_await engine::NextFrame{};
}

void DailyMissionBoxGet::OnPressAcceptReward() {
    if (!isPreeAbled) return;
    // Cleared before the routine starts, so a second tap cannot start it again and pay the rewards
    // twice.
    isPreeAbled = false;
    ShowLabel(txtTapToOpen, false);
    StartRoutine(OpenRoutine());
}

engine::Routine DailyMissionBoxGet::OpenRoutine() {
    SoundSFX::Play(SFXIndex::Zunt_sfx_lobby_episode_reward_2);
    if (engine::Animator* a = animReward.Get()) a->Play(kRewardState);
    co_await engine::WaitSeconds(0.5f);
    // Layouts are keyed by the number of rewards. If there is none for this number the items are
    // not moved or shown, but they are still paid below.
    auto places = PlacePosition.find(activeCnt);
    for (int i = 0; i < static_cast<int>(listItem.size()); ++i) {
        if (i >= activeCnt) continue;
        engine::GameObject* go = listItem[static_cast<std::size_t>(i)].objTarget.Get();
        if (go && places != PlacePosition.end() && i < static_cast<int>(places->second.size())) {
            const engine::Vector2 to = places->second[static_cast<std::size_t>(i)];
            engine::Tweens::LocalMove(go->GetTransform(), {to.x, to.y, 0}, 0.3f);
            engine::Tweens::Scale(go->GetTransform(), 1.0f, 0.3f);
            SetAlpha(go, 1);
        }
        // Staggers the items. With 3 rewards and 3 slots the payout starts after about 0.5 + 3 x
        // 0.1 + 1 = 1.8 seconds.
        co_await engine::WaitSeconds(0.1f);
    }
    co_await engine::WaitSeconds(1);
    UIManager* ui = UIManager::Instance();
    PlayerDataManager* player = PlayerDataManager::Instance();
    // The scene may be missing or not a lobby; the camera then stays null and the payout goes on
    // without it.
    SceneLobby* lobby = SceneControlManager::Instance()
                            ? dynamic_cast<SceneLobby*>(SceneControlManager::Instance()->CurrentScene.Get())
                            : nullptr;
    engine::Camera* camera = lobby ? lobby->currentCamera.Get() : nullptr;
    // Every slot with a kind is paid, also one beyond the rewards of this box.
    for (EpisodeCompleteItem& slot : listItem) {
        if (slot.id == ServerItemIndex::None) continue;
        player->RewardServerItem(slot.id, slot.cnt, AppEventManager::ItemEarnedBy::Episode_Clear_Reward, -1,
                                 true);
        engine::GameObject* go = slot.objTarget.Get();
        // The effect starts at the item's place on screen, or at the centre (0.5, 0.5) when the
        // item or the camera is missing.
        const engine::Vector3 from = go && camera
                                         ? engine::WorldToViewport(camera, go->GetTransform()->Position())
                                         : engine::Vector3{0.5f, 0.5f, 0};
        engine::Image* img = slot.img.Get();
        ui->ShowItemGetEffect(slot.id, img ? img->sprite : std::string(), slot.cnt, from,
                              ui->canvasEffect.Get(), true, 0);
    }
    if (engine::Animator* a = animReward.Get()) a->Play(kRewardIdleState);
    co_await engine::NextFrame{};
    Show(objEffect, false);
    Show(objDimd, false);
    co_await engine::WaitSeconds(0.3f);
    // Makes the box invisible while the routine runs on for two more seconds.
    if (engine::CanvasGroup* group = cg.Get()) group->alpha = 0;
    co_await engine::WaitSeconds(1);
    co_await engine::WaitSeconds(1);
    // Releases the waiting reward coroutine, so whoever awaits it continues after the payout and
    // the closing delay.
    isCompleteReward = true;
}

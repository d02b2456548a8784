/*
 * Pays out an episode's reward from a chest that the player taps open. OnStarted fills the slots
 * and plays the opening; only when that ends does CallbackCompleteOpen let a tap through. The tap
 * starts CoroutineShowEffect, which spreads the items, calls GrantReward and hands over to
 * CoroutineDelayClose, which announces the next step and closes. The slots in listItem and the
 * count activeCnt, set by SetRewardPage, are what the later steps work from. The template half
 * builds the chest from parts and poses them whenever its animator enters a state.
 */
#include "buildup/PopupEpisodeCompleteReward.h"

#include <algorithm>

#include "buildup/BuildUpLook.h"
#include "buildup/BuildUpManager.h"
#include "core/PlayerDataManager.h"
#include "core/RewardList.h"
#include "core/ServerDataTable.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/AppEventManager.h"
#include "ui/ChestRewardPlaces.h"
#include "ui/PopupList.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplates.h"
#include "ui/SoundSFX.h"
#include "ui/UIManager.h"

using BuildUpLook::Box;
using BuildUpLook::Caption;
using BuildUpLook::Picture;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace QelBuildUp {

namespace {

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// Changes nothing on an object without a CanvasGroup, which is why Build gives one to each slot.
void SetAlpha(engine::GameObject* go, float a) {
    if (auto* group = go ? go->GetComponent<engine::CanvasGroup>() : nullptr) group->alpha = a;
}

// These fly as one icon whatever their count; the others fly one icon per item.
bool FliesAsOneIcon(ServerItemIndex id) {
    switch (id) {
        case ServerItemIndex::Coin:
        case ServerItemIndex::UnlimitPreSimpleBombMinute:
        case ServerItemIndex::UnlimitPreHBombMinute:
        case ServerItemIndex::UnlimitPreRainbowBombMinute:
        case ServerItemIndex::UnlimitHeartHour:
        case ServerItemIndex::Heart:
        case ServerItemIndex::UnlimitHeartMinute:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::map<int, std::vector<Vector2>> PopupEpisodeCompleteReward::MakePlacePosition() {
    return ChestRewardPlaces();
}

void PopupEpisodeCompleteReward::OnStarted() {
    Show(objDimd.Get(), true);
    if (engine::CanvasGroup* group = cg.Get()) group->alpha = 1;
    Show(MainView.Get(), true);
    if (engine::Text* t = txtTapToOpen.Get()) t->GetGameObject()->SetActive(false);
    // Taps are ignored until CallbackCompleteOpen sets this, so the reward cannot be taken while
    // the chest is still dropping in.
    isPreeAbled = false;
    SetDefaultPosition();
    SetRewardPage();
    // SetRewardPage closes the popup when the episode has no table row; returning here keeps the
    // opening animation and its sound from starting on a closed popup.
    if (IsClosed()) return;
    CheckAnimEnd(kOpenState, [self = engine::Ref<PopupEpisodeCompleteReward>(this)] {
        if (self) self->CallbackCompleteOpen();
    });
    SoundSFX::Play(SFXIndex::Zunt_sfx_lobby_episode_reward);
}

// Gathers the slots at one point, invisible and at scale 0. CoroutineShowEffect moves and grows
// them from this state, so it has to be set before the tap.
void PopupEpisodeCompleteReward::SetDefaultPosition() {
    for (EpisodeCompleteItem& slot : listItem) {
        engine::GameObject* go = slot.objTarget.Get();
        if (!go) continue;
        SetAlpha(go, 0);
        go->GetTransform()->SetLocalScale({0, 0, 0});
        go->GetTransform()->SetLocalPosition({DefaultPosition.x, DefaultPosition.y, 0});
    }
}

void PopupEpisodeCompleteReward::SetRewardPage() {
    int playing = PlayerDataManager::Instance()->PlayingEpisodeNo;
    if (!ServerDataTable::Instance()->GetEpisodeDataFirstOrNull(playing)) {
        QuickEventClose();
        return;
    }
    std::vector<RewardListItem> entries =
        RewardList::Parse(RewardList::kEpisodeReward, RewardList::kEpisodeRewardSeparator);
    // More entries than slots, or than laid-out rows, show and pay only what fits.
    std::size_t fits =
        std::min(listItem.size(), PlacePosition.empty() ? 0 : std::size_t(PlacePosition.rbegin()->first));
    // A std::map is sorted by key, so rbegin holds the largest item count that has a layout. If
    // that key is 6, the template's 8 slots and a reward of 10 entries give 6, while a reward of 3
    // entries gives 3. With no layouts at all the count is 0.
    activeCnt = static_cast<int>(std::min(entries.size(), fits));
    UIManager* ui = UIManager::Instance();
    for (std::size_t k = 0; k < listItem.size(); ++k) {
        EpisodeCompleteItem& slot = listItem[k];
        // GrantReward does not look at activeCnt but skips slots whose id is None, so clearing the
        // id is what keeps an unused slot from being paid.
        if (static_cast<int>(k) >= activeCnt) {
            // A slot the reward does not use is empty, whatever the template left in it.
            slot.id = ServerItemIndex::None;
            slot.cnt = 0;
            continue;
        }
        slot.id = static_cast<ServerItemIndex>(entries[k].itemId);
        slot.cnt = entries[k].count;
        if (engine::Image* img = slot.img.Get()) img->sprite = ui->GetServerRewardItemTypeSprite(slot.id);
        // Heart time in minutes reads as a duration, the rest as a quantity: a count of 30 shows
        // as "30m" for the former and "x30" otherwise.
        if (engine::Text* t = slot.txtCnt.Get())
            t->text = slot.id == ServerItemIndex::UnlimitHeartMinute ? std::to_string(slot.cnt) + "m"
                                                                     : "x" + std::to_string(slot.cnt);
    }
}

void PopupEpisodeCompleteReward::CheckAnimEnd(const std::string& state, std::function<void()> next) {
    StartRoutine(CheckPlayAniAndCallback(state, std::move(next)));
}

// Both parameters are taken by value because the routine outlives the call that started it;
// references would dangle after the first wait.
engine::Routine PopupEpisodeCompleteReward::CheckPlayAniAndCallback(std::string state,
                                                                    std::function<void()> next) {
    engine::Ref<engine::Animator> anim = animReward;
    // Without a chest to wait on, the step goes on at once rather than leaving the reward untappable.
    if (!anim) {
        if (next) next();
        co_return;
    }
    // Playing from time 0 starts the state afresh, so the check below measures this pass and not
    // an earlier one.
    anim->Play(state, 0, 0);
    // Ends without calling next if the animator goes away during the wait.
    while (anim) {
        // A normalized time of 1 means that the state has played through once, whatever its length
        // in seconds.
        if (anim->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1) {
            if (next) next();
            co_await engine::NextFrame{};
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// Puts the chest into its waiting state and only then shows the hint and accepts the tap.
void PopupEpisodeCompleteReward::CallbackCompleteOpen() {
    if (engine::Animator* a = animReward.Get()) a->Play(kIdleState, 0, 0);
    if (engine::Text* t = txtTapToOpen.Get()) t->GetGameObject()->SetActive(true);
    isPreeAbled = true;
}

void PopupEpisodeCompleteReward::OnPressAcceptReward() {
    if (!isPreeAbled) return;
    // Cleared before the routine starts, so a second tap cannot start a second payout.
    isPreeAbled = false;
    if (engine::Text* t = txtTapToOpen.Get()) t->GetGameObject()->SetActive(false);
    StartRoutine(CoroutineShowEffect());
}

engine::Routine PopupEpisodeCompleteReward::CoroutineShowEffect() {
    SoundSFX::Play(SFXIndex::Zunt_sfx_lobby_episode_reward_2);
    if (engine::Animator* a = animReward.Get()) a->Play(kRewardState, 0, 0);
    // A fixed time, equal to the length Build gives the reward state; it does not follow the
    // animator, so a change to one calls for a change to the other.
    co_await engine::WaitSeconds(0.5);
    // Layouts are keyed by the number of items shown. If this number has none, the slots stay
    // hidden, but the waits still pass and GrantReward still pays them.
    auto places = PlacePosition.find(activeCnt);
    for (std::size_t k = 0; k < listItem.size(); ++k) {
        if (static_cast<int>(k) >= activeCnt) continue;
        engine::GameObject* go = listItem[k].objTarget.Get();
        if (go && places != PlacePosition.end() && k < places->second.size()) {
            const Vector2 to = places->second[k];
            engine::Tweens::LocalMove(go->GetTransform(), {to.x, to.y, 0}, 0.3f);
            engine::Tweens::Scale(go->GetTransform(), 1.0f, 0.3f);
            SetAlpha(go, 1);
        }
        // The wait is shorter than the 0.3 second tweens, so each item sets off while the one
        // before it is still moving.
        co_await engine::WaitSeconds(0.1);
    }
    co_await engine::WaitSeconds(2.5);
    GrantReward();
    Show(objDimd.Get(), false);
    // The view is only made transparent here. The popup itself lives on until CoroutineDelayClose,
    // which switches the view off and closes.
    if (engine::CanvasGroup* group = cg.Get()) group->alpha = 0;
    if (engine::GameObject* blocker = PopupManager::Instance()->ObjBackBlocking.Get())
        blocker->SetActive(false);
    StartRoutine(CoroutineDelayClose());
}

void PopupEpisodeCompleteReward::GrantReward() {
    engine::IPreferenceStore& prefs = GetWorld().Prefs();
    PlayerDataManager* player = PlayerDataManager::Instance();
    UIManager* ui = UIManager::Instance();
    const int playing = player->PlayingEpisodeNo;
    engine::Camera* camera = PopupManager::Instance()->PopupCamera.Get();
    // The items and the end mark are written together: a stop part way through leaves either nothing
    // paid and the episode open (the lobby offers the reward again) or all of it paid and the episode
    // ended, never the items paid with the episode still open.
    engine::PreferenceSaveBatch batch(prefs);
    // Raised while the items are being paid and lowered again once the end mark is set. The batch
    // stays in force until the method returns, so writes that belong to the payout should stay
    // between its declaration and the final Save.
    prefs.SetFlag(BuildUpManager::RewardedKey(playing), true);
    // Counts up only for items that fly one icon each, so their flights start one after another.
    // For such an item, then coins, then another such item, the delays are 0, 0 and 0.2.
    float delay = 0;
    for (EpisodeCompleteItem& slot : listItem) {
        if (slot.id == ServerItemIndex::None) continue;
        // The payment comes before anything visual and does not depend on it: a slot whose object
        // or image is gone is still paid.
        player->RewardServerItem(slot.id, slot.cnt, AppEventManager::ItemEarnedBy::Episode_Clear_Reward, -1,
                                 true);
        engine::GameObject* go = slot.objTarget.Get();
        // The flight starts at the slot's place in viewport coordinates, or at the middle of the
        // view, 0.5 by 0.5, when the slot's object is gone.
        const engine::Vector3 from = go ? engine::WorldToViewport(camera, go->GetTransform()->Position())
                                        : engine::Vector3{0.5f, 0.5f, 0};
        engine::Image* img = slot.img.Get();
        const std::string sprite = img ? img->sprite : ui->GetServerRewardItemTypeSprite(slot.id);
        if (FliesAsOneIcon(slot.id)) {
            ui->ShowItemGetEffect(slot.id, sprite, slot.cnt, from, ui->canvasEffect.Get(), false, 0);
        } else {
            ui->ShowItemGetEffect(slot.id, sprite, slot.cnt, from, ui->canvasEffect.Get(), true, delay);
            delay += 0.2f;
        }
    }
    // Set after the loop, so the episode is marked as ended only when each filled slot has been
    // paid.
    prefs.SetFlag(BuildUpManager::EndKey(playing), true);
    prefs.SetFlag(BuildUpManager::RewardedKey(playing), false);
    prefs.Save();
}

engine::Routine PopupEpisodeCompleteReward::CoroutineDelayClose() {
    // Gives the icons sent off by GrantReward time to fly before the next step is announced.
    co_await engine::WaitSeconds(2.5);
    Show(MainView.Get(), false);
    // Dispatched before the close, so listeners are told while this popup still exists.
    BuildUpManager::Instance()->Dispatcher(eBuildEventType::EpisodeNextAlert);
    Popup::OnEventClose();
}

// ---- template

namespace {

const Color kInk(0.29f, 0.2f, 0.15f, 1);

// The chest's look follows its animator: it drops in closed, rocks while it waits, and on the reward
// state the lid flies up and the light inside comes on.
struct ChestParts {
    // The animator's handler keeps a copy of these, so they are Refs that can be tested in case a
    // part is gone by the time a state is entered.
    engine::Ref<GameObject> chest, lid, inside, light, lock;
};

void PoseChest(const ChestParts& c, const std::string& state) {
    GameObject* chest = c.chest.Get();
    GameObject* lid = c.lid.Get();
    if (!chest || !lid) return;
    engine::Transform* t = chest->GetTransform();
    engine::Transform* lt = lid->GetTransform();
    // The waiting state's rocking loops without end and would go on under the next pose if it were
    // not stopped first.
    engine::Tweens::Kill(t);
    engine::Tweens::Kill(lt);
    const bool open = state == PopupEpisodeCompleteReward::kRewardState;
    Show(c.inside.Get(), open);
    Show(c.light.Get(), open);
    Show(c.lock.Get(), !open);
    if (state == PopupEpisodeCompleteReward::kOpenState) {
        // Grows from a fifth of its size to full in 0.5 seconds, within the 0.7 seconds of the
        // opening state, so the chest has settled before it can be tapped.
        t->SetLocalScale({0.2f, 0.2f, 1});
        engine::Tweens::Scale(t, 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
        lt->SetLocalPosition({0, 58, 0});
    } else if (state == PopupEpisodeCompleteReward::kIdleState) {
        // Stopping a tween can leave the chest at any scale in between, so the scale is put back
        // to 1 before the rocking starts.
        t->SetLocalScale({1, 1, 1});
        engine::Tweens::Scale(t, engine::Vector3{1.05f, 0.95f, 1}, 0.45f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine);
        lt->SetLocalPosition({0, 58, 0});
    } else if (open) {
        t->SetLocalScale({1, 1, 1});
        engine::Tweens::PunchScale(t, {0.15f, -0.12f, 0}, 0.35f, 6, 0.6f);
        // Lifts the lid from its closed height of 58 to 150 above the chest's centre; the other
        // two states put it back at 58.
        engine::Tweens::LocalMove(lt, {0, 150, 0}, 0.3f).SetEase(engine::Ease::OutBack);
        if (GameObject* light = c.light.Get()) {
            light->GetTransform()->SetLocalScale({0.3f, 0.3f, 1});
            engine::Tweens::Scale(light->GetTransform(), 1.0f, 0.4f).SetEase(engine::Ease::OutQuad);
        }
    }
}

GameObject* Build(engine::World& w) {
    auto* p = PopupLook::Root<PopupEpisodeCompleteReward>(w, "PopupEpisodeCompleteReward");
    GameObject* root = p->GetGameObject();
    // The popup paints its own dim and sounds of its own; the chest is the opening.
    p->ShowOpenCloseTweenEffect = false;
    p->enableOpenCloseSound = false;
    // The payout is reached only through a tap on the chest screen, so the back key and the
    // blocker are kept from closing the popup ahead of it.
    p->DisableBackKey = true;
    p->UseClosingByBlocker = false;
    engine::Ref<PopupEpisodeCompleteReward> self(p);

    GameObject* view = engine::CreateUIObject(w, "MainView", root);
    engine::RectOf(view)->StretchToParent();
    p->MainView = view;
    // The dim, the texts and the items all lie under this view, so the one alpha of its group
    // fades them together.
    p->cg = view->AddComponent<engine::CanvasGroup>();

    GameObject* dim = engine::CreateUIObject(w, "objDimd", view);
    engine::RectOf(dim)->StretchToParent();
    Picture(dim, "Finale/Dim", Color(1, 1, 1, 0.78f), true);
    p->objDimd = dim;
    // The whole screen is the tap area.
    dim->AddComponent<engine::Button>()->onClick.Add([self] {
        // The button holds a Ref and not a bare pointer, so a click after the popup is gone does
        // nothing.
        if (self) self->OnPressAcceptReward();
    });

    GameObject* ribbon = Box(w, view, "Ribbon", {0, 430}, {600, 120});
    Picture(ribbon, "Finale/Ribbon");
    Caption(w, ribbon, "TextTitle", "POPUP_EPISODE_REWARD_TITLE", 44, {0, 8}, {500, 80}, Color::White());
    Caption(w, view, "TextDesc", "POPUP_EPISODE_REWARD_DESC", 30, {0, 320}, {600, 80},
            Color(1, 0.95f, 0.82f, 1));

    // Items wait hidden at the chest and spread above it; the chest stands below them.
    GameObject* items = Box(w, view, "Items", {0, 100}, {720, 600});
    // The chest has the same place in this panel as the slots created below, so the items seem to
    // come out of it.
    GameObject* chestRoot = Box(w, items, "Chest", {-5, -300}, {300, 260});
    ChestParts parts;
    parts.chest = chestRoot;
    GameObject* light = Box(w, chestRoot, "Light", {0, 90}, {420, 420});
    Picture(light, "Finale/Glow");
    struct Spark {
        Vector2 at;
        float size;
    };
    int n = 0;
    for (Spark s : {Spark{{-120, 60}, 64}, Spark{{110, 110}, 80}, Spark{{20, 170}, 56}}) {
        GameObject* spark = Box(w, light, "Sparkle" + std::to_string(n++), s.at, {s.size, s.size});
        Picture(spark, "Finale/Sparkle")->preserveAspect = true;
    }
    parts.light = light;
    GameObject* inside = Box(w, chestRoot, "Inside", {0, 40}, {236, 60});
    Picture(inside, "Finale/Chest/Inside");
    parts.inside = inside;
    GameObject* body = Box(w, chestRoot, "Body", {0, -30}, {260, 150});
    Picture(body, "Finale/Chest/Body")->type = engine::ImageType::Sliced;
    Picture(Box(w, body, "Band", {0, 0}, {46, 150}), "Finale/Chest/Band");
    GameObject* lid = Box(w, chestRoot, "Lid", {0, 58}, {280, 86});
    Picture(lid, "Finale/Chest/Lid")->type = engine::ImageType::Sliced;
    Picture(Box(w, lid, "Band", {0, 0}, {46, 86}), "Finale/Chest/Band");
    GameObject* lock = Box(w, chestRoot, "Lock", {0, 12}, {64, 64});
    Picture(lock, "Finale/Chest/Lock")->preserveAspect = true;
    parts.lock = lock;
    parts.lid = lid;
    auto* anim = chestRoot->AddComponent<engine::Animator>();
    // This length decides how long the tap stays locked, since CheckPlayAniAndCallback waits for
    // the state to play through.
    anim->AddState(PopupEpisodeCompleteReward::kOpenState, 0.7f);
    anim->AddState(PopupEpisodeCompleteReward::kIdleState, 0.9f, true);
    anim->AddState(PopupEpisodeCompleteReward::kRewardState, 0.5f);
    anim->defaultState = PopupEpisodeCompleteReward::kOpenState;
    // The handler takes its copy of parts here, so each Ref has to be filled in before this line;
    // one assigned later would stay empty in PoseChest.
    anim->stateEntered.Add([parts](const std::string& state) { PoseChest(parts, state); });
    p->animReward = anim;

    // The number of slots caps how many entries can be shown and paid. Raising it has an effect
    // only if there is also a layout for the larger count.
    for (int i = 0; i < 8; ++i) {
        GameObject* slot = Box(w, items, "Item" + std::to_string(i), {-5, -300}, {120, 130});
        slot->AddComponent<engine::CanvasGroup>()->alpha = 0;
        Picture(slot, "UI/Skin/Card")->type = engine::ImageType::Sliced;
        GameObject* icon = Box(w, slot, "Icon", {0, 14}, {84, 84});
        engine::Image* img = Picture(icon, "");
        img->preserveAspect = true;
        engine::Text* cnt = PopupLook::Label(w, slot, "TextCount", "", "", 28, {0, -44}, {112, 36});
        cnt->color = kInk;
        cnt->font = "FontTitle";
        // The slot starts as None with a count of 0; SetRewardPage later writes the id, count,
        // sprite and text through these references.
        p->listItem.push_back({ServerItemIndex::None, 0, slot, img, cnt});
    }

    engine::Text* tap = Caption(w, view, "txtTapToOpen", "POPUP_REWARD_TAP_TO_OPEN", 40, {0, -400}, {600, 70},
                                Color::White());
    // Pulses from the time the template is built; OnStarted hides the text and
    // CallbackCompleteOpen shows it when the chest can be tapped.
    engine::Tweens::Scale(tap->GetTransform(), 1.08f, 0.6f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);
    p->txtTapToOpen = tap;
    return root;
}

}  // namespace

void PopupEpisodeCompleteReward::RegisterTemplate(engine::World& world) {
    PopupList::RegisterTemplate(world, PopupType::PopupEpisodeCompleteReward, "PopupEpisodeCompleteReward",
                                Build);
}

}  // namespace QelBuildUp

/*
 * Lays out the reward popup, fills it through four Open forms and plays its reward effects.
 * Control runs from the registered template through PopupManager's create step to one Open form,
 * then to OnStarted and finally OnEventClose. SetItem leaves a slot's kind and amount in
 * rewardItemIndex and RewardCount, which OnStarted reads to start the coin effects, so the form
 * has to run before the first frame. The last item written also stays in recvedRewardItemData,
 * which RecevieRewardWatchAD grants once more and shows in another popup.
 */
#include "ui/PopupRewardItems.h"

#include <algorithm>

#include "core/PlayerDataManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/AppEventManager.h"
#include "ui/AnimatePopupCloseButton.h"
#include "ui/ButtonActiveObject.h"
#include "ui/PopupList.h"
#include "ui/PopupManager.h"
#include "ui/PopupTemplates.h"
#include "ui/SoundSFX.h"
#include "ui/TweenLoopRestarter.h"
#include "ui/TweenPunchPosition.h"
#include "ui/TweenPunchScale.h"
#include "ui/UIManager.h"

namespace {

constexpr engine::Vector2 kPanelSize{620, 600};
constexpr float kRowY = 40;
// Step between slot origins. With slots 176 wide it leaves a gap of 24, and three slots span 400 +
// 176 = 576, inside the 620 panel. kRowX shifts the row by half this step for each item after the
// first, so the two have to change together.
constexpr float kSlotSpacing = 200;
constexpr engine::Vector2 kSlotSize{176, 176};
const engine::Color kSlotColor(1.0f, 0.98f, 0.93f, 1);
const engine::Color kCountColor(0.36f, 0.22f, 0.1f, 1);
const engine::Color kClaim(0.36f, 0.67f, 0.31f, 1);
const engine::Color kAd(0.95f, 0.6f, 0.15f, 1);
const engine::Color kTitle(0.25f, 0.18f, 0.12f, 1);
const engine::Color kCSPanel(0.93f, 0.88f, 0.8f, 1);

// Stores a Ref to each widget that the methods write later, so they never search the tree by name.
// The message panel and the ad button are built here too but start inactive.
engine::GameObject* Build(engine::World& w) {
    auto* p = PopupLook::Root<PopupRewardItems>(w, "PopupRewardItems");
    engine::GameObject* panel = PopupLook::Panel(w, p->GetGameObject(), "MainView", kPanelSize);
    p->MainView = panel;
    engine::Text* title = PopupLook::Label(w, panel, "TextTitle", "You got", "POPUP_REWARD_ITEMS_TITLE", 44,
                                           {0, kPanelSize.y / 2 - 64}, {520, 70});
    title->color = kTitle;
    auto* bounce = title->GetGameObject()->AddComponent<TweenPunchPosition>();
    // The tween's ends are positions, not offsets, so they are read after Label has placed the
    // title: y runs from 300 - 64 = 236 up to 254.
    bounce->from = title->GetTransform()->LocalPosition();
    bounce->to = bounce->from + engine::Vector3{0, 18, 0};
    bounce->duration = 0.8f;
    bounce->delay = 0.3f;

    // The row has no width of its own, and its slots sit at x 0, 200 and 400 from its origin.
    // Moving the row alone therefore centres one, two or three items without touching the slots.
    engine::GameObject* row = engine::CreateUIObject(w, "gridRoot", panel);
    engine::RectOf(row)->SetSizeDelta({0, kSlotSize.y});
    engine::RectOf(row)->SetAnchoredPosition({0, kRowY});
    p->gridRoot = row->GetTransform();
    for (int i = 0; i < PopupRewardItems::kSlots; ++i) {
        std::string n = std::to_string(i + 1);
        engine::GameObject* slot = PopupLook::Panel(w, row, "Item" + n, kSlotSize,
                                                    {kSlotSpacing * static_cast<float>(i), 0}, kSlotColor);
        if (auto* bg = slot->GetComponent<engine::Image>()) bg->sprite = "UI/Reward/Slot";
        engine::GameObject* icon = engine::CreateUIObject(w, "ImageRewardItem", slot);
        engine::RectOf(icon)->SetSizeDelta({112, 112});
        engine::RectOf(icon)->SetAnchoredPosition({0, 18});
        auto* image = icon->AddComponent<engine::Image>();
        image->preserveAspect = true;
        // Each icon pops as the popup settles.
        auto* pop = icon->AddComponent<TweenPunchScale>();
        pop->from = {1, 1, 1};
        pop->to = {1.3f, 1.3f, 1};
        pop->duration = 0.9f;
        // Staggers the icons from left to right: they start at 0.45, 0.57 and 0.69 seconds.
        pop->delay = 0.45f + 0.12f * static_cast<float>(i);
        // The count text has a box of its own, so the count can be hidden by switching off the
        // text's parent while the slot and its icon stay visible.
        engine::GameObject* countBox = engine::CreateUIObject(w, "Count", slot);
        engine::RectOf(countBox)->SetSizeDelta({kSlotSize.x, 44});
        engine::RectOf(countBox)->SetAnchoredPosition({0, -58});
        engine::Text* count =
            PopupLook::Label(w, countBox, "TextRewardValue", "", "", 34, {}, {kSlotSize.x, 44});
        count->color = kCountColor;
        p->items[static_cast<std::size_t>(i)] = slot;
        p->ImageRewardItem[static_cast<std::size_t>(i)] = image;
        p->TextRewardValue[static_cast<std::size_t>(i)] = count;
        p->ListTweenObjects.emplace_back(slot);
    }

    engine::GameObject* cs =
        PopupLook::Panel(w, panel, "ObjUserCSRewardPanel", {540, 120}, {0, -80}, kCSPanel);
    p->ObjUserCSRewardPanel = cs;
    p->TextUserCSRewardMessage =
        PopupLook::Label(w, cs, "TextUserCSRewardMessage", "", "", 26, {}, {500, 110});
    cs->SetActive(false);

    // The button callbacks capture a Ref instead of the raw pointer and test it on each press, so
    // a press does nothing once the Ref is empty.
    engine::Ref<PopupRewardItems> self(p);
    engine::Button* claim = PopupLook::Button(w, panel, "ButtonClaim", "Claim", "POPUP_REWARD_CLAIM",
                                              {0, -178}, {280, 96}, kClaim, [self] {
                                                  if (self) self->OnPressClaim();
                                              });
    p->ListTweenObjects.emplace_back(claim->GetGameObject());
    // A nudge every few seconds towards the one thing to do here.
    auto* nudge = claim->GetGameObject()->AddComponent<engine::TweenAnimation>();
    nudge->kind = engine::TweenAnimation::Kind::PunchScale;
    nudge->to = {0.08f, 0.08f, 0};
    nudge->duration = 0.5f;
    nudge->delay = 1.2f;
    nudge->vibrato = 4;
    claim->GetGameObject()->AddComponent<TweenLoopRestarter>()->delay = 2.5f;

    // The doubled-reward button swaps its face by state: bright while it can be pressed, grey while not.
    engine::GameObject* adGo = PopupLook::Panel(w, panel, "ButtonRewardVideoAD", {240, 60}, {0, -258}, kAd);
    adGo->GetComponent<engine::Image>()->sprite = "UI/Skin/Button";
    auto* ad = adGo->AddComponent<ButtonActiveObject>();
    ad->onClick.Add([self] {
        if (self) self->OnPressDoubleRewardForWatchAD();
    });
    engine::Text* adOn =
        PopupLook::Label(w, adGo, "TextNormal", "Double it", "POPUP_REWARD_DOUBLE", 28, {}, {240, 60});
    adOn->color = engine::Color::White();
    engine::Text* adOff =
        PopupLook::Label(w, adGo, "TextDisabled", "Double it", "POPUP_REWARD_DOUBLE", 28, {}, {240, 60});
    adOff->color = engine::Color(0.75f, 0.75f, 0.75f, 1);
    ad->ObjNormalState = adOn->GetGameObject();
    ad->ObjDisabledState = adOff->GetGameObject();
    p->ObjButtonRewardVideoAD = adGo;
    // Only the single-item form that takes a flag can switch this on; the other three forms switch
    // it off.
    adGo->SetActive(false);

    engine::Button* close =
        PopupLook::CloseButton(w, panel, {kPanelSize.x / 2 - 40, kPanelSize.y / 2 - 40}, {70, 70}, [self] {
            if (self) self->OnEventClose();
        });
    close->GetGameObject()->AddComponent<AnimatePopupCloseButton>();
    p->CloseTweeningButtons.emplace_back(close->GetGameObject());
    return p->GetGameObject();
}

// Kinds whose amount is a number of minutes: 11 to 13 inclusive, plus the unlimited-heart minute
// kind. Open uses it to write 30 as "30m".
bool IsMinuteKind(int kind) {
    return (kind >= 11 && kind <= 13) || kind == static_cast<int>(ServerItemIndex::UnlimitHeartMinute);
}

}  // namespace

// Has to run before PopupManager is asked for this type, because a type without a template yields
// no popup.
void PopupRewardItems::RegisterTemplate(engine::World& world) {
    PopupList::RegisterTemplate(world, PopupType::PopupRewardItems, "PopupRewardItems", Build);
}

// Shows the first count slots and centres them. For two items the row moves to x -100, which puts
// the slots at -100 and 100; for three it moves to -200, giving -200, 0 and 200. A count of 0
// hides the slots and leaves the row where it is. The row's y is kept, so a form may set its
// height beforehand.
void PopupRewardItems::SetGrid(int count) {
    for (int i = 0; i < kSlots; ++i)
        if (engine::GameObject* slot = items[static_cast<std::size_t>(i)].Get()) slot->SetActive(i < count);
    engine::Transform* row = gridRoot.Get();
    if (!row || count < 1 || count > kSlots) return;
    engine::Vector3 p = row->LocalPosition();
    row->SetLocalPosition({kRowX[count - 1], p.y, p.z});
}

// Fills one slot and records what OnStarted and RecevieRewardWatchAD need later. An index outside
// 0 to 2 is ignored before anything is written. Each call overwrites recvedRewardItemData, so the
// last call decides which item can be granted again. Without a UIManager the sprite name is left
// empty.
void PopupRewardItems::SetItem(int index, ServerItemIndex item_index, int value) {
    if (index < 0 || index >= kSlots) return;
    auto i = static_cast<std::size_t>(index);
    recvedRewardItemData = RewardItemData(item_index, value);
    rewardItemIndex[i] = item_index;
    UIManager* ui = UIManager::Instance();
    if (engine::Image* image = ImageRewardItem[i].Get())
        image->sprite = ui ? ui->GetServerRewardItemTypeSprite(item_index) : std::string();
    if (engine::Text* t = TextRewardValue[i].Get())
        t->text = PlayerDataManager::GetRewardCountValue(item_index, value);
    RewardCount[i] = value;
}

void PopupRewardItems::HideCSPanel() {
    if (engine::GameObject* cs = ObjUserCSRewardPanel.Get()) cs->SetActive(false);
}

// Works in list order, so for items A, B and C recvedRewardItemData ends as C, and for a list of
// five it ends as the third. An empty list leaves that field as it was.
void PopupRewardItems::FillSlots(const std::vector<RewardItemData>& data) {
    // An empty list shows an empty row; items past the third are not shown.
    int count = std::min<int>(kSlots, static_cast<int>(data.size()));
    if (!data.empty()) recvedRewardItemData = data.front();
    SetGrid(count);
    for (int i = 0; i < count; ++i)
        SetItem(i, data[static_cast<std::size_t>(i)].item_index, data[static_cast<std::size_t>(i)].value);
}

// Sets the message panel and the ad button explicitly, because PopupManager::Create can hand back
// a popup of this type that is already on top and has shown another form.
void PopupRewardItems::Open(const std::vector<RewardItemData>& data) {
    BaseOpen();
    HideCSPanel();
    if (engine::GameObject* ad = ObjButtonRewardVideoAD.Get()) ad->SetActive(false);
    FillSlots(data);
}

// Goes through SetItem, so a coin or soft coin opened this way also gets its flying effect in
// OnStarted.
void PopupRewardItems::Open(ServerItemIndex item_index, int value, bool enalbeRewardVideoAD) {
    BaseOpen();
    HideCSPanel();
    SetGrid(1);
    SetItem(0, item_index, value);
    if (engine::GameObject* ad = ObjButtonRewardVideoAD.Get()) ad->SetActive(enalbeRewardVideoAD);
}

// Writes slot 0 directly instead of through SetItem, because the text here depends on the kind.
// The arrays read by OnStarted and the item kept for a repeat grant are not updated by this form.
void PopupRewardItems::Open(int item_index, int value, int) {
    BaseOpen();
    HideCSPanel();
    if (engine::GameObject* ad = ObjButtonRewardVideoAD.Get()) ad->SetActive(false);
    SetGrid(1);
    auto kind = static_cast<ServerItemIndex>(item_index);
    UIManager* ui = UIManager::Instance();
    if (engine::Image* image = ImageRewardItem[0].Get())
        image->sprite = ui ? ui->GetServerRewardItemTypeSprite(kind) : std::string();
    engine::Text* t = TextRewardValue[0].Get();
    if (!t) return;
    bool counted =
        item_index == 1 || item_index == 7 || item_index == 8 || (item_index >= 17 && item_index <= 21);
    // Three coins of a counted kind read "x 3", 30 of a minute kind "30m" and 2 of the hour kind
    // "2h". For any other kind the text's parent, the Count box, is switched off and just the icon
    // shows.
    if (counted)
        t->text = "x " + std::to_string(value);
    else if (IsMinuteKind(item_index))
        t->text = std::to_string(value) + "m";
    else if (kind == ServerItemIndex::UnlimitHeartHour)
        t->text = std::to_string(value) + "h";
    else if (engine::GameObject* parent = t->GetGameObject()->Parent())
        parent->SetActive(false);
}

void PopupRewardItems::OpenUserCSReward(const std::vector<RewardItemData>& data,
                                        const std::string& csRewardMessage) {
    BaseOpen();
    if (engine::GameObject* cs = ObjUserCSRewardPanel.Get()) cs->SetActive(true);
    if (engine::GameObject* ad = ObjButtonRewardVideoAD.Get()) ad->SetActive(false);
    if (engine::Text* t = TextUserCSRewardMessage.Get()) t->text = csRewardMessage;
    // Raises the row to clear the message panel, which covers y -140 to -20. At its usual height
    // of 40 the 176-high row would reach down to -48 and overlap it; at 100 it ends at 12. This
    // comes before FillSlots because it also writes x as 0, which SetGrid then replaces with the
    // centring offset.
    if (engine::Transform* row = gridRoot.Get())
        if (auto* rt = engine::RectOf(row->GetGameObject())) rt->SetAnchoredPosition({0, 100});
    FillSlots(data);
}

// The sound plays even when there is no UIManager; the coin effects need one. The effects start
// from the slots, using the kinds and amounts that SetItem stored.
void PopupRewardItems::OnStarted() {
    // Off from here on, so the close makes no sound; the opening has already played its own.
    enableOpenCloseSound = false;
    SoundSFX::Play(SFXIndex::DailyBonusGet);
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Goes over the three slots whatever the item count. Slots that were never filled still hold
    // the kind None and start no effect.
    for (int i = 0; i < kSlots; ++i) {
        auto s = static_cast<std::size_t>(i);
        engine::GameObject* slot = items[s].Get();
        engine::Transform* from = slot ? slot->GetTransform() : nullptr;
        if (rewardItemIndex[s] == ServerItemIndex::Coin)
            ui->ShowGetCoinEffect(from, {0, 0}, nullptr, RewardCount[s]);
        else if (rewardItemIndex[s] == ServerItemIndex::SoftCoin)
            ui->ShowGetSoftCoinEffect(from, {0, 0}, nullptr, RewardCount[s]);
    }
}

// The hold is a static flag of UIManager, so clearing it after the base close does not touch this
// popup, which closing may destroy. The claim button, the close button and the ad reward path all
// come through here, so each of them releases the counter.
void PopupRewardItems::OnEventClose() {
    Popup::OnEventClose();
    UIManager::holdOnUpdateCoin = false;
}

void PopupRewardItems::OnPressClaim() {
    OnEventClose();
}

// A failed ad changes nothing: the popup stays open and can still be claimed.
void PopupRewardItems::RecevieRewardWatchAD(bool success) {
    if (!success) return;
    // Copied to a local because closing this popup can destroy it, and the item is needed
    // afterwards for the next one. Nothing after the close reads a member.
    RewardItemData again = recvedRewardItemData;
    if (auto* player = PlayerDataManager::Instance())
        player->RewardServerItem(again.item_index, again.value,
                                 AppEventManager::ItemEarnedBy::Daily_Bonus_Double_Watch_AD, -1, false);
    // Closes before asking for the next popup: Create returns the top popup when its type matches,
    // so with this one still open it would hand back this same popup.
    OnEventClose();
    PopupManager* popups = PopupManager::Instance();
    auto* next = popups ? popups->CreateAs<PopupRewardItems>(PopupType::PopupRewardItems) : nullptr;
    if (!next) return;
    next->SetBlocking(false, true);
    next->Open(std::vector<RewardItemData>{again});
}

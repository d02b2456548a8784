/*
 * Builds the object trees of the season popups and runs the two that change once open.
 * RegisterSeasonEventTemplates gives PopupList a builder for each popup type. A builder makes the
 * root, lets Frame add the panel, title and closing buttons, adds its own content, and stores in
 * the popup the references that its later behaviour needs. The info popup then reveals its steps
 * in a timed routine, while the alarm popup rewrites its time text every frame.
 */
#include "liveops/SeasonEventPopups.h"

#include <string>

#include "core/LocalizingStringManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/PopupPiggyBank.h"
#include "liveops/SeasonEventData.h"
#include "ui/AnimatePopupCloseButton.h"
#include "ui/PopupList.h"
#include "ui/PopupTemplates.h"
#include "ui/PopupTextLabel.h"

namespace {

const engine::Color kInk(0.29f, 0.2f, 0.15f, 1);
const engine::Color kGo(0.36f, 0.67f, 0.31f, 1);
const engine::Color kCard(1.0f, 0.98f, 0.93f, 1);

// Sliced drawing keeps the sprite's border unstretched at whatever size the object has. An object
// without an Image is left untouched.
void Sliced(engine::GameObject* go, const char* sprite) {
    if (auto* img = go->GetComponent<engine::Image>()) {
        img->sprite = sprite;
        img->type = engine::ImageType::Sliced;
    }
}

// The sprite is fitted inside a square of the given size with its proportions kept. It takes no
// raycasts, so an icon lying over a button or card does not catch the input meant for it.
engine::Image* Icon(engine::World& w, engine::GameObject* parent, const std::string& sprite, engine::Vector2 at,
                    float size) {
    engine::GameObject* go = engine::CreateUIObject(w, "Icon", parent);
    engine::RectOf(go)->SetSizeDelta({size, size});
    engine::RectOf(go)->SetAnchoredPosition(at);
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = sprite;
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

// A label whose text carries the season's name, coin name and coin allowance.
engine::Text* SeasonLabel(engine::World& w, engine::GameObject* parent, const std::string& name,
                          const std::string& key, int fontSize, engine::Vector2 at, engine::Vector2 size) {
    engine::Text* t = PopupLook::Label(w, parent, name, "", "", fontSize, at, size);
    t->color = kInk;
    // The key is set here rather than through Label because this call is where the SeasonEvent
    // conversion is requested. Without a manager the step is skipped and the label is still
    // returned.
    if (auto* texts = LocalizingStringManager::Instance())
        texts->SetLangValue(PopupTextLabel(t), key, LocalizingConvertType::SeasonEvent);
    return t;
}

// T must expose MainView, ListTweenObjects, CloseTweeningButtons and OnEventClose to this free
// function. Positions derive from half the panel size: a 620 by 640 panel puts the title at y 254,
// the OK button at y -234 and the close button at (266, 276). The returned panel is the parent for
// the popup's own content.
template <class T>
engine::GameObject* Frame(engine::World& w, T* p, engine::Vector2 size, const char* titleKey) {
    engine::GameObject* panel = PopupLook::Panel(w, p->GetGameObject(), "MainView", size);
    Sliced(panel, "UI/Skin/Panel");
    p->MainView = panel;
    SeasonLabel(w, panel, "TextTitle", titleKey, 44, {0, size.y / 2 - 66}, {size.x - 150, 70});
    // The click handlers hold a Ref instead of the raw pointer and test it first, so a click
    // arriving after the popup is gone does nothing.
    engine::Ref<T> self(p);
    engine::Button* ok = PopupLook::Button(w, panel, "ButtonOK", "OK", "COMMON_OK", {0, -size.y / 2 + 86},
                                           {280, 96}, kGo, [self] {
                                               if (self) self->OnEventClose();
                                           });
    if (auto* bg = ok->GetGameObject()->GetComponent<engine::Image>()) bg->sprite = "UI/Skin/Button";
    p->ListTweenObjects.emplace_back(ok->GetGameObject());
    engine::Button* close = PopupLook::CloseButton(w, panel, {size.x / 2 - 44, size.y / 2 - 44}, {72, 72}, [self] {
        if (self) self->OnEventClose();
    });
    close->GetGameObject()->AddComponent<AnimatePopupCloseButton>();
    p->CloseTweeningButtons.emplace_back(close->GetGameObject());
    return panel;
}

engine::GameObject* BuildOpenAlarm(engine::World& w) {
    auto* p = PopupLook::Root<PopupSeasonEventOpenAlarm>(w, "PopupSeasonEventOpenAlarm");
    engine::GameObject* panel = Frame(w, p, {620, 640}, "SEASON_EVENT_LOBBY_TITLE");
    Icon(w, panel, "Season/Halloween/Pumpkin", {0, 100}, 180);
    SeasonLabel(w, panel, "TextDesc", "SEASONAL_EVENT_INFO_DESC", 28, {0, -40}, {540, 110});
    // This label has no season key, since OnFrame replaces its whole text; storing it in
    // TextRemainTime below is what connects the two.
    engine::Text* remain = PopupLook::Label(w, panel, "TextRemainTime", "", "", 30, {0, -130}, {540, 44});
    remain->color = kInk;
    p->TextRemainTime = remain;
    return p->GetGameObject();
}

engine::GameObject* BuildInfo(engine::World& w) {
    auto* p = PopupLook::Root<PopupSeasonEventInfo>(w, "PopupSeasonEventInfo");
    engine::GameObject* panel = Frame(w, p, {620, 680}, "SEASON_EVENT_INFO_TITLE");
    const char* icons[2] = {"Offer/StepPlay", "Reward/SeasonEventCoin"};
    const char* keys[2] = {"SEASON_EVENT_INFO_STEP_1", "SEASON_EVENT_INFO_STEP_2"};
    // The cards are centred at x -140 and 140. Being 220 wide, they leave a gap from -30 to 30,
    // which the 48 unit arrow fits. The order matters: ShowSteps reveals index 0 before index 1.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* step = PopupLook::Panel(w, panel, "Step" + std::to_string(i + 1), {220, 280},
                                                    {-140.0f + 280.0f * static_cast<float>(i), 20}, kCard);
        Sliced(step, "UI/Skin/Card");
        Icon(w, step, icons[i], {0, 50}, 120);
        SeasonLabel(w, step, "TextStep", keys[i], 24, {0, -80}, {200, 100});
        p->ObjSteps[static_cast<std::size_t>(i)] = step;
    }
    p->ObjArrows = Icon(w, panel, "Offer/Arrow", {0, 20}, 48)->GetGameObject();
    return p->GetGameObject();
}

engine::GameObject* BuildShop(engine::World& w) {
    auto* p = PopupLook::Root<PopupSeasonEventShop>(w, "PopupSeasonEventShop");
    engine::GameObject* panel = Frame(w, p, {640, 700}, "SEASON_EVENT_SHOP_TITLE");
    SeasonLabel(w, panel, "TextDesc", "SEASON_EVENT_SHOP_DESC", 26, {0, 190}, {560, 80});
    const char* goods[3] = {"Reward/Heart", "Reward/LevelUpItem", "Reward/Coin"};
    // The centres are x -196, 0 and 196, so cards 176 wide stand 20 apart and span -284 to 284
    // inside the 640 panel. A different card count or width needs new offsets.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* item = PopupLook::Panel(w, panel, "Item" + std::to_string(i + 1), {176, 220},
                                                    {-196.0f + 196.0f * static_cast<float>(i), 10}, kCard);
        Sliced(item, "UI/Skin/Card");
        item->AddComponent<SeasonEventShopItem>();
        Icon(w, item, goods[i], {0, 36}, 100);
        Icon(w, item, "Reward/SeasonEventCoin", {-34, -64}, 40);
        // The price is a fixed text computed from the position: 10, 20 and 30.
        PopupLook::Label(w, item, "TextPrice", std::to_string(10 * (i + 1)), "", 30, {22, -64}, {90, 40})->color = kInk;
        p->ListTweenObjects.emplace_back(item);
    }
    return p->GetGameObject();
}

engine::GameObject* BuildPackage(engine::World& w) {
    auto* p = PopupLook::Root<PopupSeasonEventPackageShop>(w, "PopupSeasonEventPackageShop");
    engine::GameObject* panel = Frame(w, p, {620, 640}, "SEASON_EVENT_PACKAGE_TITLE");
    engine::GameObject* item = PopupLook::Panel(w, panel, "Package", {400, 260}, {0, 40}, kCard);
    Sliced(item, "UI/Skin/Card");
    item->AddComponent<SeasonEventPackageItem>();
    Icon(w, item, "Season/Halloween/Pumpkin", {-90, 20}, 130);
    Icon(w, item, "Reward/Coin", {80, 20}, 110);
    // The description belongs to the panel, not the card: its top edge at y -105 lies just below
    // the card's bottom edge at y -90.
    SeasonLabel(w, panel, "TextDesc", "SEASON_EVENT_PACKAGE_DESC", 26, {0, -140}, {540, 70});
    return p->GetGameObject();
}

}  // namespace

void PopupSeasonEventInfo::OnStarted() {
    StartRoutine(ShowSteps());
}

// Timed from the start of the routine, the first step pops at about 0.2 seconds, the arrow grows
// at 1.0 and the second step pops at 1.5. The references are read again after each wait, because
// the objects may have gone in the meantime.
engine::Routine PopupSeasonEventInfo::ShowSteps() {
    // Hiding comes before the first wait, otherwise the finished layout would be visible before
    // its own reveal.
    for (auto& s : ObjSteps)
        if (engine::GameObject* go = s.Get()) go->SetActive(false);
    if (engine::GameObject* a = ObjArrows.Get()) a->SetActive(false);
    co_await engine::WaitSeconds(0.2f);
    StepReveal::PopStep(ObjSteps[0].Get());
    co_await engine::WaitSeconds(0.8f);
    StepReveal::GrowArrow(ObjArrows.Get());
    co_await engine::WaitSeconds(0.5f);
    StepReveal::PopStep(ObjSteps[1].Get());
}

void PopupSeasonEventOpenAlarm::OnFrame() {
    if (engine::Text* t = TextRemainTime.Get()) t->text = SeasonEventData::GetRemainTime();
}

void RegisterSeasonEventTemplates(engine::World& world) {
    PopupList::RegisterTemplate(world, PopupType::PopupSeasonEventOpenAlarm, "PopupSeasonEventOpenAlarm",
                                BuildOpenAlarm);
    PopupList::RegisterTemplate(world, PopupType::PopupSeasonEventInfo, "PopupSeasonEventInfo", BuildInfo);
    PopupList::RegisterTemplate(world, PopupType::PopupSeasonEventShop, "PopupSeasonEventShop", BuildShop);
    // Here the popup type and the template name differ (PackageSale against PackageShop), so
    // neither can be derived from the other.
    PopupList::RegisterTemplate(world, PopupType::PopupSeasonEventPackageSale, "PopupSeasonEventPackageShop",
                                BuildPackage);
}

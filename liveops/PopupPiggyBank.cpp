/*
 * Builds the piggy bank, special offer and piggy bank explanation popups in code and plays the
 * explanation's reveal. The three builders share Frame for the panel, title and two closing
 * buttons, then add their own contents. RegisterPiggyBankTemplates ties them to their popup types.
 * Once the explanation starts, ShowSteps hides the cards and arrows its builder stored and brings
 * them back one by one through StepReveal.
 */
#include "liveops/PopupPiggyBank.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/AnimatePopupCloseButton.h"
#include "ui/PopupList.h"
#include "ui/PopupTemplates.h"

namespace {

const engine::Color kInk(0.29f, 0.2f, 0.15f, 1);
const engine::Color kGo(0.36f, 0.67f, 0.31f, 1);
const engine::Color kCard(1.0f, 0.98f, 0.93f, 1);

// Puts a sliced sprite on an existing Image; an object without one is left alone and null comes
// back.
engine::Image* Skin(engine::GameObject* go, const char* sprite) {
    auto* img = go->GetComponent<engine::Image>();
    if (img) {
        img->sprite = sprite;
        img->type = engine::ImageType::Sliced;
    }
    return img;
}

engine::Image* Icon(engine::World& w, engine::GameObject* parent, const std::string& sprite,
                    engine::Vector2 at, float size) {
    return PopupLook::Picture(w, parent, "Icon", sprite, {size, size}, at);
}

// A panel popup with a title, a close disc and an OK button; returns the panel.
template <class T>
engine::GameObject* Frame(engine::World& w, T* p, engine::Vector2 size, const char* titleText,
                          const char* titleKey, const char* okText, const char* okKey) {
    // T must offer the popup members filled in here, such as MainView and ListTweenObjects.
    // Positions are measured from the panel's centre: at a height of 640 the title sits at 320 -
    // 66 = 254 and the OK button at -320 + 86 = -234.
    engine::GameObject* panel = PopupLook::Panel(w, p->GetGameObject(), "MainView", size);
    Skin(panel, "UI/Skin/Panel");
    p->MainView = panel;
    PopupLook::Label(w, panel, "TextTitle", titleText, titleKey, 46, {0, size.y / 2 - 66}, {size.x - 140, 70})
        ->color = kInk;
    // The handlers below outlive this call, so they capture a Ref and check it instead of keeping
    // the raw pointer.
    engine::Ref<T> self(p);
    engine::Button* ok =
        PopupLook::Button(w, panel, "ButtonOK", okText, okKey, {0, -size.y / 2 + 86}, {280, 96}, kGo, [self] {
            if (self) self->OnEventClose();
        });
    if (auto* bg = ok->GetGameObject()->GetComponent<engine::Image>()) bg->sprite = "UI/Skin/Button";
    p->ListTweenObjects.emplace_back(ok->GetGameObject());
    engine::Button* close =
        PopupLook::CloseButton(w, panel, {size.x / 2 - 44, size.y / 2 - 44}, {72, 72}, [self] {
            if (self) self->OnEventClose();
        });
    close->GetGameObject()->AddComponent<AnimatePopupCloseButton>();
    p->CloseTweeningButtons.emplace_back(close->GetGameObject());
    return panel;
}

engine::GameObject* BuildPiggyBank(engine::World& w) {
    auto* p = PopupLook::Root<PopupPiggyBank>(w, "PopupPiggyBank");
    engine::GameObject* panel = Frame(w, p, {620, 640}, "Piggy Bank", "PIGGY_BANK_TITLE", "OK", "COMMON_OK");
    Icon(w, panel, "Offer/PiggyBank", {0, 90}, 200);
    PopupLook::Label(w, panel, "TextDesc", "", "PIGGY_BANK_DESC", 28, {0, -70}, {540, 120})->color = kInk;
    return p->GetGameObject();
}

engine::GameObject* BuildSpecialOffer(engine::World& w) {
    auto* p = PopupLook::Root<PopupSpecialOffer>(w, "PopupSpecialOffer");
    engine::GameObject* panel =
        Frame(w, p, {620, 640}, "Special Offer", "SPECIAL_OFFER_TITLE", "OK", "COMMON_OK");
    Icon(w, panel, "Offer/SpecialOffer", {0, 90}, 200);
    PopupLook::Label(w, panel, "TextDesc", "", "SPECIAL_OFFER_DESC", 28, {0, -70}, {540, 120})->color = kInk;
    return p->GetGameObject();
}

engine::GameObject* BuildPiggyBankInfo(engine::World& w) {
    auto* p = PopupLook::Root<PopupPiggyBankInfo>(w, "PopupPiggyBankInfo");
    engine::GameObject* panel = Frame(w, p, {660, 700}, "Piggy Bank", "PIGGY_BANK_TITLE", "OK", "COMMON_OK");
    const char* icons[3] = {"Offer/StepPlay", "Offer/PiggyBank", "Offer/StepBreak"};
    const char* keys[3] = {"PIGGY_BANK_STEP_1", "PIGGY_BANK_STEP_2", "PIGGY_BANK_STEP_3"};
    for (int i = 0; i < 3; ++i) {
        // Cards are 180 wide at x = -210, 0 and 210, which leaves gaps of 30; the arrows below sit
        // midway, at -105 and 105. Moving one set means moving the other.
        engine::GameObject* step = PopupLook::Panel(w, panel, "Step" + std::to_string(i + 1), {180, 280},
                                                    {-210.0f + 210.0f * static_cast<float>(i), 20}, kCard);
        Skin(step, "UI/Skin/Card");
        Icon(w, step, icons[i], {0, 50}, 120);
        PopupLook::Label(w, step, "TextStep", "", keys[i], 24, {0, -80}, {170, 100})->color = kInk;
        // ShowSteps reveals by these indices, so the array order is the order on screen.
        p->ObjSteps[static_cast<std::size_t>(i)] = step;
    }
    for (int i = 0; i < 2; ++i) {
        engine::Image* arrow =
            Icon(w, panel, "Offer/Arrow", {-105.0f + 210.0f * static_cast<float>(i), 20}, 44);
        p->ObjArrows[static_cast<std::size_t>(i)] = arrow->GetGameObject();
    }
    return p->GetGameObject();
}

}  // namespace

namespace StepReveal {

void PopStep(engine::GameObject* step) {
    if (!step) return;
    engine::Transform* t = step->GetTransform();
    // The present scale becomes the tween's target, so the step must be at its resting size when
    // this is called. It is halved before the step is activated, so the full size doesn't flash up
    // first.
    engine::Vector3 size = t->LocalScale();
    t->SetLocalScale(size * 0.5f);
    step->SetActive(true);
    engine::Tweens::Scale(t, size, 0.5f).SetEase(engine::Ease::OutBack);
}

void GrowArrow(engine::GameObject* arrow) {
    if (!arrow) return;
    engine::Transform* t = arrow->GetTransform();
    engine::Vector3 size = t->LocalScale();
    // Only x is flattened; y and z keep their values, and ScaleX then restores x alone.
    t->SetLocalScale({0, size.y, size.z});
    arrow->SetActive(true);
    engine::Tweens::ScaleX(t, size.x, 0.3f);
}

}  // namespace StepReveal

void PopupPiggyBankInfo::OnStarted() {
    StartRoutine(ShowSteps());
}

// With the waits added up, the cards appear at about 0.2, 1.5 and 2.8 seconds and the arrows at
// 1.0 and 2.3. The wait after a reveal outlasts its tween (0.8 against 0.5 for a card, 0.5 against
// 0.3 for an arrow), which keeps the movements from overlapping.
engine::Routine PopupPiggyBankInfo::ShowSteps() {
    for (auto& s : ObjSteps)
        if (engine::GameObject* go = s.Get()) go->SetActive(false);
    for (auto& a : ObjArrows)
        if (engine::GameObject* go = a.Get()) go->SetActive(false);
    co_await engine::WaitSeconds(0.2f);
    // Refs are read after the wait, and StepReveal skips a null, so a missing piece costs only its
    // own turn.
    StepReveal::PopStep(ObjSteps[0].Get());
    co_await engine::WaitSeconds(0.8f);
    StepReveal::GrowArrow(ObjArrows[0].Get());
    co_await engine::WaitSeconds(0.5f);
    StepReveal::PopStep(ObjSteps[1].Get());
    co_await engine::WaitSeconds(0.8f);
    StepReveal::GrowArrow(ObjArrows[1].Get());
    co_await engine::WaitSeconds(0.5f);
    StepReveal::PopStep(ObjSteps[2].Get());
}

void RegisterPiggyBankTemplates(engine::World& world) {
    PopupList::RegisterTemplate(world, PopupType::PopupPiggyBank, "PopupPiggyBank", BuildPiggyBank);
    PopupList::RegisterTemplate(world, PopupType::PopupPiggyBankInfo, "PopupPiggyBankInfo",
                                BuildPiggyBankInfo);
    PopupList::RegisterTemplate(world, PopupType::PopupSpecialOffer, "PopupSpecialOffer", BuildSpecialOffer);
}

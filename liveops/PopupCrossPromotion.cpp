/*
 * Builds a popup that promotes another app and registers it under its popup type. Build lays out
 * the panel, then gives the framed picture to a QelCrossPromotionImage, which also handles the
 * download press. The buttons reach the popup and that component through references instead of raw
 * pointers, so a press after either is gone skips it.
 */
#include "liveops/PopupCrossPromotion.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/QelCrossPromotionImage.h"
#include "ui/AnimatePopupCloseButton.h"
#include "ui/Popup.h"
#include "ui/PopupList.h"
#include "ui/PopupTemplates.h"

namespace {

constexpr engine::Vector2 kPanelSize{640, 860};
constexpr engine::Vector2 kPictureSize{520, 520};
const engine::Color kInk(0.29f, 0.2f, 0.15f, 1);
const engine::Color kGo(0.36f, 0.67f, 0.31f, 1);
const engine::Color kCard(1.0f, 0.98f, 0.93f, 1);

// Slicing keeps a sprite's borders unstretched when the box is larger than the sprite; an object
// without an Image is left alone.
void Sliced(engine::GameObject* go, const char* sprite) {
    if (auto* img = go->GetComponent<engine::Image>()) {
        img->sprite = sprite;
        img->type = engine::ImageType::Sliced;
    }
}

engine::Image* Picture(engine::World& w, engine::GameObject* parent, const char* name, const char* sprite,
                       engine::Vector2 size, engine::Vector2 at = {}) {
    return PopupLook::Picture(w, parent, name, sprite, size, at);
}

engine::GameObject* Build(engine::World& w) {
    auto* p = PopupLook::Root<Popup>(w, "PopupCrossPromotion");
    engine::GameObject* panel = PopupLook::Panel(w, p->GetGameObject(), "MainView", kPanelSize);
    Sliced(panel, "UI/Skin/Panel");
    p->MainView = panel;
    engine::Text* title =
        PopupLook::Label(w, panel, "TextTitle", "Try our other game!", "CROSS_PROMOTION_TITLE", 44,
                         {0, kPanelSize.y / 2 - 66}, {kPanelSize.x - 150, 70});
    title->color = kInk;
    // One line in every language: a long title shrinks instead of running into the picture.
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 26;
    title->resizeTextMaxSize = 44;

    // The promoted picture; until it arrives (or when none came) the frame shows a game pad.
    engine::GameObject* frame =
        PopupLook::Panel(w, panel, "Promotion", {kPictureSize.x + 24, kPictureSize.y + 24}, {0, 60}, kCard);
    Sliced(frame, "UI/Skin/Card");
    Picture(w, frame, "ImageWaiting", "CrossPromotion/GamePad", {220, 220});
    engine::Image* picture = Picture(w, frame, "ImageCrossPromotion", "", kPictureSize);
    // Alpha 0 keeps the still empty picture from covering the game pad that sits at the same spot
    // in the frame.
    picture->color.a = 0;

    // The component sits on the panel, not on the frame it receives as ActiveOrDeactiveObject, so
    // hiding the frame leaves the component's own object active.
    auto* view = panel->AddComponent<QelCrossPromotionImage>();
    view->Source = QelXPMSource::Popup;
    view->ActiveOrDeactiveObject = frame;
    view->TargetImage = picture;

    PopupLook::Label(w, panel, "TextDesc", "", "CROSS_PROMOTION_DESC", 28, {0, -258}, {560, 70})->color =
        kInk;

    engine::Ref<Popup> self(p);
    engine::Ref<QelCrossPromotionImage> target(view);
    // The button centre is at -860 / 2 + 86 = -344, so its 96-high box reaches up to -296, just
    // under the description's lower edge at -258 - 35 = -293.
    engine::Button* download =
        PopupLook::Button(w, panel, "ButtonDownload", "Download", "CROSS_PROMOTION_DOWNLOAD",
                          {0, -kPanelSize.y / 2 + 86}, {300, 96}, kGo, [self, target] {
                              // The download call comes first, while the popup that holds the
                              // component is still open.
                              if (target) target->OnPressDownloadButton();
                              if (self) self->OnEventClose();
                          });
    if (auto* bg = download->GetGameObject()->GetComponent<engine::Image>()) bg->sprite = "UI/Skin/Button";
    p->ListTweenObjects.emplace_back(download->GetGameObject());

    engine::Button* close =
        PopupLook::CloseButton(w, panel, {kPanelSize.x / 2 - 44, kPanelSize.y / 2 - 44}, {72, 72}, [self] {
            if (self) self->OnEventClose();
        });
    close->GetGameObject()->AddComponent<AnimatePopupCloseButton>();
    p->CloseTweeningButtons.emplace_back(close->GetGameObject());
    return p->GetGameObject();
}

}  // namespace

void RegisterCrossPromotionPopupTemplate(engine::World& world) {
    PopupList::RegisterTemplate(world, PopupType::PopupCrossPromotion, "PopupCrossPromotion", Build);
}

/*
 * Builds the banner objects in code and registers their builders under the names BannerManager
 * instantiates. The manager holds the table's template name, and the table maps a banner type to
 * the template name of its banner. Both templates have to be registered before they are asked for:
 * the table when the manager starts, the banner when it is opened.
 */
#include "ui/BannerTemplates.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/BannerList.h"
#include "ui/BannerManager.h"
#include "ui/BannerUpdateNotification.h"
#include "ui/PopupTemplates.h"

namespace {

constexpr const char* kBannerList = "BannerList";
constexpr const char* kBannerUpdate = "BannerUpdate";
constexpr engine::Vector2 kViewSize{680, 112};
const engine::Color kViewColor(0.99f, 0.96f, 0.88f, 1);
const engine::Color kButtonColor(0.35f, 0.7f, 0.35f, 1);

engine::GameObject* BuildBannerList(engine::World& w) {
    engine::GameObject* go = w.CreateGameObject(kBannerList);
    auto* list = go->AddComponent<BannerList>();
    list->listBannerObject = {kBannerUpdate};
    // Entry i belongs to name i in listBannerObject, so a new type needs an entry at the same
    // place in both lists.
    list->listBannerType = {BannerType::BannerUpdate};
    return go;
}

// A strip along the top edge: the root's pivot sits on the edge, so the main view's local y is its
// distance from it (65 hidden above the screen, -65 in view).
engine::GameObject* BuildBannerUpdate(engine::World& w) {
    engine::GameObject* root = engine::CreateUIObject(w, kBannerUpdate);
    auto* rt = engine::RectOf(root);
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    // With x anchors at both ends a zero delta means the parent's full width; the height is 0, so
    // the root is only a line on the edge.
    rt->SetSizeDelta({0, 0});
    auto* banner = root->AddComponent<BannerUpdateNotification>();

    engine::GameObject* view = PopupLook::Panel(w, root, "MainView", kViewSize, {}, kViewColor);
    engine::RectOf(view)->SetAnchors({0.5f, 1}, {0.5f, 1});
    banner->ObjectMainView = view;
    banner->BGRectTransform = engine::RectOf(view);
    // With centred pivots the label spans x -320 to 120 and the button 130 to 320, leaving 20 free
    // at either end of the 680 wide view.
    engine::Text* text =
        PopupLook::Label(w, view, "TextMessage", "A new version is out!", "BANNER_UPDATE_TEXT", 28, {-100, 0},
                         {440, 90}, engine::TextAnchor::MiddleCenter);
    text->color = engine::Color(0.25f, 0.18f, 0.12f, 1);
    // The click handler holds a Ref and tests it, so a click after the banner is gone does
    // nothing.
    engine::Ref<BannerUpdateNotification> self(banner);
    PopupLook::Button(w, view, "ButtonUpdate", "Update", "BANNER_UPDATE_BUTTON", {225, 0}, {190, 76},
                      kButtonColor, [self] {
                          if (self) self->PressGoToMarketButton();
                      });
    return root;
}

}  // namespace

void RegisterBannerTemplates(engine::World& world) {
    world.RegisterTemplate(kBannerList, BuildBannerList);
    world.RegisterTemplate(kBannerUpdate, BuildBannerUpdate);
}

BannerManager* BuildBannerManager(engine::World& world) {
    auto* manager = world.CreateGameObject("BannerManager")->AddComponent<BannerManager>();
    // ParentPopupGroup stays unset here, which makes the manager take the popup manager's group
    // when it starts.
    manager->PrefabBannerList = kBannerList;
    return manager;
}

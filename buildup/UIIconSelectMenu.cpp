/*
 * Shows a chooser with three icons for a build-up object and saves the choice on OK. Build creates
 * the hidden panel and wires its toggles and button; ShowMenu fills it for one object and slides
 * it in. OnPressToggle previews a choice, and OnPressOk stores it, announces the finished build
 * and hides the panel. isShow turns true only when the slide ends, and toggle events before that
 * are ignored.
 */
#include "buildup/UIIconSelectMenu.h"

#include <string>

#include "buildup/BuildUpManager.h"
#include "buildup/EpisodePrefab.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ui/PopupTemplates.h"
#include "ui/SoundSFX.h"

namespace QelBuildUp {

namespace {

// Looks at direct children only and returns the first match. A null parent gives null, so lookups
// can be nested: if Icon is missing, the search for IconThumbnail simply fails too.
engine::GameObject* FindChild(engine::GameObject* go, const std::string& name) {
    if (!go) return nullptr;
    for (const auto& c : go->Children())
        if (c->Name() == name) return c.get();
    return nullptr;
}

}  // namespace

void UIIconSelectMenu::ShowMenu(int objectIndex) {
    BuildUpManager* manager = BuildUpManager::Instance();
    EpisodePrefab* prefab = manager->episodePrefab.Get();
    EpisodePrefabData* data = prefab ? prefab->GetData(objectIndex) : nullptr;
    // A table index of 0 is treated like missing data, and the menu is left as it was.
    if (!data || data->table.index == 0) return;
    currentMenuObjectIndex = objectIndex;
    // OK without a tap stores this same value again.
    lastSelectIndex = data->table.completeprobindex;
    for (std::size_t j = 0; j < listToggle.size(); ++j) {
        engine::Toggle* toggle = listToggle[j].Get();
        if (!toggle) continue;
        engine::GameObject* thumb = FindChild(FindChild(toggle->GetGameObject(), "Icon"), "IconThumbnail");
        // A toggle beyond the end of icons gets no sprite name instead of reading out of range.
        if (auto* img = thumb ? thumb->GetComponent<engine::Image>() : nullptr)
            img->sprite = j < data->icons.size() ? data->icons[j] : std::string();
        // Variants count from 1, so a stored 2 switches on the second toggle; a value with no
        // matching toggle leaves them all off. No event is raised, so filling the menu does not
        // count as a choice.
        toggle->SetIsOnWithoutNotify(static_cast<int>(j) + 1 == lastSelectIndex);
        // A tap during the slide would flip the toggle without choosing anything.
        toggle->interactable = false;
    }
    engine::GameObject* go = GetGameObject();
    engine::Transform* t = go->GetTransform();
    // The resting height is read once. A later show can begin in the middle of a slide, and
    // reading it then would take the shifted position as home.
    if (!haveHome_) {
        homeY_ = t->LocalPosition().y;
        haveHome_ = true;
    }
    go->SetActive(true);
    // Stops a slide left from an earlier show, which would otherwise pull the same transform along
    // with the new one.
    engine::Tweens::Kill(t);
    engine::Vector3 p = t->LocalPosition();
    // kSlideFrom is negative, so the panel starts 200 units below its resting height and rises.
    t->SetLocalPosition({p.x, homeY_ + kSlideFrom, p.z});
    engine::Ref<UIIconSelectMenu> self(this);
    engine::Tweens::LocalMoveY(t, homeY_, kSlideSeconds).OnComplete([self] {
        // The menu may be destroyed during the half-second slide, so the reference is tested
        // first.
        if (!self) return;
        self->isShow = true;
        for (auto& ref : self->listToggle)
            if (engine::Toggle* toggle = ref.Get()) toggle->interactable = true;
    });
}

void UIIconSelectMenu::HideMenu() {
    isShow = false;
    GetGameObject()->SetActive(false);
}

void UIIconSelectMenu::OnPressToggle(bool changed) {
    // Moving the choice raises two events, one for the toggle going off and one for the toggle
    // going on. Dropping the first handles each tap once.
    if (!changed || !isShow) return;
    BuildUpManager* manager = BuildUpManager::Instance();
    for (std::size_t j = 0; j < listToggle.size(); ++j) {
        engine::Toggle* toggle = listToggle[j].Get();
        // The toggles share this handler without passing an index, so the chosen one is found by
        // looking for the toggle that is on.
        if (!toggle || !toggle->IsOn()) continue;
        lastSelectIndex = static_cast<int>(j) + 1;
        manager->ChangeObject(currentMenuObjectIndex, lastSelectIndex, true);
        SoundSFX::Play(SFXIndex::EpisodeObjectSelect);
    }
}

void UIIconSelectMenu::OnPressOk() {
    BuildUpManager* manager = BuildUpManager::Instance();
    SoundSFX::Play(SFXIndex::EpisodeObjectInstall);
    manager->ShowBuildEffectForSimple(currentMenuObjectIndex, BuildUpEffectType::Finally);
    // Stored before BuildComplete goes out, so that listeners can already find the chosen variant
    // in the user's data.
    manager->UpdateUserEpisodeData(currentMenuObjectIndex, lastSelectIndex);
    manager->Dispatcher(eBuildEventType::BuildComplete);
    HideMenu();
}

UIIconSelectMenu* UIIconSelectMenu::Build(engine::World& w, engine::GameObject* parent) {
    engine::GameObject* go = PopupLook::Panel(w, parent, "UIIconSelectMenu", {660, 330}, {});
    auto* rt = engine::RectOf(go);
    // Both anchors sit at the bottom centre, so the panel keeps its distance from the lower edge
    // on any screen height.
    rt->SetAnchors({0.5f, 0}, {0.5f, 0});
    rt->SetAnchoredPosition({0, 230});
    auto* menu = go->AddComponent<UIIconSelectMenu>();
    engine::Text* title =
        PopupLook::Label(w, go, "TextTitle", "", "BUILDUP_SELECT_TITLE", 34, {0, 120}, {600, 50});
    title->font = "FontTitle";
    title->color = engine::Color(0.29f, 0.2f, 0.15f, 1);
    auto* group = go->AddComponent<engine::ToggleGroup>();
    engine::Ref<UIIconSelectMenu> self(menu);
    // Slots are centred at x = -190, 0 and 190; at 150 wide they leave gaps of 40.
    for (int j = 0; j < 3; ++j) {
        engine::GameObject* slot =
            PopupLook::Panel(w, go, "Toggle" + std::to_string(j + 1), {150, 150}, {-190.0f + 190 * j, 10});
        slot->GetComponent<engine::Image>()->sprite = "UI/Skin/Card";
        engine::GameObject* on = engine::CreateUIObject(w, "Selected", slot);
        engine::RectOf(on)->SetSizeDelta({170, 170});
        auto* ring = on->AddComponent<engine::Image>();
        ring->sprite = "BuildUp/Select/Ring";
        ring->raycastTarget = false;
        // ShowMenu finds the thumbnail by the names Icon and IconThumbnail, so renaming either
        // here leaves the pictures unset.
        engine::GameObject* icon = engine::CreateUIObject(w, "Icon", slot);
        engine::RectOf(icon)->SetSizeDelta({130, 130});
        engine::GameObject* thumb = engine::CreateUIObject(w, "IconThumbnail", icon);
        engine::RectOf(thumb)->SetSizeDelta({120, 120});
        auto* img = thumb->AddComponent<engine::Image>();
        img->preserveAspect = true;
        img->raycastTarget = false;
        auto* toggle = slot->AddComponent<engine::Toggle>();
        // As the toggle's graphic, the ring is visible only while its toggle is on.
        toggle->graphic = ring;
        // The group keeps at most one of the three toggles on.
        toggle->SetGroup(group);
        toggle->onValueChanged.Add([self](bool changed) {
            if (self) self->OnPressToggle(changed);
        });
        // The position in this list decides the variant number, so the toggles must be added in
        // variant order.
        menu->listToggle.emplace_back(toggle);
    }
    PopupLook::Button(w, go, "ButtonOK", "", "COMMON_OK", {0, -115}, {240, 76},
                      engine::Color(0.36f, 0.67f, 0.31f, 1), [self] {
                          if (self) self->OnPressOk();
                      });
    go->SetActive(false);
    return menu;
}

}  // namespace QelBuildUp

/*
 * Lets the player try the variants of one build-up object, then keep one or back out. Show starts
 * at variant 1, fills the toggles from the object's data, pans the camera if needed and slides the
 * panel in. Toggle changes reach SelectVariant, which previews through BuildUpManager; Apply
 * stores the choice, Cancel goes back to variant 1, and both finish in Hide. Those three calls do
 * nothing unless shown_ is set. Toggles are counted from 0 and variants from 1.
 */
#include "buildup/UIEpisodeSelectObjectMenu.h"

#include <algorithm>

#include "buildup/BuildUpManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "liveops/AppEventManager.h"
#include "ui/SoundSFX.h"

namespace QelBuildUp {
namespace {

// Gives null when the manager or its episode prefab is missing, so callers have to check the
// result.
EpisodePrefabData* ObjectOf(int index) {
    auto* m = BuildUpManager::Instance();
    EpisodePrefab* prefab = m ? m->episodePrefab.Get() : nullptr;
    return prefab ? prefab->GetData(index) : nullptr;
}

}  // namespace

void UIEpisodeSelectObjectMenu::MakeToggles() {
    // Runs its body once: later calls find toggles_ filled and leave, so the listeners are not
    // added twice. Without a template the list stays empty and the menu opens with no toggles.
    if (!toggles_.empty() || !toggleTemplate) return;
    toggles_.push_back(toggleTemplate);
    engine::GameObject* source = toggleTemplate->GetGameObject();
    for (int k = 1; k < 3; ++k) {
        // A copy of the template toggle: same parent, its icon image and a toggle of its own.
        engine::GameObject* copy =
            engine::CreateUIObject(GetWorld(), source->Name() + "_" + std::to_string(k), source->Parent());
        if (auto* rt = engine::RectOf(copy); rt && engine::RectOf(source)) {
            engine::RectTransform* from = engine::RectOf(source);
            rt->SetSizeDelta(from->SizeDelta());
            // Copies line up to the right with gaps of 20: for a template 100 wide at x = 0 they
            // land at 120 and 240.
            rt->SetAnchoredPosition(
                {from->AnchoredPosition().x + k * (from->SizeDelta().x + 20), from->AnchoredPosition().y});
        }
        // Show puts the variant's icon on the Image of the toggle's own object, so each copy needs
        // one.
        copy->AddComponent<engine::Image>();
        toggles_.push_back(copy->AddComponent<engine::Toggle>());
    }
    for (int k = 0; k < 3; ++k)
        if (engine::Toggle* t = toggles_[k].Get())
            t->onValueChanged.Add([this, k](bool on) {
                // Only switching on selects; the event of a toggle going off is ignored.
                if (on) SelectVariant(k + 1);
            });
}

void UIEpisodeSelectObjectMenu::Show(int objectIndex) {
    EpisodePrefabData* d = ObjectOf(objectIndex);
    auto* manager = BuildUpManager::Instance();
    // Leaves before any state changes, so a menu that cannot open keeps shown_ as it was and the
    // rest of the UI stays in place.
    if (!d || !manager) return;
    objectIndex_ = objectIndex;
    variant_ = 1;
    shown_ = true;
    MakeToggles();
    manager->HideAllUIInSelectObjectTime(true, true);
    for (int k = 0; k < static_cast<int>(toggles_.size()); ++k) {
        engine::Toggle* t = toggles_[k].Get();
        if (!t) continue;
        if (auto* image = t->GetGameObject()->GetComponent<engine::Image>()) image->sprite = d->icons[k];
        // Set without notifying, because shown_ is already true and an event here would reach
        // SelectVariant, changing the object and playing its sound while the menu opens.
        t->SetIsOnWithoutNotify(k == 0);
    }
    if (txtName) txtName->text = d->GetName();

    // Objects near the top or bottom edge come into view: the camera moves by the object's distance from
    // the middle, within the room's bounds for its size class.
    engine::Camera* cam = engine::Camera::Main(&GetWorld());
    engine::GameObject* target = d->target.Get();
    if (cam && target && d->table.effecttype != 0 && manager->episodePrefab) {
        engine::Transform* ct = cam->GetTransform();
        float y = target->GetTransform()->Position().y, cy = ct->Position().y, half = cam->orthographicSize;
        // The camera stays put while the object is within 60 percent of the half height. With the
        // camera at 0 and a half height of 640, that is -384 to 384; an object at 500 in a Normal
        // room moves it only to 128, because 768 - 640 is the limit.
        if (y < cy - half * 0.6f || y > cy + half * 0.6f) {
            // A data type the switch does not list keeps 0, which sends the camera to the middle.
            float bound = 0;
            switch (manager->episodePrefab->dataType) {
                case EpisodeDataType::Normal:
                    bound = 768;
                    break;
                case EpisodeDataType::FHD:
                    bound = 720;
                    break;
                case EpisodeDataType::HD:
                    bound = 256;
                    break;
            }
            // A view taller than the room would make this negative and reverse the range, which
            // std::clamp does not allow. At 0 the camera centres instead.
            float limit = std::max(0.0f, bound - half);
            engine::Tweens::MoveY(ct, std::clamp(y, -limit, limit), 1).SetEase(engine::Ease::OutSine);
        }
    }
    if (engine::RectTransform* p = panel.Get()) {
        // Puts the panel at hiddenY first, so the slide starts there wherever the panel was left.
        p->SetAnchoredPosition({p->AnchoredPosition().x, hiddenY});
        engine::UiTweens::AnchorPosY(p, shownY, 0.26f).SetEase(engine::Ease::OutBack);
    }
}

void UIEpisodeSelectObjectMenu::SelectVariant(int variant) {
    if (!shown_) return;
    variant_ = variant;
    auto* manager = BuildUpManager::Instance();
    if (!manager) return;
    // Only a preview as far as this menu goes; UpdateUserEpisodeData is called from Apply.
    manager->ChangeObject(objectIndex_, variant, true);
    SoundSFX::Play(SFXIndex::EpisodeObjectSelect);
    manager->ShowBuildEffect(objectIndex_, BuildUpEffectType::Select);
}

void UIEpisodeSelectObjectMenu::Apply() {
    if (!shown_) return;
    auto* manager = BuildUpManager::Instance();
    if (manager) {
        SoundSFX::Play(SFXIndex::EpisodeObjectInstall);
        manager->ShowBuildEffect(objectIndex_, BuildUpEffectType::Finally);
        manager->ObjectSelectTweening(objectIndex_, true);
        manager->UpdateUserEpisodeData(objectIndex_, variant_);
    }
    Hide();
}

void UIEpisodeSelectObjectMenu::Cancel() {
    if (!shown_) return;
    if (auto* manager = BuildUpManager::Instance()) manager->ChangeObject(objectIndex_, 1, false);
    EpisodePrefabData* d = ObjectOf(objectIndex_);
    // The cancel is reported with the object's price, or 0 when its data cannot be found.
    AppEventManager::SendAppEventBuildProbFailed(BuildUpManager::EpisodeNo, objectIndex_,
                                                 d ? d->table.price : 0,
                                                 AppEventManager::BuildFailedReason::UserCancel);
    Hide();
}

void UIEpisodeSelectObjectMenu::Hide() {
    // Cleared before the slide out begins, so toggles, Apply and Cancel are ignored while the
    // panel leaves.
    shown_ = false;
    if (engine::RectTransform* p = panel.Get())
        engine::UiTweens::AnchorPosY(p, hiddenY, 0.26f).SetEase(engine::Ease::InBack);
    if (auto* manager = BuildUpManager::Instance()) manager->HideAllUIInSelectObjectTime(false, false);
}

void UIEpisodeSelectObjectMenu::OnFrame() {
    if (shown_ && engine::Input::Of(GetWorld()).GetKeyUp("Escape")) Cancel();
}

}  // namespace QelBuildUp

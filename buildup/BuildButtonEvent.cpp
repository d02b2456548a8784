/*
 * Runs the floating build buttons of an episode: one part opens and closes a button's details, one
 * lets it be dragged, and one receives the drop and either builds the object or reports too few
 * coins. The drop finds its button through the drag part of the dragged object, and the button's
 * objectIndex picks the object. Object data and prices come from the episode held by
 * BuildUpManager.
 */
#include "buildup/BuildButtonEvent.h"

#include "buildup/BuildUpManager.h"
#include "buildup/NeedSoftCoinMessage.h"
#include "core/PlayerDataManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEventData.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "liveops/AppEventManager.h"
#include "ui/SoundSFX.h"

namespace QelBuildUp {
namespace {

// Gives null when there is no manager or no episode on screen, so callers must test the result.
EpisodePrefabData* ObjectOf(int index) {
    auto* m = BuildUpManager::Instance();
    EpisodePrefab* prefab = m ? m->episodePrefab.Get() : nullptr;
    return prefab ? prefab->GetData(index) : nullptr;
}

}  // namespace

void BuildButtonEvent::OnStarted() {
    engine::Transform* t = step1 ? step1->GetTransform() : GetTransform();
    // A random delay of up to 0.8 s keeps the buttons from bobbing in step. The move is relative,
    // so each one swings between its own height and that height plus bob.
    float delay = GetWorld().Rng().Range(0.0f, 0.8f);
    engine::Tweens::LocalMoveY(t, bob, 1)
        .SetRelative()
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(delay);
    if (step2) step2->SetActive(false);
    if (blocker) blocker->SetActive(false);
}

void BuildButtonEvent::OnFrame() {
    if (open_ && engine::Input::Of(GetWorld()).GetKeyUp("Escape")) Close();
}

void BuildButtonEvent::OnPointerClick(engine::PointerEventData& e) {
    // Clicks on the blocker arrive here too, so the object first pressed decides: the blocker
    // closes, and anything else opens a closed button.
    if (blocker && e.rawPointerPress.Get() == blocker.Get()) {
        Close();
        return;
    }
    if (!open_) Open();
}

void BuildButtonEvent::Open() {
    SoundSFX::Play(SFXIndex::EpisodeObjectSelect);
    open_ = true;
    if (engine::GameObject* s = step2.Get()) {
        s->SetActive(true);
        // Scaled to zero first, so the panel grows from nothing each time it is opened.
        s->GetTransform()->SetLocalScale({0, 0, 1});
        engine::Tweens::Scale(s->GetTransform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    }
    if (blocker) blocker->SetActive(true);
    EpisodePrefabData* d = ObjectOf(objectIndex);
    if (d && txtName) txtName->text = d->GetName();
    if (txtPrice)
        txtPrice->text = std::to_string(
            EpisodePrefab::GetProbPrice(BuildUpManager::EpisodeNo, objectIndex, d ? d->table.price : 0));
    // The panel and its arrow open towards the middle of the screen.
    engine::Camera* cam = engine::Camera::Main(&GetWorld());
    const engine::Screen& screen = engine::Screen::Of(GetWorld());
    if (cam && (infoPanel || arrow)) {
        engine::Vector3 p = cam->WorldToScreenPoint(GetTransform()->Position());
        // On a 720 x 1280 screen a button at (180, 960) gives sx 1 and sy -1: the panel goes to
        // (160, -90) and the arrow is flipped vertically.
        float sx = p.x < screen.width / 2.0f ? 1.0f : -1.0f, sy = p.y < screen.height / 2.0f ? 1.0f : -1.0f;
        if (infoPanel) infoPanel->GetTransform()->SetLocalPosition({sx * 160, sy * 90, 0});
        if (arrow) arrow->GetTransform()->SetLocalScale({sx, sy, 1});
    }
    if (auto* m = BuildUpManager::Instance()) m->HideUIButtons(true);
}

void BuildButtonEvent::Close() {
    // Without this test, closing a button that is not open would bring back the UI buttons another
    // open one has hidden.
    if (!open_) return;
    open_ = false;
    if (step2) step2->SetActive(false);
    if (blocker) blocker->SetActive(false);
    if (auto* m = BuildUpManager::Instance()) m->HideUIButtons(false);
}

void BuildButtonDragEvent::OnBeginDrag(engine::PointerEventData&) {
    dragging_ = true;
    // The local position is kept, so the way back still holds if the parent moves during the drag.
    home_ = GetTransform()->LocalPosition();
}

void BuildButtonDragEvent::OnDrag(engine::PointerEventData& e) {
    if (!dragging_) return;
    engine::Camera* cam = e.PressEventCamera();
    if (!cam) cam = engine::Camera::Main(&GetWorld());
    if (!cam) return;
    engine::Vector3 at = cam->ScreenToWorldPoint({e.position.x, e.position.y, 0});
    engine::Vector3 now = GetTransform()->Position();
    // The button keeps its own z and follows the pointer in x and y only.
    GetTransform()->SetPosition({at.x, at.y, now.z});
}

void BuildButtonDragEvent::OnEndDrag(engine::PointerEventData&) {
    ReturnHome();
}

void BuildButtonDragEvent::ReturnHome() {
    // Reached from both the end of a drag and deactivation; the flag makes the second call do
    // nothing, so home_ is used only while it belongs to the current drag.
    if (!dragging_) return;
    dragging_ = false;
    GetTransform()->SetLocalPosition(home_);
    if (dragHighlight) dragHighlight->SetActive(false);
}

void BuildButtonDragEvent::OnDeactivated() {
    // A button hidden in mid-drag is put back at once, and later drag events are ignored until a
    // new drag begins.
    ReturnHome();
}

void BuildButtonDropEvent::OnDrop(engine::PointerEventData& e) {
    engine::GameObject* dragged = e.pointerDrag.Get();
    auto* drag = dragged ? dragged->GetComponent<BuildButtonDragEvent>() : nullptr;
    BuildButtonEvent* button = drag ? drag->button.Get() : nullptr;
    // Something dropped here that is not a build button is ignored.
    if (!button) return;
    int index = button->objectIndex;
    EpisodePrefabData* d = ObjectOf(index);
    // Same calculation as in Open, so the price checked is the price shown.
    int price = EpisodePrefab::GetProbPrice(BuildUpManager::EpisodeNo, index, d ? d->table.price : 0);
    auto* player = PlayerDataManager::Instance();
    auto* manager = BuildUpManager::Instance();
    if (!player || !manager) return;
    // Exactly the price is enough: with a price of 3, 3 coins build and 2 do not.
    if (player->SoftCoin() >= price) {
        SoundSFX::Play(SFXIndex::EpisodeObjectInstall);
        manager->ShowBuildEffect(index, BuildUpEffectType::Install);
        engine::Tweens::Scale(button->GetTransform(), 0.0f, 0.2f).SetEase(engine::Ease::OutQuart);
        manager->CompleteBuild(index);
    } else {
        NeedSoftCoinMessage::Create();
        AppEventManager::SendAppEventBuildProbFailed(
            BuildUpManager::EpisodeNo, index, price,
            AppEventManager::BuildFailedReason::InsufficientSoftCoin);
    }
}

void BuildButtonDropEvent::OnPointerEnter(engine::PointerEventData& e) {
    engine::GameObject* dragged = e.pointerDrag.Get();
    // The highlight belongs to the dragged button, not to this drop area, so it lights only while
    // a build button is held over it. ReturnHome also turns it off when the drag ends here.
    if (auto* drag = dragged ? dragged->GetComponent<BuildButtonDragEvent>() : nullptr)
        if (drag->dragHighlight) drag->dragHighlight->SetActive(true);
}

void BuildButtonDropEvent::OnPointerExit(engine::PointerEventData& e) {
    engine::GameObject* dragged = e.pointerDrag.Get();
    if (auto* drag = dragged ? dragged->GetComponent<BuildButtonDragEvent>() : nullptr)
        if (drag->dragHighlight) drag->dragHighlight->SetActive(false);
}

}  // namespace QelBuildUp

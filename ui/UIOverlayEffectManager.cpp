/*
 * Keeps a celebration layer active while effects run on it. An effect calls StartEffect, waits,
 * then calls EndEffect; overlapping effects share showObjCount, so the layer goes off when the
 * last one ends.
 */
#include "ui/UIOverlayEffectManager.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

void UIOverlayEffectManager::OnStarted() {
    Reset();
}

void UIOverlayEffectManager::Reset() {
    // Stopping the routines before zeroing the count keeps a waiting effect from calling EndEffect
    // later and taking the count to -1.
    StopAllRoutines();
    showObjCount = 0;
    GetGameObject()->SetActive(false);
}

void UIOverlayEffectManager::StartEffect() {
    ++showObjCount;
    GetGameObject()->SetActive(true);
}

void UIOverlayEffectManager::EndEffect() {
    --showObjCount;
    if (showObjCount == 0) GetGameObject()->SetActive(false);
}

void UIOverlayEffectManager::ShowEffectRibbonFireworks() {
    StartEffect();
    StartRoutine(RibbonFireworks());
}

engine::Routine UIOverlayEffectManager::RibbonFireworks() {
    engine::Ref<engine::GameObject> made;
    if (engine::GameObject* go = GetWorld().Instantiate(PrefabEffectRibbonFireworks)) {
        made = go;
        engine::Transform* parent = posParent ? posParent.Get() : GetTransform();
        go->SetLayerRecursively(parent->GetGameObject()->Layer());
        go->GetTransform()->SetParent(parent, false);
        go->GetTransform()->SetLocalPosition({0, 0, 0});
    }
    co_await engine::WaitSeconds(kRibbonFireworksSeconds);
    if (engine::GameObject* go = made.Get()) GetWorld().Destroy(go);
    // Runs even when nothing was instantiated, to balance the StartEffect made before this routine
    // began.
    EndEffect();
}

/*
 * Records the object's anchored position at start and, on request, overwrites its y alone; without
 * a RectTransform both steps do nothing.
 */
#include "ui/SupportNotchScreenAnchoredPosition.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

void SupportNotchScreenAnchoredPosition::OnStarted() {
    if (auto* rt = engine::RectOf(GetGameObject())) orgAnchoredPosition = rt->AnchoredPosition();
}

void SupportNotchScreenAnchoredPosition::SetPosition() {
    if (auto* rt = engine::RectOf(GetGameObject()))
        rt->SetAnchoredPosition({rt->AnchoredPosition().x, yPosition});
}

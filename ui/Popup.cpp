#include "ui/Popup.h"

#include "engine/GameObject.h"
#include "ui/PopupManager.h"

Popup* Popup::SetBlocking(bool touchBlock, bool show) {
    if (auto* m = PopupManager::Instance()) m->SetBlocking(this, touchBlock, show);
    return this;
}

void Popup::BaseOpen() {
    if (GetGameObject()) GetGameObject()->SetActive(true);
}

void Popup::OnEventClose() {
    if (GetGameObject()) GetWorld().Destroy(GetGameObject());
}

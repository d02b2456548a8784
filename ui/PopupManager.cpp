#include "ui/PopupManager.h"

#include "ui/Popup.h"

void PopupManager::CloseAllPopup(bool UseCloseEvent) { IsActive = false; }

Popup* PopupManager::Create(PopupType type) { return nullptr; }

Popup* PopupManager::OpenCommonPopup(PopupType type, const std::string& title, const std::string& message) {
    Popup* p = Create(type);
    if (p) p->BaseOpen();
    return p;
}

void PopupManager::SetBlocking(Popup* popup, bool touchBlock, bool show) {
    if (!popup) return;
    popup->enabledTouchBlock = touchBlock;
    popup->enabledBackBlocking = show;
}

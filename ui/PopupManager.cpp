#include "ui/PopupManager.h"

void PopupManager::CloseAllPopup(bool UseCloseEvent) {
    IsActive = false;
}

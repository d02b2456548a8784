/*
 * Creates a popup and opens it through BaseOpen; the result is null during a scene load or when
 * creation fails.
 */
#include "puzzle/PopupGameOpen.h"

#include "core/SceneControlManager.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"

Popup* OpenGamePopup(PopupType type) {
    if (SceneControlManager* scenes = SceneControlManager::InstanceIfAny(); scenes && scenes->IsLoadingScene)
        return nullptr;
    Popup* p = PopupManager::Instance()->Create(type);
    if (p) p->BaseOpen();
    return p;
}

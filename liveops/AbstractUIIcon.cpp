/*
 * Switches the icon's game object on or off, and skips the call when nothing would change.
 */
#include "liveops/AbstractUIIcon.h"

#include "engine/GameObject.h"

void AbstractUIIcon::Active() {
    if (!GetGameObject()->ActiveSelf()) GetGameObject()->SetActive(true);
}

void AbstractUIIcon::DeActive() {
    if (GetGameObject()->ActiveSelf()) GetGameObject()->SetActive(false);
}

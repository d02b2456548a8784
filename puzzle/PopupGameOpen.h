#pragma once

#include "ui/PopupType.h"

class Popup;

// Opens a popup of the Game scene; none opens while a scene switch runs, so nothing from a level that
// is being left reaches the next scene.
Popup* OpenGamePopup(PopupType type);

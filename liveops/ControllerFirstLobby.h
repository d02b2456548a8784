#pragma once

#include <vector>

#include "ui/PopupType.h"

// Made at every lobby start: hands each event's server window to the player's record, switches the
// events on or off by their windows and lists the alert popups that are due.
class ControllerFirstLobby {
public:
    ControllerFirstLobby();
    void SetTimeData();
    void SetLobbyEventOn();
    // Win-streak information first, then the daily mission.
    std::vector<PopupType> GetAlertPopup() const;
    void Refresh() { SetLobbyEventOn(); }
    void Destroy() {}
};

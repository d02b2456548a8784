#pragma once

#include <vector>

#include "engine/Ref.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
}

// The party-time information popup, the event's alert: one marker per streak step reached.
class PopupWinStreakInfo : public Popup {
public:
    struct WinStreakInfoItem {
        int id = 0;
        engine::Ref<engine::GameObject> obj;
    };
    std::vector<WinStreakInfoItem> listWin;
    bool isForce = false;

    void OnPressPlay() { OnEventClose(); }

protected:
    void OnStarted() override;
};

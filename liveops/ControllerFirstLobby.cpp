/*
 * Pairs each event's player record with its server record and brings the first in line with the
 * second. Construction copies the time windows and then sets the on or off state, and the popup
 * list relies on that state. Events lacking either record are passed over.
 */
#include "liveops/ControllerFirstLobby.h"

#include "core/PlayerDataManager.h"
#include "core/ServerDataTable.h"
#include "liveops/CommonServerDataTable.h"
#include "liveops/CommonUserLocalData.h"
#include "liveops/EventClock.h"
#include "liveops/ITimeData.h"

namespace {

struct Pair {
    AbstractUserEventLocalData* local = nullptr;
    AbstractServerData* server = nullptr;
};

// Either side stays null when its owner does not exist yet or has no such event, so callers test
// both.
Pair Records(EventConstants::eEventKey key) {
    Pair p;
    if (PlayerDataManager* player = PlayerDataManager::InstanceIfAny(); player && player->commonUserLocalData)
        p.local = player->commonUserLocalData->GetDataKey(key);
    if (ServerDataTable* table = ServerDataTable::InstanceIfAny(); table && table->eventServerDataList)
        p.server = table->eventServerDataList->GetDataKey(key);
    return p;
}

}  // namespace

ControllerFirstLobby::ControllerFirstLobby() {
    SetTimeData();
    SetLobbyEventOn();
}

void ControllerFirstLobby::SetTimeData() {
    for (auto key : EventConstants::kAllKeys) {
        Pair p = Records(key);
        if (!p.local || !p.server) continue;
        if (auto* timer = dynamic_cast<ITimeData*>(p.local)) {
            timer->SetStartTime(p.server->StartTime());
            // The cool-down is converted from hours to minutes: 2 hours are passed as 120.
            timer->SetEndTime(p.server->EndTime(), p.server->CoolHours() * 60);
            // Set last, because CommonUserLocalData::Tick advances a timer as soon as it is ready
            // and needs the window by then.
            timer->SetReady(true);
        }
    }
}

void ControllerFirstLobby::SetLobbyEventOn() {
    const engine::DateTime now = EventLocalNow();
    for (auto key : EventConstants::kAllKeys) {
        Pair p = Records(key);
        if (!p.local || !p.server) continue;
        // The end is exclusive: at exactly EndTime the event is already off.
        if (now < p.server->EndTime() && p.server->IsEventTime()) {
            p.local->SetEventOn(true);
        } else {
            p.local->SetEventOn(false);
            // Runs on every refresh while the event is off, not just when it ends.
            p.local->Clear();
        }
    }
}

std::vector<PopupType> ControllerFirstLobby::GetAlertPopup() const {
    std::vector<PopupType> out;
    for (auto key : EventConstants::kAllKeys) {
        Pair p = Records(key);
        if (!p.local || !p.server) continue;
        if (p.local->IsEventOn && p.local->IsViewAlert() && p.local->AlertPoupType() != PopupType::PopupNone)
            out.push_back(p.local->AlertPoupType());
    }
    return out;
}

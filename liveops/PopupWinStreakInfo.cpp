/*
 * Shows which win streak rewards the player has reached and records that the event's alert was
 * seen. If the event is off, or the player's record or the server data is missing, the rows keep
 * the state they had.
 */
#include "liveops/PopupWinStreakInfo.h"

#include "core/PlayerDataManager.h"
#include "core/ServerDataTable.h"
#include "engine/GameObject.h"
#include "liveops/CommonServerDataTable.h"
#include "liveops/CommonUserLocalData.h"
#include "liveops/EventClock.h"
#include "liveops/ServerDataPartyTime.h"
#include "liveops/UserLocalPartyTime.h"
#include "ui/IPopupData.h"

namespace {

UserLocalPartyTime* PartyRecord() {
    PlayerDataManager* player = PlayerDataManager::InstanceIfAny();
    return player && player->commonUserLocalData ? player->commonUserLocalData->GetData<UserLocalPartyTime>()
                                                 : nullptr;
}

}  // namespace

void PopupWinStreakInfo::OnStarted() {
    Popup::OnStarted();
    UserLocalPartyTime* party = PartyRecord();
    ServerDataTable* table = ServerDataTable::InstanceIfAny();
    ServerDataPartyTime* server = table && table->eventServerDataList
                                      ? table->eventServerDataList->GetData<ServerDataPartyTime>()
                                      : nullptr;
    // A row shows once the count reaches its id: with a count of 3, id 3 is shown and id 4 hidden.
    if (party && party->IsEventOn && server)
        for (auto& item : listWin)
            if (engine::GameObject* go = item.obj.Get())
                go->SetActive(party->AchievementGoalCount >= item.id);

    // Opened as the event's alert (not by itself): seen now, not due again for a day.
    auto* data = dynamic_cast<PopupDataEvent*>(popupData.get());
    // Missing data, or data of another type, casts to null and skips this block.
    if (data && !data->isAutoPopup) {
        if (party && party->IsEventOn) party->SetViewAlertTime(EventLocalNow());
        isForce = true;
    }
}

/*
 * Creates the server records, passes the option table to each of them and finds one by its event
 * key.
 */
#include "liveops/CommonServerDataTable.h"

#include "liveops/ServerDailyMission.h"
#include "liveops/ServerDataPartyTime.h"

void CommonServerDataTable::Init() {
    // The constructor already calls Init, so a repeated call must not add every record a second
    // time.
    if (!listEventData.empty()) return;
    listEventData.push_back(std::make_unique<ServerDataPartyTime>());
    listEventData.push_back(std::make_unique<ServerDailyMission>());
}

void CommonServerDataTable::LoadTableSpecOption(const std::map<std::string, std::string>& options) {
    for (const auto& d : listEventData) d->Parse(options);
}

AbstractServerData* CommonServerDataTable::GetDataKey(EventConstants::eEventKey key) const {
    for (const auto& d : listEventData)
        if (d->KEY() == key) return d.get();
    return nullptr;
}

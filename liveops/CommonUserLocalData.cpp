/*
 * Creates the player's event records, drives those that have a timer and finds one by its event
 * key.
 */
#include "liveops/CommonUserLocalData.h"

#include "liveops/ITimeData.h"
#include "liveops/UserLocalDailyMission.h"
#include "liveops/UserLocalPartyTime.h"

CommonUserLocalData::CommonUserLocalData() {
    listSDatas.push_back(std::make_unique<UserLocalPartyTime>());
    listSDatas.push_back(std::make_unique<UserLocalDailyMission>());
}

void CommonUserLocalData::Tick() {
    // Records without a timer fail the cast and are skipped, as are timers not yet marked ready.
    for (const auto& d : listSDatas)
        if (auto* timer = dynamic_cast<ITimeData*>(d.get()); timer && timer->IsReadyTimeTick()) timer->Tick();
}

AbstractUserEventLocalData* CommonUserLocalData::GetDataKey(EventConstants::eEventKey key) const {
    for (const auto& d : listSDatas)
        if (d->KEY() == key) return d.get();
    return nullptr;
}

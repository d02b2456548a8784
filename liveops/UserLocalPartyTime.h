#pragma once

#include <string>

#include "liveops/UserLocalTimedEvent.h"

// The player's party time (the win streak): the streak step and the window it was last given. Saved
// as one text under "partyTime".
class UserLocalPartyTime : public UserLocalTimedEvent {
public:
    static constexpr const char* LOCALDATA_PARTYTIME = "partyTime";

    UserLocalPartyTime();

    EventConstants::eEventKey KEY() const override { return EventConstants::eEventKey::WINNINGSTREAK; }
    PopupType AlertPoupType() const override { return PopupType::PopupWinningStreakInfo; }
    void Load() override;
    void Clear() override;
    std::string GetRemainTimeToString() const override;
    // The streak has no pause between windows.
    double NextEventRemainTime() const override { return 0; }
    void Tick() override { TickWindow(); }

    void SetIsLevelQuit(int value, bool isForce);

    std::string SaveText() const override;

protected:
    const char* SaveKey() const override { return LOCALDATA_PARTYTIME; }

private:
    void SetDefaults();
};

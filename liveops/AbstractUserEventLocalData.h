#pragma once

#include <string>

#include "liveops/EventConstants.h"
#include "ui/PopupType.h"

// The player's side of a timed event, kept in the preference store: progress, the on flag and whether
// the event's alert popup is due.
class AbstractUserEventLocalData : public IEventType {
public:
    bool IsEventOn = false;

    virtual bool IsShopOn() const { return isShopOn_; }
    virtual PopupType AlertPoupType() const { return PopupType::PopupNone; }
    virtual bool IsViewAlert() const { return isViewAlert_; }
    virtual void SetIsViewAlert(bool value) { isViewAlert_ = value; }
    virtual void Load() = 0;
    // Resets the player's progress and saves.
    virtual void Clear() = 0;
    virtual std::string GetRemainTimeToString() const = 0;
    virtual std::string GetRemainTimeSleepToString() const { return "0"; }
    virtual void Init() {}
    virtual void SetEventOn(bool value) { IsEventOn = value; }

private:
    bool isShopOn_ = false;
    bool isViewAlert_ = false;
};

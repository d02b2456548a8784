#pragma once

#include <string>

#include "engine/Component.h"
#include "liveops/EventConstants.h"

// A lobby icon of a timed event, shown while its event runs.
class AbstractUIIcon : public engine::Component, public IEventType {
public:
    virtual bool IsTimeEvent() const { return isTimeEvent_; }
    virtual void SetIsTimeEvent(bool value) { isTimeEvent_ = value; }
    void SetTimeEvent(bool value) { SetIsTimeEvent(value); }
    virtual void Active(double remainTime) {}
    virtual void Active(const std::string& text) {}
    virtual void Init() {}
    virtual void Active();
    virtual void DeActive();

private:
    bool isTimeEvent_ = false;
};

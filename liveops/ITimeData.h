#pragma once

#include "engine/DateTime.h"

// The timer of a player's event record: the window it was given and the time left in it.
class ITimeData {
public:
    virtual ~ITimeData() = default;
    virtual engine::DateTime StartTime() const = 0;
    virtual engine::DateTime EndTime() const = 0;
    virtual engine::DateTime NextStartTime() const = 0;
    virtual double NextEventRemainTime() const = 0;
    virtual double RemainTime() const = 0;
    virtual bool IsReadyTimeTick() const = 0;
    virtual void Tick() = 0;
    virtual void SetStartTime(const engine::DateTime& value) = 0;
    // `hours` is taken as minutes: callers pass the cool hours times 60.
    virtual void SetEndTime(const engine::DateTime& value, int hours) = 0;
    virtual void SetReady(bool value) = 0;
};

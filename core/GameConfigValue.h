#pragma once

// Static app constants. Only the map versions, set by the table version check, exist so far.
class GameConfigValue {
public:
    inline static int MapVersion = 1;
    inline static int MapVersionB = 1;
};

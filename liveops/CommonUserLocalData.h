#pragma once

// The player's local records of the timed events, found by type.
class CommonUserLocalData {
public:
    CommonUserLocalData();
};

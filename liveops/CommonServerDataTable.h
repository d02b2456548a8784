#pragma once

#include <map>
#include <string>

// The server records of the timed events, fed from the option table. The records themselves
// (party time, daily mission) are not here yet, so an option load reaches no record.
class CommonServerDataTable {
public:
    CommonServerDataTable() { Init(); }
    void Init() {}
    void LoadTableSpecOption(const std::map<std::string, std::string>& options);
};

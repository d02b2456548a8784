#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "liveops/AbstractServerData.h"

// The server records of the timed events, one per event (party time, then the daily mission), fed
// from the option table at every table load.
class CommonServerDataTable {
public:
    std::vector<std::unique_ptr<AbstractServerData>> listEventData;

    CommonServerDataTable() { Init(); }
    void Init();
    void LoadTableSpecOption(const std::map<std::string, std::string>& options);
    AbstractServerData* GetDataKey(EventConstants::eEventKey key) const;
    template <class T>
    T* GetData() const {
        for (const auto& d : listEventData)
            if (auto* t = dynamic_cast<T*>(d.get())) return t;
        return nullptr;
    }
};

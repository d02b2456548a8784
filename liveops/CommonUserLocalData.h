#pragma once

#include <memory>
#include <vector>

#include "liveops/AbstractUserEventLocalData.h"

// The player's records of the timed events, one per event (party time, then the daily mission), each
// loaded from its saved text when this is made.
class CommonUserLocalData {
public:
    std::vector<std::unique_ptr<AbstractUserEventLocalData>> listSDatas;

    CommonUserLocalData();
    // Advances every timer that has been given a window.
    void Tick();
    AbstractUserEventLocalData* GetDataKey(EventConstants::eEventKey key) const;
    template <class T>
    T* GetData() const {
        for (const auto& d : listSDatas)
            if (auto* t = dynamic_cast<T*>(d.get())) return t;
        return nullptr;
    }
};

#pragma once

#include <string>

// The seasonal calendar; all operations are static.
class SeasonEventData {
public:
    // The running event's title scene; "Title" when no event runs.
    static std::string GetSeasonEventTitleSceneName();
};

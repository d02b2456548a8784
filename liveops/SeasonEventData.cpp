#include "liveops/SeasonEventData.h"

std::string SeasonEventData::GetSeasonEventTitleSceneName() {
    return "Title";
}

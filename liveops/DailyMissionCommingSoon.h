#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}

// Shown while the daily mission rests: the time until the next one.
class DailyMissionCommingSoon : public engine::Component {
public:
    engine::Ref<engine::Text> txtTimer;

    void Tick(const std::string& remainTime);
};

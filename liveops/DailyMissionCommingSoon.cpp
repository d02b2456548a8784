/*
 * Copies a ready-made remaining-time text into the label, if there is one.
 */
#include "liveops/DailyMissionCommingSoon.h"

#include "engine/ui/Text.h"

void DailyMissionCommingSoon::Tick(const std::string& remainTime) {
    if (engine::Text* t = txtTimer.Get()) t->text = remainTime;
}

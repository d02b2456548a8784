#include "liveops/DailyMissionGet.h"

#include "core/PacketDataTables.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/DailyMissionItem.h"

void DailyMissionGet::Set(const std::string& sprite) {
    if (engine::Image* img = imgIcon.Get()) img->sprite = sprite;
}

void DailyMissionGet::Set(const std::string& sprite, bool isCountView) {
    Set(sprite);
    if (engine::GameObject* go = objTxt.Get()) go->SetActive(isCountView);
}

void DailyMissionGet::Set(const std::string& sprite, ServerItemIndex id, const std::string& text) {
    Set(sprite, true);
    engine::Text* t = txtCount.Get();
    if (!t) return;
    int n = 0;
    // Only the minute kinds read their text as a number; one that does not read stays as written.
    const bool minutes = DailyMissionItem::RewardCountText(id, 0) != "0";
    t->text = minutes && ParseWholeNumber(text, n) ? DailyMissionItem::RewardCountText(id, n) : text;
}

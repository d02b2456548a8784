/*
 * Builds the Halloween decoration of the lobby in code and keeps its countdown text fresh.
 * DressLobby hangs two boxes from the top of the canvas, one with the swaying garland and one with
 * the ribbon, and gives the ribbon a SeasonRemainTimeLabel that rewrites the remaining time.
 * Whether anything is built depends on the season event at the moment of the call.
 */
#include "liveops/SeasonDressing.h"

#include <string>

#include "core/LocalizingStringManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/SeasonEventData.h"
#include "ui/PopupTemplates.h"
#include "ui/PopupTextLabel.h"

namespace {

// Anchored to the middle of the parent's top edge with the pivot in the box's centre, so a
// negative y moves down: y = -150 with height 120 covers -90 to -210.
engine::GameObject* TopBox(engine::World& w, const std::string& name, engine::GameObject* parent, float y,
                           engine::Vector2 size) {
    engine::GameObject* go = engine::CreateUIObject(w, name, parent);
    auto* rt = engine::RectOf(go);
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0, y});
    return go;
}

}  // namespace

namespace SeasonDressing {

void DressLobby(engine::World& w, engine::GameObject* canvas) {
    if (!canvas || SeasonEventData::CurrentSeasonEvent() != SeasonEventType::Halloween) return;
    engine::GameObject* dressing = TopBox(w, "SeasonDressing", canvas, -150, {720, 120});
    // The garland: a string with pumpkins, bats and webs hanging from it, swaying a little. It leaves the
    // left corner free, where the lobby's side icons stand.
    engine::GameObject* string = engine::CreateUIObject(w, "Garland", dressing);
    // At 560 wide and centred at 80, the string runs from -200 to 360: flush with the right edge
    // of the 720 wide box, with 160 left free on the left.
    engine::RectOf(string)->SetSizeDelta({560, 8});
    engine::RectOf(string)->SetAnchoredPosition({80, 36});
    auto* line = string->AddComponent<engine::Image>();
    line->sprite = "Season/Halloween/String";
    line->raycastTarget = false;
    const char* charms[6] = {"Season/Halloween/Pumpkin", "Season/Halloween/Bat", "Season/Halloween/Web",
                             "Season/Halloween/Pumpkin", "Season/Halloween/Bat", "Season/Halloween/Pumpkin"};
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* charm = engine::CreateUIObject(w, "Charm" + std::to_string(i), dressing);
        float size = i % 3 == 0 ? 64.0f : 52.0f;
        engine::RectOf(charm)->SetSizeDelta({size, size});
        // Centres run from -180 in steps of 98 to 310 for the last of the six.
        engine::RectOf(charm)->SetAnchoredPosition({-180.0f + 98.0f * static_cast<float>(i), 8});
        auto* img = charm->AddComponent<engine::Image>();
        img->sprite = charms[i];
        img->preserveAspect = true;
        img->raycastTarget = false;
        // Neighbours start in opposite directions and the durations grow from 1.6 to 2.1, so the
        // charms drift out of step.
        engine::Tweens::LocalRotate(charm->GetTransform(), i % 2 ? 6.0f : -6.0f, 1.6f + 0.1f * i)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine);
    }
    // The ribbon: the event's name and the time it has left.
    engine::GameObject* ribbon = TopBox(w, "SeasonRibbon", canvas, -230, {460, 76});
    auto* bg = ribbon->AddComponent<engine::Image>();
    bg->sprite = "UI/Skin/Pill";
    bg->type = engine::ImageType::Sliced;
    bg->color = engine::Color(0.42f, 0.2f, 0.5f, 0.92f);
    bg->raycastTarget = false;
    engine::Text* title = PopupLook::Label(w, ribbon, "TextSeasonTitle", "", "", 28, {0, 14}, {440, 38});
    title->color = engine::Color(1.0f, 0.78f, 0.3f, 1);
    if (auto* texts = LocalizingStringManager::Instance())
        texts->SetLangValue(PopupTextLabel(title), "SEASON_EVENT_LOBBY_TITLE",
                            LocalizingConvertType::SeasonEvent);
    engine::Text* time = PopupLook::Label(w, ribbon, "TextSeasonRemainTime", "", "", 22, {0, -18}, {440, 30});
    time->color = engine::Color::White();
    ribbon->AddComponent<SeasonRemainTimeLabel>()->label = time;
}

}  // namespace SeasonDressing

void SeasonRemainTimeLabel::OnStarted() {
    untilNext_ = 0;
}

void SeasonRemainTimeLabel::OnFrame() {
    // Unscaled time keeps the label going while game time is slowed or paused. The text is worked
    // out anew from the clock each time, so restarting the wait at 1 adds up no error.
    untilNext_ -= GetWorld().GetTime().unscaledDeltaTime;
    if (untilNext_ > 0) return;
    untilNext_ = 1;
    if (engine::Text* t = label.Get())
        t->text = LocalizingStringManager::Lang("SEASON_EVENT_ENDS_IN", {SeasonEventData::GetRemainTime()});
}

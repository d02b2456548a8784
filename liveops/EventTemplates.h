#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine
class SceneLobby;

// Template names of the timed-event views.
inline constexpr const char* kTemplatePartyTimeGauge = "PartyTimeGauge";
inline constexpr const char* kTemplateItemWinningStreak = "PopupItemWinningStreak";
inline constexpr const char* kTemplateIconPartyTime = "Event/IconPartyTime";
inline constexpr const char* kTemplateDailyMissionBox = "DailyMissionBoxGet";
inline constexpr const char* kTemplateDailyMissionGet = "DailyMissionGet";

// Registers the win-streak information popup (26) and the templates above.
void RegisterEventTemplates(engine::World& world);
// The daily-mission widget and its resting timer on the lobby's home page (both start hidden).
void BuildDailyMissionWidgets(engine::World& w, engine::GameObject* page, SceneLobby* lobby);

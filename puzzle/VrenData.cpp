/*
 * Keeps the running level's coin balance in memory and the item count in the preferences, and
 * sends level events to the second analytics service. A coin change also notifies the in-game UI.
 * The event senders share one helper, which logs only after the readiness check has passed.
 */
#include "puzzle/VrenData.h"

#include "core/AnalyticsServiceHandler.h"
#include "engine/Analytics.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "puzzle/UIManager_InGame.h"

bool VrenData::UseInGameCoin(int delta) {
    // A result of exactly 0 is allowed: with 5 coins, -5 succeeds, while -6 returns before the
    // balance or the UI is touched.
    if (_currentCoin + delta < 0) return false;
    _currentCoin += delta;
    UIManager_InGame::Instance()->OnUpdateCoin(delta);
    return true;
}

int VrenData::GetLevelItem() const {
    return GetWorld().Prefs().GetInt(KEY_LEVEL_ITEM, 1);
}

// With nothing stored the count reads as 1, so a first delta of 2 stores 3.
void VrenData::IncreaseLevelItem(int delta) {
    // Always from the stored count: an instance made outside the Game scene may have read it long ago.
    _levelItem = GetLevelItem() + delta;
    auto& prefs = GetWorld().Prefs();
    prefs.SetInt(KEY_LEVEL_ITEM, _levelItem);
    prefs.Save();
}

void VrenData::OnStarted() {
    _levelItem = GetLevelItem();
}

namespace {

void SendLevelEvent(const char* name, int level) {
    std::map<std::string, std::string> parameters{{"Level", std::to_string(level)}};
    if (!VrenData::IsLevelEventReady(parameters)) return;
    // The current world is dereferenced without a test because the readiness check has already
    // refused a missing one.
    if (auto* service = engine::World::Current()->GetService<engine::ISecondAnalytics>())
        service->LogEvent(name, parameters);
}

}  // namespace

bool VrenData::IsLevelEventReady(const std::map<std::string, std::string>& parameters) {
    engine::World* world = engine::World::Current();
    if (!world || !world->GetService<engine::ISecondAnalytics>()) return false;
    AnalyticsServiceHandler* handler = AnalyticsServiceHandler::InstanceIfAny();
    if (!handler || !handler->serviceInitialized) return false;
    for (const auto& [key, value] : parameters)
        if (key.empty() || value.empty()) return false;
    return true;
}

void VrenData::SendGameStartEvent(int level) {
    SendLevelEvent("GAME_START", level);
}

void VrenData::SendGameFailEvent(int level) {
    SendLevelEvent("GAME_FAIL", level);
}

void VrenData::SendGameClearEvent(int level) {
    SendLevelEvent("GAME_CLEAR", level);
}

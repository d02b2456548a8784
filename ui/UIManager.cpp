#include "ui/UIManager.h"

void UIManager::CheckCountryCode() {}
void UIManager::SetLocalNotification(int, const std::string&, const std::string&, const engine::DateTime&,
                                     bool) {}
void UIManager::SetRetentionLocalNotification() {}
void UIManager::CancelRetentionLocalNotification() {}
void UIManager::SetNewEventEpisodeLocalNotification() {}
void UIManager::CancelNewEventEpisodeLocalNotification() {}
void UIManager::SetEventEpisodeExpiredAlarmLocalNotification() {}
void UIManager::CancelEventEpisodeExpiredAlarmLocalNotification() {}

#include "ui/UIManager.h"

#include "core/LocalizingStringManager.h"
#include "engine/Clock.h"
#include "engine/Notifications.h"
#include "engine/World.h"

namespace {

engine::ILocalNotifications* ReadyService(engine::World& w) {
    auto* service = w.GetService<engine::ILocalNotifications>();
    return service && service->IsInitialised() ? service : nullptr;
}

std::string Text(const std::string& key) {
    auto* texts = LocalizingStringManager::Instance();
    return texts ? texts->GetLangValue(key, LocalizingConvertType::None) : std::string();
}

int Id(LocalNotificationID id) {
    return static_cast<int>(id);
}

}  // namespace

// The lookup itself (an IP geolocation request) comes with the UI shell's network side.
void UIManager::CheckCountryCode() {}

void UIManager::SetLocalNotification(int id, const std::string& title, const std::string& body,
                                     const engine::DateTime& deliveryTime, bool reschedule) {
    auto* service = ReadyService(GetWorld());
    if (!service) return;
    service->Cancel(id);
    engine::PendingNotification n;
    n.id = id;
    n.title = title;
    n.body = body;
    n.deliveryTime = deliveryTime;
    n.reschedule = reschedule;
    service->Schedule(n);
}

void UIManager::SetRetentionLocalNotification() {
    if (!ReadyService(GetWorld())) return;
    CancelRetentionLocalNotification();
    engine::DateTime now = GetWorld().Clock().LocalNow();
    SetLocalNotification(Id(LocalNotificationID::RetentionD1), Text("Zunt_LOCAL_PUSH_RETENTION_24_TITLE"),
                         Text("Zunt_LOCAL_PUSH_RETENTION_24_DESC"), now.AddDays(1), false);
    SetLocalNotification(Id(LocalNotificationID::RetentionD3), Text("Zunt_LOCAL_PUSH_RETENTION_72_TITLE"),
                         Text("Zunt_LOCAL_PUSH_RETENTION_72_DESC"), now.AddDays(3), false);
    SetLocalNotification(Id(LocalNotificationID::RetentionD7), Text("Zunt_LOCAL_PUSH_RETENTION_168_TITLE"),
                         Text("Zunt_LOCAL_PUSH_RETENTION_168_DESC"), now.AddDays(7), false);
}

void UIManager::CancelRetentionLocalNotification() {
    auto* service = ReadyService(GetWorld());
    if (!service) return;
    service->Cancel(Id(LocalNotificationID::RetentionD1));
    service->Cancel(Id(LocalNotificationID::RetentionD3));
    service->Cancel(Id(LocalNotificationID::RetentionD7));
}

void UIManager::SetNewEventEpisodeLocalNotification() {
    if (!ReadyService(GetWorld())) return;
    SetLocalNotification(Id(LocalNotificationID::EventEpisodeStart), Text("LOCAL_PUSH_EVENT_START_TITLE"),
                         Text("LOCAL_PUSH_EVENT_START_DESC"), GetWorld().Clock().LocalNow().AddHours(72),
                         false);
}

void UIManager::CancelNewEventEpisodeLocalNotification() {
    if (auto* service = ReadyService(GetWorld())) service->Cancel(Id(LocalNotificationID::EventEpisodeStart));
}

void UIManager::SetEventEpisodeExpiredAlarmLocalNotification() {
    if (!ReadyService(GetWorld())) return;
    SetLocalNotification(Id(LocalNotificationID::EventEpisodeExpiredAlarm),
                         Text("LOCAL_PUSH_EVENT_END_12_TITLE"), Text("LOCAL_PUSH_EVENT_END_12_DESC"),
                         GetWorld().Clock().LocalNow().AddHours(90), false);
}

void UIManager::CancelEventEpisodeExpiredAlarmLocalNotification() {
    if (auto* service = ReadyService(GetWorld()))
        service->Cancel(Id(LocalNotificationID::EventEpisodeExpiredAlarm));
}

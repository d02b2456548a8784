#pragma once

#include <string>
#include "core/MonoSingleton.h"
#include "engine/Ref.h"

namespace engine {
class Button;
}

#include "core/MonoSingleton.h"
#include "engine/DateTime.h"

// Fixed ids of the game's local notifications.
enum class LocalNotificationID : int {
    HeartFull = 100,
    RetentionD1 = 101,
    RetentionD3 = 102,
    RetentionD7 = 103,
    EventEpisodeStart = 104,
    EventEpisodeExpiredAlarm = 105,
};

// The UI shell. So far: the A/B switch read by the font choice, the counters' display holds, the country
// lookup's entry and the local notifications.
class UIManager : public MonoSingleton<UIManager> {
public:
    bool abTestTypeA = true;

    // While set, the matching currency counter keeps its old number until a fly effect lands.
    inline static bool holdOnUpdateCoin = false;
    inline static bool holdOnUpdateSoftCoin = false;
    inline static bool holdOnUpdateSeasonEventCoin = false;

    // Starts the country lookup when no country is stored yet.
    void CheckCountryCode();

    // Each of these does nothing while the notification service is missing or not initialised.
    void SetLocalNotification(int id, const std::string& title, const std::string& body,
                              const engine::DateTime& deliveryTime, bool reschedule);
    void SetRetentionLocalNotification();
    void CancelRetentionLocalNotification();
    void SetNewEventEpisodeLocalNotification();
    void CancelNewEventEpisodeLocalNotification();
    void SetEventEpisodeExpiredAlarmLocalNotification();
    void CancelEventEpisodeExpiredAlarmLocalNotification();
    // The bar's "+" coin button, made non-interactable while the coin shop it opened is up.
    engine::Ref<engine::Button> buttonAddCoin;
    // Close callback of the coin shop: the "+" button works again.
    void OffPopupShopCoin();
};

/*
 * Decides when each side icon of the lobby is visible and what its badge says. Start sets the
 * first state, Tick refreshes the icons whose state can change while the lobby is open, and a
 * click goes out through OnClick with the icon's type. Player data, option table and text sheet
 * are looked up on each call and may be absent.
 */
#include "lobby/BaseLobbyIcon.h"

#include <cmath>

#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "core/ServerDataTable.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "liveops/AppEventCommonParameters.h"
#include "puzzle/UIManager_InGame.h"
#include "ui/PopupTextLabel.h"

namespace Qel {

void BaseLobbyIcon::Start() {
    if (IsTime()) return;
    if (engine::GameObject* t = objTime.Get()) t->SetActive(false);
    if (engine::Text* t = txtTimer.Get()) t->GetGameObject()->SetActive(false);
}

void BaseLobbyIcon::Click() {
    OnClick.Invoke(IconType());
}

void BaseLobbyIcon::UnLoad() {
    GetGameObject()->SetActive(false);
}

void IconStarterPack::Start() {
    BaseLobbyIcon::Start();
    Tick();
}

void IconStarterPack::Tick() {
    auto* player = PlayerDataManager::Instance();
    bool available = player && player->IsStarterPackAvailable();
    // Compared first, so SetActive is called only when the offer starts or ends, not on every
    // tick.
    if (GetGameObject()->ActiveSelf() != available) GetGameObject()->SetActive(available);
}

void IconRanking::Start() {
    BaseLobbyIcon::Start();
    auto* player = PlayerDataManager::Instance();
    // Without the table the minimum is 0, so only a missing player or a negative level hides the
    // icon. This is decided once, in Start, as the class has no Tick.
    auto* table = ServerDataTable::Instance();
    int minLevel = table ? table->RANKING_MIN_LEVEL : 0;
    GetGameObject()->SetActive(player && player->CurrentLevelNo >= minLevel);
}

void IconDailyBonus::Tick() {
    auto* player = PlayerDataManager::Instance();
    if (!player) return;
    engine::GameObject* time = objTime.Get();
    engine::GameObject* ads = objAds.Get();
    engine::Text* timer = txtTimer.Get();
    // The order sets the priority: an unclaimed daily bonus hides the ad badge even if an ad spin
    // is also available, and the countdown comes last.
    if (AppEventCommonParameters::IsDifferentDay(player->lastRecvDailyBonusDateTime)) {
        if (timer)
            if (auto* texts = LocalizingStringManager::Instance())
                texts->SetLangValue(PopupTextLabel(timer), "BUTTON_AD_VIEW");
        if (time) time->SetActive(true);
        if (ads) ads->SetActive(false);
    } else if (player->IsDailyADPlayabled) {
        if (ads) ads->SetActive(true);
        if (time) time->SetActive(false);
    } else {
        if (ads) ads->SetActive(false);
        if (time) time->SetActive(true);
        if (timer) timer->text = GetReplaceTime3(GetSpendTime());
    }
}

int IconDailyBonus::GetSpendTime() const {
    const engine::IClock& clock = GetWorld().Clock();
    engine::DateTime midnight = clock.LocalNow().Date().AddDays(1);
    // Rounds down: 29.6 seconds before midnight gives 29.
    return static_cast<int>(std::floor(clock.LocalToUtc(midnight).SecondsSince(clock.UtcNow())));
}

std::string IconDailyBonus::GetReplaceTime3(int seconds) {
    return UIManager_InGame::GetReplaceTime3(seconds);
}

}  // namespace Qel

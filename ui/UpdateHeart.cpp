/*
 * Refreshes the heart display on each late frame from the player's data. Unlimited hearts take
 * priority: that branch shows the badge and its countdown, hides the count and plus button, and
 * returns. Otherwise the heart count decides between the full text and the refill countdown, and
 * whether the plus button shows.
 */
#include "ui/UpdateHeart.h"

#include <cstdio>
#include <string>

#include "core/LocalizingStringManager.h"
#include "core/PlayerDataManager.h"
#include "core/Utils.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "ui/PopupTextLabel.h"

namespace {

// Calls SetActive only on a real change, since the refresh asks for the same state frame after
// frame.
void Show(engine::GameObject* go, bool shown) {
    if (go && go->ActiveSelf() != shown) go->SetActive(shown);
}

engine::GameObject* ObjectOf(engine::Text* text) {
    return text ? text->GetGameObject() : nullptr;
}

}  // namespace

void UpdateHeart::OnStarted() {
    if (engine::GameObject* icon = TweenHeartImage.Get())
        baseHeartImageLocalPosition = icon->GetTransform()->LocalPosition();
    if (auto* texts = LocalizingStringManager::Instance())
        if (engine::Text* t = TextHeartRefillTime.Get()) texts->SetFont(PopupTextLabel(t));
}

void UpdateHeart::OnLateFrame() {
    auto* store = PlayerDataManager::Instance();
    if (!store) return;
    if (store->IsUnlimitHeart()) {
        Show(ObjUnlimitHeart.Get(), true);
        Show(ObjectOf(TextHeartCount.Get()), false);
        if (engine::Text* t = TextHeartRefillTime.Get()) {
            // Time left until the unlimited period ends, measured against the local clock; the
            // cast below drops fractions of a second.
            double left = store->UnlimitHeartEndDateTime.SecondsSince(GetWorld().Clock().LocalNow());
            t->text = Utils::ConvertToTimeFormatString(static_cast<int>(left), true);
        }
        Show(ObjHeartPlusButton.Get(), false);
        return;
    }
    Show(ObjUnlimitHeart.Get(), false);
    Show(ObjectOf(TextHeartCount.Get()), true);

    // Read once, so the count, the timer and the plus button agree within a frame.
    int hearts = store->HeartCount();
    if (engine::Text* t = TextHeartCount.Get()) t->text = std::to_string(hearts);
    if (engine::Text* t = TextHeartRefillTime.Get()) {
        if (hearts == PlayerDataManager::MaxHeartCount) {
            auto* texts = LocalizingStringManager::Instance();
            t->text =
                texts ? texts->GetLangValue("LOBBY_HEART_FULL", LocalizingConvertType::None) : std::string();
        } else {
            int s = store->GetHeartRemainTimeSec();
            char buf[32];
            // Minutes are not split into hours: 125 seconds gives "02:05" and 3700 gives "61:40".
            std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
            t->text = buf;
        }
    }
    if (engine::GameObject* plus = ObjHeartPlusButton.Get()) {
        // The unlimited branch hides this button, so this check also brings it back once that
        // period is over and hearts are missing.
        if (!plus->ActiveSelf() && hearts < PlayerDataManager::MaxHeartCount)
            plus->SetActive(true);
        else if (plus->ActiveSelf() && hearts == PlayerDataManager::MaxHeartCount)
            plus->SetActive(false);
    }
}

void UpdateHeart::ShakeStopIcon() {
    // Does nothing when no tween is active.
    if (tweenerHeart.IsActive()) tweenerHeart.Kill();
}

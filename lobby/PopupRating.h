#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Asks the player to rate the game and opens the store page.
class PopupRating : public Popup {
public:
    engine::Ref<engine::GameObject> objTypeA;
    engine::Ref<engine::GameObject> objTypeB;

    bool IsTypeA() const { return isTypeA_; }
    void IsTypeA(bool value) { isTypeA_ = value; }

    void OnPressRating();
    // "FIRST", "SECOND1" or "SECOND2" by how often the popup has been opened.
    static std::string GetAppEventPopupType();
    engine::Routine waitIOSStoreReview();
    void OnEventClose() override { Popup::OnEventClose(); }

protected:
    void OnStarted() override;

private:
    bool isTypeA_ = false;
};

// Sends the player to the game's fan page; the first visit pays 200 soft coins.
class PopupLikfeFanpage : public Popup {
public:
    static constexpr const char* KEY_CLICK_FAN_PAGE = "ClickFanPage";
    static constexpr int kRewardSoftCoin = 200;
    static constexpr const char* kFanPageUrlKey = "fan_page_url";

    engine::Ref<engine::GameObject> ObjReward;
    engine::Ref<engine::Text> TextButton;
    bool enableReward = false;

    void OnEventPressLink();

protected:
    void OnStarted() override;
};

// Tells the player that an update is needed and opens the store page.
class PopupForceUpdate : public Popup {
public:
    void OnEventPressLink();
};

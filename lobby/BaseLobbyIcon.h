#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Qel {

// A small icon of the lobby's side columns. The lobby root listens to every icon's click and ticks them
// all every half second.
class BaseLobbyIcon : public engine::Component {
public:
    enum class eLobbyIconType : int { STARTER_PACK = 0, DAIY_SPIN = 1, DAILY_FREE_ITEM = 2, RANKING = 3 };

    engine::Event<eLobbyIconType> OnClick;
    engine::Ref<engine::Button> btn;
    engine::Ref<engine::GameObject> objTime;
    engine::Ref<engine::Text> txtTimer;

    virtual eLobbyIconType IconType() const = 0;
    // Whether the icon shows a time.
    virtual bool IsTime() const = 0;
    virtual void Start();
    virtual void Tick() {}
    virtual void Click();
    virtual void UnLoad();

protected:
    void OnStarted() override { Start(); }
};

// Shown only while the one-time starter pack is on offer; it hides once the pack is bought.
class IconStarterPack : public BaseLobbyIcon {
public:
    inline static int StarterPackStartLevel = 1;
    eLobbyIconType IconType() const override { return eLobbyIconType::STARTER_PACK; }
    bool IsTime() const override { return false; }
    void Start() override;
    void Tick() override;
};

class IconDailyFreeItem : public BaseLobbyIcon {
public:
    eLobbyIconType IconType() const override { return eLobbyIconType::DAILY_FREE_ITEM; }
    bool IsTime() const override { return false; }
};

// Shown from the option RANKING_MIN_LEVEL on.
class IconRanking : public BaseLobbyIcon {
public:
    eLobbyIconType IconType() const override { return eLobbyIconType::RANKING; }
    bool IsTime() const override { return false; }
    void Start() override;
};

// Today's bonus, today's ad spin, or the time until local midnight.
class IconDailyBonus : public BaseLobbyIcon {
public:
    engine::Ref<engine::GameObject> objAds;

    eLobbyIconType IconType() const override { return eLobbyIconType::DAIY_SPIN; }
    bool IsTime() const override { return true; }
    // The badges are all set by the tick.
    void Start() override {}
    void Tick() override;

    // Whole seconds from now to the next local midnight, as the clock runs (a daylight-saving change
    // tonight is counted).
    int GetSpendTime() const;
    static std::string GetReplaceTime3(int seconds);
};

}  // namespace Qel

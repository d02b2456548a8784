#pragma once

#include <array>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/Popup.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

// How the season event works: two steps with an arrow between them, popping in one after the other.
class PopupSeasonEventInfo : public Popup {
public:
    std::array<engine::Ref<engine::GameObject>, 2> ObjSteps;
    engine::Ref<engine::GameObject> ObjArrows;

protected:
    void OnStarted() override;

private:
    engine::Routine ShowSteps();
};

// The season has opened: its time left, refreshed every frame.
class PopupSeasonEventOpenAlarm : public Popup {
public:
    engine::Ref<engine::Text> TextRemainTime;

protected:
    void OnFrame() override;
};

// The season shop and the season package sale: their contents are their templates.
class PopupSeasonEventShop : public Popup {};
class PopupSeasonEventPackageShop : public Popup {};
class SeasonEventShopItem : public engine::Component {};
class SeasonEventPackageItem : public engine::Component {};

// Registers the season popups 32 to 35.
void RegisterSeasonEventTemplates(engine::World& world);

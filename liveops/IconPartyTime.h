#pragma once

#include "engine/Ref.h"
#include "liveops/AbstractUIIcon.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Party time's lobby icon: the time left when the event has a limit, an endless mark otherwise.
class IconPartyTime : public AbstractUIIcon {
public:
    engine::Ref<engine::GameObject> objUnLimit;
    engine::Ref<engine::GameObject> objLimit;
    engine::Ref<engine::Text> textRemainTime;

    EventConstants::eEventKey KEY() const override { return EventConstants::eEventKey::WINNINGSTREAK; }
    void Init() override;
    void Active(const std::string& text) override;
    using AbstractUIIcon::Active;
};

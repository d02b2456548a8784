#pragma once

#include <cstdint>

#include "engine/Ref.h"
#include "ui/Popup.h"

namespace engine {
class Image;
class Text;
class World;
}  // namespace engine

namespace QelBuildUp {

// Offers the next episode once the current one is complete: unlock it, or say that more is coming.
class PopupEpisodeOpen : public Popup {
public:
    enum class eEpisodeButtonState : std::int32_t { UNLOCK = 0, DOWNLOAD = 1, REQUIRE_UPDATE = 2 };

    std::string imgCommingSoon = "BuildUp/EpisodeOpen/ComingSoon";
    engine::Ref<engine::Image> imgbg;
    engine::Ref<engine::Text> txtEpisodeName;
    engine::Ref<engine::Text> txtButton;
    eEpisodeButtonState state = eEpisodeButtonState::UNLOCK;
    int nextEpisodeId = -1;

    void OnPressUnlock();

    static void RegisterTemplate(engine::World& world);

protected:
    void OnStarted() override;
};

}  // namespace QelBuildUp

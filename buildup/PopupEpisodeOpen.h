#pragma once

#include <cstdint>

#include "engine/Ref.h"
#include "engine/Routine.h"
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

    // Fetches a served episode's package through the bundle manager, the percentage in the label. An
    // episode already cached is put on screen (owner closed first, EpisodeNext raised when asked); one
    // downloaded by this call only shows "enter", so a second call opens it. A failure shows the
    // connection-lost popup. Runs on the build-up manager and ends early once the owner is gone.
    static engine::Routine DownloadRoutine(int episodeNo, engine::Ref<engine::Text> label,
                                           bool raiseEpisodeNext, engine::Ref<Popup> owner);

    static void RegisterTemplate(engine::World& world);

protected:
    void OnStarted() override;

private:
    engine::RoutineHandle download_;
};

}  // namespace QelBuildUp

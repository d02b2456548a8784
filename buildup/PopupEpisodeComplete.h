#pragma once

#include <optional>

#include "core/PacketDataReplies.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/Popup.h"

namespace engine {
class Image;
class World;
}  // namespace engine

namespace QelBuildUp {

// The finale of an episode: the finale music over the home's title picture; it closes by itself.
class PopupEpisodeComplete : public Popup {
public:
    engine::Ref<engine::Image> imgBg;

    void SetCompletePage();
    void SendHttpComplete();
    // The report's reply changes nothing.
    void CallbackSaveComplete(const std::optional<ResPacketBuildUpCompleteData>&) {}
    void OnEventClose() override;

    static void RegisterTemplate(engine::World& world);

protected:
    void OnStarted() override;

private:
    engine::Routine CoroutineDelay();
};

}  // namespace QelBuildUp

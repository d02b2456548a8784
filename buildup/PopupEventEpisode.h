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

// An event episode's picture and character (type 31).
class PopupEventEpisodeInfo : public Popup {
public:
    engine::Ref<engine::Image> ImageEpisodeBG;
    engine::Ref<engine::Image> ImageEpisodeChar;
    std::int32_t episodeNo = 0;

    void Open(int episodeNo);

protected:
    void OnStarted() override;
};

// The same on entering the event episode, with the time left (type 30).
class PopupEventEpisodeInfoEnter : public PopupEventEpisodeInfo {
public:
    engine::Ref<engine::Text> TextRemainTime;

protected:
    void OnStarted() override;
    void OnFrame() override;

private:
    void ShowRemainTime();
};

// The event episode's coin pack (type 29): a plain popup.
class PopupEventEpisodeCoinPack : public Popup {};

void RegisterEventEpisodePopups(engine::World& world);

}  // namespace QelBuildUp

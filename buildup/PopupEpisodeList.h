#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/Popup.h"

namespace engine {
class Button;
class GameObject;
class HorizontalSnapScroll;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace QelBuildUp {

// One card of the episode list: a cleared episode to look back at, the current one with its progress,
// a locked one, or the "Coming Soon" card (number 0).
class EpisodeListItem : public engine::Component {
public:
    engine::Ref<engine::Text> txtEpisodeName;
    engine::Ref<engine::Image> imgBackground;
    engine::Ref<engine::Image> imgBackgroundLock;
    engine::Ref<engine::GameObject> objLock;
    engine::Ref<engine::GameObject> objCleared;
    engine::Ref<engine::GameObject> objProgress;
    engine::Ref<engine::Image> imgProgress;
    engine::Ref<engine::Text> txtProgress;
    engine::Ref<engine::Text> txtButton;
    engine::Ref<engine::Button> ButtonEnter;
    engine::Ref<engine::GameObject> objPrev;
    engine::Ref<engine::GameObject> objNext;
    std::int32_t episodeNo = 0;

    void SetItem(int episodeNo);
    void Refresh();
    void SetComingSoon(const std::string& bg);
    void OnPressEnter();
    void CheckNavi() {}

private:
    // Lock, cleared mark, button and progress for the stored number; `refresh` adds Refresh's rules.
    void ApplyState(bool refresh);
    // Reloads a finished episode's package and, once it is the episode on screen, replays it.
    engine::Routine LookBack(int episode);
    // Downloads a served episode's package, as the next-episode popup does (no card of the list uses it).
    engine::Routine DownloadEpisode(int episode);
};

// The episode list: one card per normal episode up to the last allowed one, and a "Coming Soon" card.
// A popup (type 42) and the lobby's episode tab page.
class PopupEpisodeList : public Popup {
public:
    engine::Ref<engine::GameObject> ObjBaseItem;
    engine::Ref<engine::HorizontalSnapScroll> scrollSnap;
    std::string TextureComingSoonBG = "BuildUp/EpisodeList/ComingSoon";
    engine::Ref<engine::RectTransform> RTViewNormalEpisode;
    std::map<std::int32_t, engine::Ref<EpisodeListItem>> dicItems;
    bool nextPanel = false;
    bool IsLobby = false;
    bool _isClose = false;

    void OnEventClose() override;
    void OnRefresh();
    void UpdatePosition() {}
    void OnValueChangedNormalEpisodeType(bool) {}

    static void RegisterTemplates(engine::World& world);

protected:
    void OnStarted() override;
};

}  // namespace QelBuildUp

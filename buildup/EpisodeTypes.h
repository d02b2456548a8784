#pragma once

namespace QelBuildUp {

// The build events the manager raises to its listeners.
enum class eBuildEventType {
    DialogStart = 0,
    DialogComplete = 1,
    BuildStart = 2,
    BuildSelect = 3,
    BuildComplete = 4,
    REFRESHDATA = 5,
    EpisodeComplete = 6,
    EpisodeNextAlert = 7,
    EpisodeNext = 8,
    TaskUpdate = 9,
};

// The picture size class of an episode template.
enum class EpisodeDataType { Normal = 0, FHD = 1, HD = 2 };

enum class DownloadEpisodeImageType { TitleImage = 0, CharImage = 1, CharImage1 = 2, CharImage2 = 3 };

enum class SelectEpisodeType { Normal = 0, Event = 1 };

}  // namespace QelBuildUp

// The kind of build effect asked for.
enum class BuildUpEffectType { Install = 0, Select = 1, Finally = 2 };

// Where an object's tap tween scales from.
enum class Pivot { CENTER = 0, LEFT = 1, RIGHT = 2, TOP = 3, BOTTOM = 4 };

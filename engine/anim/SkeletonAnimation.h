#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {

// The animations a skeleton knows, by name, with their lengths in seconds.
struct SkeletonData {
    std::map<std::string, float, std::less<>> animations;
    float Duration(std::string_view name) const {
        auto it = animations.find(name);
        return it == animations.end() ? 0 : it->second;
    }
};

// One animation playing (or queued) on a track.
struct TrackEntry {
    int track = 0;
    std::string animation;
    bool loop = false;
    float duration = 0;
    float trackTime = 0;  // seconds since the entry began
    float delay = 0;      // seconds before a queued entry begins, counted from when the one before began
    float timeScale = 1;
    int completions = 0;
    bool IsComplete() const { return completions > 0; }
};

// Stand-in for a skeletal 2D animation player: animations by name on numbered tracks, queued follow-ups,
// colour and alpha, and start / completion / end events. It keeps timing only; it draws nothing itself.
class SkeletonAnimation : public Component {
public:
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }
    const SkeletonData* Data() const { return data_.get(); }
    bool HasAnimation(std::string_view name) const { return data_ && data_->animations.count(name) > 0; }
    float AnimationDuration(std::string_view name) const { return data_ ? data_->Duration(name) : 0; }

    // Replaces what the track plays; none for an unknown animation (the track is left as it was).
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // Queued after the track's last entry: delay > 0 is seconds after that entry began; delay <= 0 is
    // that entry's end (of its current loop) plus delay. Plays at once on an empty track.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    void ClearTrack(int track);
    void ClearTracks();
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;

    void SetColor(Color c) { color = c; }
    void SetAlpha(float a) { color.a = a; }

    Color color = Color::White();
    float timeScale = 1;
    bool unscaledTime = false;
    std::string skin = "default";

    // Advances every track by dt seconds.
    void Advance(float dt);

    Event<const TrackEntry&> started;
    // Each time an entry plays to the end of its animation (every loop for a looping one).
    Event<const TrackEntry&> completed;
    // When an entry is replaced, cleared or followed by the next one.
    Event<const TrackEntry&> ended;

protected:
    void OnFrame() override;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };
    std::shared_ptr<TrackEntry> Make(int track, std::string_view name, bool loop) const;
    void Begin(Track& t, std::shared_ptr<TrackEntry> e, float carried);

    std::shared_ptr<const SkeletonData> data_;
    std::map<int, Track> tracks_;
};

}  // namespace engine

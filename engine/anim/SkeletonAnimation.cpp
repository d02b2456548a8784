/*
 * Keeps time for named animations on numbered tracks and reports their start, completion and end
 * through events. SetAnimation and AddAnimation build an entry with Make, then start it through
 * Begin or queue it. OnFrame feeds the frame's time to Advance, which counts finished cycles and
 * hands over to the queue. Event listeners may call back into the component, so the order of track
 * changes and events matters.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

std::shared_ptr<TrackEntry> SkeletonAnimation::Make(int track, std::string_view name, bool loop) const {
    if (!HasAnimation(name)) {
        Log::Warning("SkeletonAnimation: no animation '" + std::string(name) + "' on " + Name());
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->track = track;
    e->animation = std::string(name);
    e->loop = loop;
    e->duration = AnimationDuration(name);
    return e;
}

// The track is already empty when ended runs, so a listener asking GetCurrent gets null, not the
// old entry. carried is how late the handover came, in seconds.
void SkeletonAnimation::Begin(Track& t, std::shared_ptr<TrackEntry> e, float carried) {
    if (t.current) {
        auto old = t.current;
        t.current = nullptr;
        ended.Invoke(*old);
    }
    e->trackTime = carried;
    t.current = e;
    started.Invoke(*e);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    auto e = Make(track, name, loop);
    if (!e) return nullptr;
    Track& t = tracks_[track];
    // Queued entries go without an ended event, as they never started.
    t.queue.clear();
    Begin(t, e, 0);
    return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop,
                                                            float delay) {
    auto e = Make(track, name, loop);
    if (!e) return nullptr;
    Track& t = tracks_[track];
    const TrackEntry* last = t.queue.empty() ? t.current.get() : t.queue.back().get();
    if (!last) {
        Begin(t, e, 0);
        return e;
    }
    // For a looping current entry with duration 2 and trackTime 5, end is (floor(2.5) + 1) * 2 =
    // 6, so a delay of -0.5 becomes 5.5. A looping entry that is itself still queued counts as one
    // duration.
    if (delay <= 0) {
        float end = last->duration;
        // A looping entry already playing hands over at the end of its current loop.
        if (last == t.current.get() && last->loop && last->duration > 0)
            end = (std::floor(last->trackTime / last->duration) + 1) * last->duration;
        delay = std::max(end + delay, 0.0f);
    }
    e->delay = delay;
    t.queue.push_back(e);
    return e;
}

void SkeletonAnimation::ClearTrack(int track) {
    auto it = tracks_.find(track);
    if (it == tracks_.end()) return;
    auto old = it->second.current;
    // Erased before the event, so listeners find the track gone; old keeps the entry alive for
    // them.
    tracks_.erase(it);
    if (old) ended.Invoke(*old);
}

void SkeletonAnimation::ClearTracks() {
    std::vector<int> ids;
    for (auto& [id, t] : tracks_) ids.push_back(id);
    for (int id : ids) ClearTrack(id);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? nullptr : it->second.current;
}

void SkeletonAnimation::OnFrame() {
    const Time& t = GetWorld().GetTime();
    Advance(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void SkeletonAnimation::Advance(float dt) {
    std::vector<int> ids;
    for (auto& [id, t] : tracks_) ids.push_back(id);
    // Listeners may clear tracks or destroy this component, hence the copied ids and the test of
    // self after events.
    Ref<Component> self(this);
    for (int id : ids) {
        auto it = tracks_.find(id);
        if (it == tracks_.end()) continue;
        std::shared_ptr<TrackEntry> e = it->second.current;
        if (!e) continue;
        const float before = e->trackTime;
        e->trackTime += dt * timeScale * e->timeScale;
        if (e->duration > 0) {
            const int cycles = e->loop ? static_cast<int>(std::floor(e->trackTime / e->duration))
                                       : (e->trackTime >= e->duration ? 1 : 0);
            const int wasCycles = e->loop ? static_cast<int>(std::floor(before / e->duration))
                                          : (before >= e->duration ? 1 : 0);
            // One event per cycle passed: with duration 2, going from 1.5 to 6.1 completes a
            // looping entry three times and a non-looping one once.
            for (int c = wasCycles; c < cycles; ++c) {
                ++e->completions;
                completed.Invoke(*e);
                if (!self) return;
            }
        } else if (e->completions == 0) {
            // With no length there are no cycles to count, so the entry completes once, on its
            // first Advance.
            ++e->completions;
            completed.Invoke(*e);
            if (!self) return;
        }
        // A completed listener may have replaced or cleared the track, so the earlier iterator
        // can't be reused.
        it = tracks_.find(id);
        if (it == tracks_.end() || it->second.current != e || it->second.queue.empty()) continue;
        std::shared_ptr<TrackEntry> next = it->second.queue.front();
        if (e->trackTime >= next->delay) {
            it->second.queue.erase(it->second.queue.begin());
            // The overshoot moves on to the next entry: trackTime 2.1 against a delay of 2 starts
            // it at 0.1.
            Begin(it->second, next, e->trackTime - next->delay);
            if (!self) return;
        }
    }
}

}  // namespace engine

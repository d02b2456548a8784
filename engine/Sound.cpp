/*
 * Keeps the music state and a list of effect voices, leaving the playing itself to ApplyMusic,
 * StartVoice, StopVoice and VoiceFinished. Play, stop, volume and mute calls are recorded before
 * they act, even when they then change nothing. A voice stays in the list from Start until it is
 * stopped or Update finds it finished, and its handle is just its id. InstallSoundPlayer ties
 * Update to the end of the world's frame.
 */
#include "engine/Sound.h"

#include <algorithm>
#include <cstdio>

#include "engine/World.h"

namespace engine {
namespace {
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
}  // namespace

void SoundPlayerBase::PlayMusic(const std::string& name) {
    Record("PlayMusic " + name);
    // Compared before the name is overwritten; asking for the current track again does not reapply
    // it. ApplyMusic gets true for a change of track and false for volume or mute.
    const bool changed = name != music_;
    music_ = name;
    if (changed) ApplyMusic(true);
}

void SoundPlayerBase::StopMusic() {
    Record("StopMusic");
    if (music_.empty()) return;
    music_.clear();
    ApplyMusic(true);
}

void SoundPlayerBase::SetMusicVolume(float volume) {
    Record("SetMusicVolume " + Num(volume));
    // The record keeps the value as given, the state the clamped one: 1.5 is logged as 1.5 and
    // stored as 1.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusic(false);
}

void SoundPlayerBase::SetMusicMuted(bool muted) {
    Record(std::string("SetMusicMuted ") + (muted ? "1" : "0"));
    musicMuted_ = muted;
    ApplyMusic(false);
}

// A refused effect returns an empty handle and its onEnd is never called. With a delay the handle
// comes back before StartVoice has been tried, so the voice can still be dropped later, in Update.
SoundHandle SoundPlayerBase::Start(const std::string& clip, const std::string& cap, bool loop, float delay,
                                   std::function<void()> onEnd, float volume, float pitch) {
    if (effectsOff_ || clip.empty() || !ClipKnown(clip)) return {};
    Voice v;
    v.id = ++nextId_;
    v.clip = clip;
    v.cap = cap;
    v.loop = loop;
    v.delay = std::max(delay, 0.0f);
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.pitch = pitch;
    v.onEnd = std::move(onEnd);
    if (v.delay <= 0) {
        if (!StartVoice(v)) return {};
        v.started = true;
    }
    const SoundHandle h{v.id};
    voices_.push_back(std::move(v));
    return h;
}

SoundHandle SoundPlayerBase::PlayEffect(const std::string& clip, bool loop, float delay,
                                        std::function<void()> onEnd, float volume, float pitch) {
    Record("PlayEffect " + clip + " loop=" + (loop ? "1" : "0") + " delay=" + Num(delay));
    return Start(clip, {}, loop, delay, std::move(onEnd), volume, pitch);
}

SoundHandle SoundPlayerBase::PlayCapped(const std::string& clip, const std::string& capId) {
    const std::string cap = capId.empty() ? GroupOf(clip) : capId;
    Record("PlayCapped " + clip + " cap=" + cap);
    if (!cap.empty()) {
        auto it = caps_.find(cap);
        // With a cap of 2, a third request is refused while two voices hold that cap. Effects from
        // PlayEffect carry no cap and are not counted.
        if (it != caps_.end() && PlayingCount(cap) >= it->second) return {};
    }
    return Start(clip, cap, false, 0, nullptr, 1, 1);
}

void SoundPlayerBase::StopEffect(SoundHandle h) {
    Record("StopEffect " + std::to_string(h.id));
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == h.id; });
    if (it == voices_.end()) return;
    // Taken off the list before StopVoice runs. The onEnd callback is dropped uncalled, and a
    // voice still waiting out its delay has nothing to stop.
    Voice v = std::move(*it);
    voices_.erase(it);
    if (v.started) StopVoice(v);
}

// A voice still waiting out its delay counts as playing.
bool SoundPlayerBase::IsPlaying(SoundHandle h) const {
    return h && std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == h.id; });
}

void SoundPlayerBase::StopAllEffects() {
    Record("StopAllEffects");
    auto list = std::move(voices_);
    voices_.clear();
    for (Voice& v : list)
        if (v.started) StopVoice(v);
}

// Makes Start refuse new effects; voices already in the list are left alone.
void SoundPlayerBase::SetEffectsOff(bool off) {
    Record(std::string("SetEffectsOff ") + (off ? "1" : "0"));
    effectsOff_ = off;
}

void SoundPlayerBase::SetClipGroup(const std::string& clip, const std::string& group) {
    if (group.empty())
        groups_.erase(clip);
    else
        groups_[clip] = group;
}

std::string SoundPlayerBase::GroupOf(const std::string& clip) const {
    auto it = groups_.find(clip);
    return it == groups_.end() ? std::string() : it->second;
}

// Zero or less removes the limit rather than silencing the cap.
void SoundPlayerBase::SetCap(const std::string& capId, int maxPlaying) {
    if (maxPlaying <= 0)
        caps_.erase(capId);
    else
        caps_[capId] = maxPlaying;
}

int SoundPlayerBase::PlayingCount(const std::string& capId) const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.cap == capId; }));
}

void SoundPlayerBase::Update(float dt) {
    std::vector<std::function<void()>> ended;
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        if (!v.started) {
            v.waited += dt;
            // The small margin absorbs rounding: with a delay of 0.1 and steps of 0.05, the voice
            // starts on the second update.
            if (v.waited + 1e-6f < v.delay) {
                ++i;
                continue;
            }
            if (!StartVoice(v)) {
                // The next voice moves into slot i, so the index must not advance.
                voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            v.started = true;
            // Played time starts counting on the next update.
            ++i;
            continue;
        }
        v.played += dt;
        if (!v.loop && VoiceFinished(v)) {
            // Moved out first, since erasing the voice would destroy its callback.
            if (v.onEnd) ended.push_back(std::move(v.onEnd));
            voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    // After the sweep, so a callback may play or stop effects.
    for (auto& f : ended) f();
}

// A clip without a length of its own uses defaultClipLength.
bool RecordingSoundPlayer::VoiceFinished(const Voice& v) {
    auto it = lengths_.find(v.clip);
    const float length = it == lengths_.end() ? defaultClipLength : it->second;
    return v.played + 1e-6f >= length;
}

namespace {
// Its presence as a service marks that the world already has the frame hook.
struct SoundUpdateHook {
    Event<>::Id id = 0;
};
}  // namespace

void InstallSoundPlayer(World& world, std::shared_ptr<ISoundPlayer> player) {
    world.SetService<ISoundPlayer>(std::move(player));
    // A second install only swaps the player. The hook looks the service up each frame, so it
    // updates the new one, and a second hook would advance voices twice per frame.
    if (world.GetService<SoundUpdateHook>()) return;
    World* w = &world;
    auto hook = std::make_shared<SoundUpdateHook>();
    hook->id = world.AddStageHook(FrameStage::EndFrame, [w] {
        if (auto* s = w->GetService<ISoundPlayer>()) s->Update(w->GetTime().unscaledDeltaTime);
    });
    world.SetService<SoundUpdateHook>(hook);
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class World;

// An effect that is playing or waiting out its delay; empty (id 0) when nothing was played.
struct SoundHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SoundHandle&) const = default;
};

// The sound player: music by name on one channel, effects by clip name. Clips may belong to a group; a cap
// id (a group name, or any other id) limits how many effects of it sound at once.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;

    virtual void PlayMusic(const std::string& name) = 0;
    virtual void StopMusic() = 0;
    // The name of the music playing, empty when none.
    virtual std::string CurrentMusic() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float MusicVolume() const = 0;
    virtual void SetMusicMuted(bool muted) = 0;
    virtual bool MusicMuted() const = 0;

    // delay: seconds before the clip starts. onEnd runs when the clip ends by itself (never for a loop).
    // Nothing plays (and the handle is empty) while effects are off or for a clip the player does not know.
    virtual SoundHandle PlayEffect(const std::string& clip, bool loop = false, float delay = 0,
                                   std::function<void()> onEnd = nullptr, float volume = 1,
                                   float pitch = 1) = 0;
    // A play counted against capId, or the clip's group when capId is empty; refused (empty handle) when
    // the cap's limit of effects is already sounding.
    virtual SoundHandle PlayCapped(const std::string& clip, const std::string& capId = {}) = 0;
    virtual void StopEffect(SoundHandle h) = 0;
    virtual bool IsPlaying(SoundHandle h) const = 0;
    virtual void StopAllEffects() = 0;
    virtual void SetEffectsOff(bool off) = 0;
    virtual bool EffectsOff() const = 0;

    virtual void SetClipGroup(const std::string& clip, const std::string& group) = 0;
    // The clip's group, empty when it has none.
    virtual std::string GroupOf(const std::string& clip) const = 0;
    // The most effects of capId that may sound at once; 0 or less lifts the cap.
    virtual void SetCap(const std::string& capId, int maxPlaying) = 0;
    // Effects of capId sounding or waiting out their delay.
    virtual int PlayingCount(const std::string& capId) const = 0;

    // Advances delays and notices ended clips; called once per frame.
    virtual void Update(float dt) = 0;
};

// The bookkeeping every player shares: music state, voices with delays, end callbacks, groups and caps,
// the effects switch. A backend says which clips exist and starts, stops and watches voices.
class SoundPlayerBase : public ISoundPlayer {
public:
    void PlayMusic(const std::string& name) override;
    void StopMusic() override;
    std::string CurrentMusic() const override { return music_; }
    void SetMusicVolume(float volume) override;
    float MusicVolume() const override { return musicVolume_; }
    void SetMusicMuted(bool muted) override;
    bool MusicMuted() const override { return musicMuted_; }

    SoundHandle PlayEffect(const std::string& clip, bool loop = false, float delay = 0,
                           std::function<void()> onEnd = nullptr, float volume = 1, float pitch = 1) override;
    SoundHandle PlayCapped(const std::string& clip, const std::string& capId = {}) override;
    void StopEffect(SoundHandle h) override;
    bool IsPlaying(SoundHandle h) const override;
    void StopAllEffects() override;
    void SetEffectsOff(bool off) override;
    bool EffectsOff() const override { return effectsOff_; }

    void SetClipGroup(const std::string& clip, const std::string& group) override;
    std::string GroupOf(const std::string& clip) const override;
    void SetCap(const std::string& capId, int maxPlaying) override;
    int PlayingCount(const std::string& capId) const override;

    void Update(float dt) override;

protected:
    struct Voice {
        std::uint64_t id = 0;
        std::string clip;
        std::string cap;
        bool loop = false;
        float delay = 0;
        float volume = 1;
        float pitch = 1;
        std::function<void()> onEnd;
        bool started = false;
        float waited = 0;
        float played = 0;  // seconds since it started sounding
        int channel = -1;  // the backend's
    };

    virtual void Record(const std::string& call) {}
    virtual bool ClipKnown(const std::string& clip) = 0;
    // False when the voice cannot sound; it is dropped then.
    virtual bool StartVoice(Voice& v) = 0;
    virtual void StopVoice(Voice& v) = 0;
    virtual bool VoiceFinished(const Voice& v) = 0;
    // The music name, volume or mute changed.
    virtual void ApplyMusic(bool trackChanged) = 0;
    float EffectiveMusicVolume() const { return musicMuted_ ? 0 : musicVolume_; }

private:
    SoundHandle Start(const std::string& clip, const std::string& cap, bool loop, float delay,
                      std::function<void()> onEnd, float volume, float pitch);

    std::string music_;
    float musicVolume_ = 1;
    bool musicMuted_ = false;
    bool effectsOff_ = false;
    std::vector<Voice> voices_;
    std::uint64_t nextId_ = 0;
    std::map<std::string, std::string> groups_;
    std::map<std::string, int> caps_;
};

// Test double: records every call and keeps the bookkeeping, with clips of a set length (1 s unless set).
class RecordingSoundPlayer : public SoundPlayerBase {
public:
    void SetClipLength(const std::string& clip, float seconds) { lengths_[clip] = seconds; }
    // When not empty, only these clips are known; others play nothing.
    std::set<std::string> knownClips;
    float defaultClipLength = 1;

    // Every call, in order, e.g. "PlayEffect Tulm_lobby_sfx_click loop=0 delay=0".
    std::vector<std::string> calls;
    // The clips of effect plays that were accepted, in order.
    std::vector<std::string> played;

protected:
    void Record(const std::string& call) override { calls.push_back(call); }
    bool ClipKnown(const std::string& clip) override {
        return knownClips.empty() || knownClips.count(clip) > 0;
    }
    bool StartVoice(Voice& v) override {
        played.push_back(v.clip);
        return true;
    }
    void StopVoice(Voice&) override {}
    bool VoiceFinished(const Voice& v) override;
    void ApplyMusic(bool) override {}

private:
    std::map<std::string, float> lengths_;
};

// Makes the player the world's sound service and updates it at the end of every frame.
void InstallSoundPlayer(World& world, std::shared_ptr<ISoundPlayer> player);

}  // namespace engine

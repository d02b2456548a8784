/*
 * Plays voices and music through SDL_mixer, opening the audio device only once a file to play has
 * been found. StartVoice and ApplyMusic look the file up with FileFor, call EnsureDevice, then
 * load and play; effects are cached by clip name, while one music track is held at a time. Mixer
 * channels get reused, so channelOwner records which voice last started on each, and StopVoice and
 * VoiceFinished check it before they trust a channel number.
 */
#include "engine/audio/SdlMixerSoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <vector>

#include "engine/Log.h"

namespace engine {

struct SdlMixerSoundPlayer::Impl {
    // Closed moves to Open or Failed on the first attempt. Failed is final: nothing resets it, so
    // a machine without audio gets one warning and no further attempts.
    enum class Device { Closed, Open, Failed };

    std::vector<std::filesystem::path> folders;
    Device device = Device::Closed;
    // A null chunk records a failed load, so the file is neither read nor warned about again.
    std::map<std::string, Mix_Chunk*> chunks;
    // True means no file was found for the clip; false means one was.
    std::map<std::string, bool> missing;
    Mix_Music* music = nullptr;
    // The voice each channel last started, so a reused channel does not keep an ended voice alive.
    std::vector<std::uint64_t> channelOwner;

    bool EnsureDevice() {
        if (device == Device::Open) return true;
        if (device == Device::Failed) return false;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("sound: no audio (") + SDL_GetError() + ")");
            device = Device::Failed;
            return false;
        }
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::Warning(std::string("sound: no audio device (") + Mix_GetError() + ")");
            // Undoes the subsystem start above, because Close does nothing unless the device is
            // Open.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            device = Device::Failed;
            return false;
        }
        Mix_Init(MIX_INIT_OGG);
        // Sized by the number of channels the mixer reports. An owner of 0 means that no voice
        // holds the channel.
        channelOwner.assign(static_cast<std::size_t>(Mix_AllocateChannels(32)), 0);
        device = Device::Open;
        return true;
    }

    void Close() {
        if (device != Device::Open) return;
        // Playback stops before the chunks and music it reads from are freed, and all of them are
        // freed before the mixer closes.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music) Mix_FreeMusic(music);
        music = nullptr;
        for (auto& [name, c] : chunks)
            if (c) Mix_FreeChunk(c);
        chunks.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device = Device::Closed;
    }

    Mix_Chunk* Chunk(const std::string& clip, const std::filesystem::path& file) {
        auto it = chunks.find(clip);
        if (it != chunks.end()) return it->second;
        Mix_Chunk* c = Mix_LoadWAV(file.string().c_str());
        if (!c) Log::Warning("sound: cannot load " + file.string() + " (" + Mix_GetError() + ")");
        chunks[clip] = c;
        return c;
    }
};

SdlMixerSoundPlayer::SdlMixerSoundPlayer(std::filesystem::path resourceRoot,
                                         std::vector<std::filesystem::path> moreFolders)
    : impl_(std::make_unique<Impl>()) {
    // Only the resource root gets the Sound subfolder; the further folders are searched as given.
    impl_->folders.push_back(std::move(resourceRoot) / "Sound");
    for (auto& f : moreFolders) impl_->folders.push_back(std::move(f));
}

SdlMixerSoundPlayer::~SdlMixerSoundPlayer() {
    impl_->Close();
}

bool SdlMixerSoundPlayer::DeviceOpen() const {
    return impl_->device == Impl::Device::Open;
}
bool SdlMixerSoundPlayer::DeviceFailed() const {
    return impl_->device == Impl::Device::Failed;
}

std::optional<std::filesystem::path> SdlMixerSoundPlayer::FileFor(const std::string& clip) const {
    // Clip names come from tables; keep them inside the sound folder.
    if (clip.empty() || clip.find('/') != std::string::npos || clip.find('\\') != std::string::npos ||
        clip.find("..") != std::string::npos)
        return std::nullopt;
    // Folder order wins over extension: a .wav in the first folder is chosen before an .ogg in the
    // second. The error_code overload makes an unreadable path count as absent instead of
    // throwing.
    for (const auto& folder : impl_->folders) {
        for (const char* ext : {".ogg", ".wav"}) {
            std::filesystem::path p = folder / (clip + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(p, ec)) return p;
        }
    }
    return std::nullopt;
}

bool SdlMixerSoundPlayer::ClipKnown(const std::string& clip) {
    auto it = impl_->missing.find(clip);
    if (it != impl_->missing.end()) return !it->second;
    const bool known = FileFor(clip).has_value();
    // The answer is kept for the life of the player, so a file added after the first query stays
    // unknown here.
    impl_->missing[clip] = !known;
    return known;
}

bool SdlMixerSoundPlayer::StartVoice(Voice& v) {
    auto file = FileFor(v.clip);
    // The file is checked first, so a clip without one never opens the device.
    if (!file || !impl_->EnsureDevice()) return false;
    Mix_Chunk* c = impl_->Chunk(v.clip, *file);
    if (!c) return false;
    // Channel -1 asks for any free channel, and the call returns -1 when all are busy. The loop
    // count is the number of repeats: 0 plays once, -1 repeats without end.
    const int ch = Mix_PlayChannel(-1, c, v.loop ? -1 : 0);
    if (ch < 0) return false;
    // The channel keeps the volume of its previous voice, so it is set on each start.
    // MIX_MAX_VOLUME is 128, so 0.5 gives 64.
    Mix_Volume(ch, static_cast<int>(v.volume * MIX_MAX_VOLUME));
    v.channel = ch;
    if (static_cast<std::size_t>(ch) < impl_->channelOwner.size()) impl_->channelOwner[ch] = v.id;
    return true;
}

void SdlMixerSoundPlayer::StopVoice(Voice& v) {
    if (!DeviceOpen() || v.channel < 0) return;
    // If voice 7 ended on channel 3 and voice 9 now plays there, stopping voice 7 must leave the
    // channel alone.
    if (static_cast<std::size_t>(v.channel) < impl_->channelOwner.size() &&
        impl_->channelOwner[v.channel] == v.id) {
        Mix_HaltChannel(v.channel);
        impl_->channelOwner[v.channel] = 0;
    }
}

// A voice also counts as finished when the device isn't open, it has no channel, or its channel
// has passed to another voice.
bool SdlMixerSoundPlayer::VoiceFinished(const Voice& v) {
    if (!DeviceOpen() || v.channel < 0) return true;
    if (static_cast<std::size_t>(v.channel) >= impl_->channelOwner.size()) return true;
    if (impl_->channelOwner[v.channel] != v.id) return true;
    return Mix_Playing(v.channel) == 0;
}

void SdlMixerSoundPlayer::ApplyMusic(bool trackChanged) {
    if (trackChanged) {
        if (DeviceOpen()) {
            Mix_HaltMusic();
            if (impl_->music) Mix_FreeMusic(impl_->music);
            impl_->music = nullptr;
        }
        const std::string name = CurrentMusic();
        // An empty name means silence: the old track is already halted and freed, and there is
        // nothing to load.
        if (name.empty()) return;
        auto file = FileFor(name);
        if (!file || !impl_->EnsureDevice()) return;
        impl_->music = Mix_LoadMUS(file->string().c_str());
        if (!impl_->music) {
            Log::Warning("sound: cannot load music " + file->string() + " (" + Mix_GetError() + ")");
            return;
        }
        Mix_PlayMusic(impl_->music, -1);
    }
    // A plain volume change reaches this line without opening the device; with no device open it
    // has no effect.
    if (DeviceOpen()) Mix_VolumeMusic(static_cast<int>(EffectiveMusicVolume() * MIX_MAX_VOLUME));
}

}  // namespace engine

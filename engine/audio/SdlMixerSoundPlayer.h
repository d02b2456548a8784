#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Sound.h"

namespace engine {

// Plays <resources>/Sound/<clip>.ogg (or .wav) through SDL_mixer, or the clip from the first of the further
// folders that has it (the clips the build makes). A clip without a file plays nothing.
// The audio device opens on the first play that has a file; when it cannot open, nothing plays, ever.
class SdlMixerSoundPlayer : public SoundPlayerBase {
public:
    explicit SdlMixerSoundPlayer(std::filesystem::path resourceRoot,
                                 std::vector<std::filesystem::path> moreFolders = {});
    ~SdlMixerSoundPlayer() override;
    SdlMixerSoundPlayer(const SdlMixerSoundPlayer&) = delete;
    SdlMixerSoundPlayer& operator=(const SdlMixerSoundPlayer&) = delete;

    bool DeviceOpen() const;
    bool DeviceFailed() const;
    // The file a clip plays from, if any.
    std::optional<std::filesystem::path> FileFor(const std::string& clip) const;

protected:
    bool ClipKnown(const std::string& clip) override;
    bool StartVoice(Voice& v) override;
    void StopVoice(Voice& v) override;
    bool VoiceFinished(const Voice& v) override;
    void ApplyMusic(bool trackChanged) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

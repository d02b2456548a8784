#pragma once

#include <string>

#include "engine/Component.h"
#include "ui/SoundSFX.h"

// Asks the sound table to check for clips without audio at start; the check finds nothing to do.
class CheckMissingAudio : public engine::Component {
protected:
    void OnStarted() override { SoundSFX::CheckMissingAudioFile(); }
};

// Authoring aid that names a sound type and its file; it does nothing while the game runs.
class SoundSFXEnumberGenerator : public engine::Component {
public:
    std::string SoundType;
    std::string SoundFileName;
};

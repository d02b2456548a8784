#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Sound.h"
#include "ui/SFXIndex.h"

namespace engine {
class Component;
}

// The game's sound effects by SFXIndex. An index without a clip, a missing sound player or a clip the
// player does not know plays nothing; callers never need to check.
class SoundSFX {
public:
    using EndCallback = std::function<void()>;

    // Index -> clip name; filled on first use and never changed.
    static const std::map<std::int32_t, std::string>& DicString();
    // The clip of index, empty when it has none.
    static std::string ClipName(SFXIndex index);

    static engine::SoundHandle Play(SFXIndex index, bool loop = false, float delay = 0,
                                    EndCallback endCallBack = nullptr);
    // Plays a clip by its name, without the table.
    static engine::SoundHandle Play(const std::string& clipName, bool loop = false, float delay = 0,
                                    EndCallback endCallBack = nullptr);
    static engine::SoundHandle PlayPitch(SFXIndex index, bool loop, float delay, float pitch,
                                         EndCallback endCallBack = nullptr);
    // Counted against cappedId, or the clip's group when cappedId is empty; refused over the cap.
    static engine::SoundHandle PlayCap(SFXIndex index, const std::string& cappedId = {});
    // PlayCap after delay seconds of scaled time, as a routine of mono: nothing plays when mono is
    // destroyed or deactivated first, or is inactive now.
    static void PlayCapDelay(engine::Component& mono, float delay, SFXIndex index, std::string cappedId = {});

    static void CheckMissingAudioFile() {}

    // Gives the player the clip groups and caps of the capped plays. Done by the play helpers before
    // their first play on a player; calling it again changes nothing.
    static void Configure(engine::ISoundPlayer& player);
    // The groups and caps Configure sets, for tools and tests.
    struct CapGroup {
        std::string name;
        int maxPlaying;
        std::vector<SFXIndex> members;
    };
    static const std::vector<CapGroup>& CapGroups();
};

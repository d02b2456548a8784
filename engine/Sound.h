#pragma once

#include <string>
#include <vector>

namespace engine {

// The sound player: music and effects by clip name.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void StopAllEffects() = 0;
};

// Test double that records what was asked of it.
class RecordingSoundPlayer : public ISoundPlayer {
public:
    void StopAllEffects() override { calls.push_back("StopAllEffects"); }
    std::vector<std::string> calls;
};

}  // namespace engine

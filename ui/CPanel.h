#pragma once

#include <string>

#include "engine/Component.h"

// A panel of a UIServer page: shown and hidden by the page switcher, with an optional legacy clip on its
// object for each way (the hide clip deactivates the object at its end). The clips are sampled by hand
// on unscaled time, so they also play while the game is paused.
class CPanel : public engine::Component {
public:
    // Panel clips running now, across all panels; the switcher waits for them.
    inline static int uiAnimation = 0;
    std::string currentClip;
    std::string hide;
    std::string show;

    // The longest step a clip advances in one frame, in seconds.
    static constexpr float kMaxFrameSeconds = 0.3333f;

    void SetActive(bool active);

protected:
    void OnFrame() override;
    void OnDisposed() override;

private:
    void StartClip(const std::string& clip);
    // Advances the running clip; true while it still runs.
    bool Advance(float seconds);
    float clipTime_ = 0;
};

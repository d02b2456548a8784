#pragma once

#include "engine/Component.h"

namespace engine {

// A tweener of the UI tween package: a component that drives a factor from 0 to 1 over `duration`
// seconds (after `delay`) while it is enabled and active, handing each factor to OnUpdate, and switches
// itself off at the end. It plays from the start whenever it is (re)activated, so a template that
// carries one plays it when shown. Begin gets or adds the tweener on an object and starts it.
class UITweener : public Component {
public:
    float duration = 1;
    float delay = 0;
    // Runs on unscaled time, unaffected by the game's time scale.
    bool ignoreTimeScale = true;

    float tweenFactor() const { return factor_; }
    bool IsPlaying() const { return playing_; }
    // Starts again from factor 0.
    void ResetToBeginning();
    void PlayForward();
    // Applies the value at a factor; at 1 (or finished) the end value.
    void Sample(float factor, bool isFinished);

protected:
    virtual void OnUpdate(float factor, bool isFinished) = 0;
    void OnActivated() override;
    void OnFrame() override;
    // Starts the tweener; a duration of 0 or less applies the end at once and switches it off.
    void Start(float seconds);

private:
    float factor_ = 0;
    float waited_ = 0;
    bool playing_ = false;
};

}  // namespace engine

#include "ui/PlayScrollSound.h"

#include <cmath>

#include "ui/SoundSFX.h"

void PlayScrollSound::OnBeginDrag() {
    if (curCoroutine.IsRunning()) StopRoutine(curCoroutine);
    curCoroutine = StartRoutine(Ticking());
}

engine::Routine PlayScrollSound::Ticking() {
    // Runs until the component goes away; a standing view costs one check a frame.
    for (;;) {
        const float velocity = scrollVelocity ? scrollVelocity() : 0.0f;
        if (velocity == 0 || !std::isfinite(velocity)) {
            co_await engine::NextFrame{};
            continue;
        }
        SoundSFX::Play(SFXIndex::Scroll);
        co_await engine::WaitSeconds(static_cast<double>(speed) / std::abs(velocity));
    }
}

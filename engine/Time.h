#pragma once

#include <cstdint>

namespace engine {

// Frame timing, advanced by World::Step. Scaled time follows timeScale; unscaled time does not.
struct Time {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    std::int64_t frameCount = 0;
    int targetFrameRate = 50;
};

}  // namespace engine

#pragma once

#include <cstdint>

namespace engine {

// The one seedable random source that game code draws from, so a seeded run repeats exactly.
// xoshiro256** with splitmix64 seeding: small, fast and the same on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t Next();
    // Uniform in [0, 1).
    double Value01();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);

private:
    std::uint64_t s_[4]{};
};

}  // namespace engine

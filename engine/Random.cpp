/*
 * Expands one 64-bit seed into four state words and advances them one step per draw. Floats and
 * ranges are derived from that same stream, so adding or reordering draws changes every later
 * value.
 */
#include "engine/Random.h"

namespace engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    for (auto& s : s_) s = SplitMix(seed);
}

std::uint64_t Random::Next() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

double Random::Value01() {
    // Dropping 11 bits leaves 53, which a double holds exactly, and the factor is 2^-53, so the
    // result stays below 1.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // Returns before drawing, so an empty range does not advance the sequence.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because a span such as INT_MIN to INT_MAX overflows int.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift keeps the draw unbiased enough for game use and identical everywhere.
    unsigned __int128 m = static_cast<unsigned __int128>(Next()) * span;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(m >> 64));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + static_cast<float>(Value01()) * (maxInclusive - minInclusive);
}

}  // namespace engine

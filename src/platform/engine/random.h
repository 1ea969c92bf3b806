#pragma once
// Seedable uniform random sources. The engine source answers the game's Range calls; the shuffle
// source is the one generator every in-place shuffle shares. Both are replaced or reseeded by tests
// and by the script driver so a level plays the same frame for frame.

#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0) : generator(seed) {}

    void Seed(uint64_t seed) { generator.seed(seed); }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value();
    // Integer in [0, maxExclusive); 0 when maxExclusive <= 0.
    int Next(int maxExclusive);
    // Integer in [0, 2^31 - 1).
    int Next();

private:
    std::mt19937_64 generator;
};

class Random {
public:
    static RandomSource& Engine();
    static RandomSource& Shuffle();
    static int Range(int minInclusive, int maxExclusive) { return Engine().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return Engine().Range(minInclusive, maxInclusive); }
    static float Value() { return Engine().Value(); }
    // Seeds both sources from one number (tests, the script driver).
    static void SeedAll(uint64_t seed);
    // Seeds both sources from the clock (the game).
    static void SeedFromClock();
};

}  // namespace engine

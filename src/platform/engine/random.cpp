/*
 * Draws numbers from two separately seeded 64-bit Mersenne Twister generators, so draws from one
 * do not shift the other's sequence.
 */
#include "platform/engine/random.h"

#include <chrono>

namespace engine {

int RandomSource::Range(int minInclusive, int maxExclusive) {
    // An empty range consumes no draw, so the sequence stays where it was.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both bounds, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int64_t> d(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
    return static_cast<int>(d(generator));
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float RandomSource::Value() {
    // 24 bits give every float step of [0, 1] including 1 itself.
    constexpr uint64_t kSteps = 1u << 24;
    std::uniform_int_distribution<uint64_t> d(0, kSteps);
    // A draw of 8388608 gives 0.5.
    return static_cast<float>(d(generator)) / static_cast<float>(kSteps);
}

int RandomSource::Next(int maxExclusive) {
    if (maxExclusive <= 0) return 0;
    return Range(0, maxExclusive);
}

int RandomSource::Next() { return Range(0, 2147483647); }

RandomSource& Random::Engine() {
    // Built on first use with a fixed seed, so runs repeat until reseeded.
    static RandomSource source(1);
    return source;
}

RandomSource& Random::Shuffle() {
    static RandomSource source(2);
    return source;
}

void Random::SeedAll(uint64_t seed) {
    Engine().Seed(seed);
    // Derives a different seed for shuffling: 1 gives 7936.
    Shuffle().Seed(seed * 7919 + 17);
}

void Random::SeedFromClock() {
    auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Engine().Seed(now);
    Shuffle().Seed(now ^ 0x9E3779B97F4A7C15ull);
}

}  // namespace engine

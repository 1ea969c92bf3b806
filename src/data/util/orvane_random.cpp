// The mask source: a generator seeded once from the file time of the device clock and a time-seeded draw.
#include "data/util/orvane_random.h"

#include <chrono>
#include <memory>

#include "platform/device/date_time.h"
#include "platform/engine/random.h"

namespace OrvaneTools {

namespace {

struct RandomState {
    int64_t t1 = DateTime::UtcNow().ToFileTimeUtc();  // taken on first use of the class
    std::unique_ptr<engine::RandomSource> rand;       // made by the first Next
};

RandomState& State() {
    static RandomState state;
    return state;
}

}  // namespace

int Random::Next() {
    RandomState& state = State();
    if (!state.rand) {
        auto now = static_cast<uint32_t>(DateTime::UtcNow().ToFileTimeUtc());
        auto clockSeed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        auto fresh = static_cast<uint32_t>(engine::RandomSource(clockSeed).Next());
        uint32_t seed = now + fresh + static_cast<uint32_t>(state.t1);  // wraps around
        state.rand = std::make_unique<engine::RandomSource>(seed);
    }
    return state.rand->Next();
}

}  // namespace OrvaneTools

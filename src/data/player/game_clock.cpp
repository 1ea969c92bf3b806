// The game clock's source.
#include "data/player/game_clock.h"

#include <utility>

#include "platform/device/device_clock.h"
#include "platform/engine/reset_registry.h"

namespace {

// Supplies the current time from one of two replaceable sources, or from the device clock when
// neither is set. Now picks the source on each call; NowLocal converts its result and TodayLocal
// cuts that to midnight, so a change of source reaches all three at once.
struct ClockSource {
    GameClock::NowSource now;
    GameClock::FromInternetSource fromInternet;
};

// The installed source, and a held clock above it: a test's held clock wins whenever the root controller
// (which installs its network clock on creation) is made.
struct ClockSources {
    ClockSource installed;
    ClockSource held;
};

ClockSources& Sources() {
    static ClockSources sources;
    static const int registered = engine::ResetRegistry::Register([] { Sources() = ClockSources{}; });
    (void)registered;
    return sources;
}

const ClockSource& Source() {
    const ClockSources& sources = Sources();
    return sources.held.now ? sources.held : sources.installed;
}

}  // namespace

DateTime GameClock::Now() {
    const ClockSource& source = Source();
    if (!source.now) return DeviceClock::UtcNow();
    // Only marks the value as Utc and converts nothing, so a source has to return UTC time.
    return DateTime::SpecifyKind(source.now(), DateTimeKind::Utc);
}

bool GameClock::IsTimeFromInternet() {
    const ClockSource& source = Source();
    return source.now && source.fromInternet && source.fromInternet();
}

DateTime GameClock::NowLocal() {
    return Now().ToLocalTime();
}

DateTime GameClock::TodayLocal() {
    return NowLocal().Date();
}

void GameClock::Set(NowSource now, FromInternetSource fromInternet) {
    ClockSource& source = Sources().installed;
    source.now = std::move(now);
    source.fromInternet = source.now ? std::move(fromInternet) : nullptr;
}

void GameClock::UseDeviceClock() {
    Set(nullptr);
}

ScopedGameClock::ScopedGameClock(DateTime start, bool fromInternet) : current(start) {
    // Reads the member through this on each call, so SetNow and Advance act at once.
    Sources().held = {[this] { return current; }, [fromInternet] { return fromInternet; }};
}

ScopedGameClock::~ScopedGameClock() {
    // Clears the slot rather than restoring an earlier held clock, so scopes do not nest.
    Sources().held = {};
}

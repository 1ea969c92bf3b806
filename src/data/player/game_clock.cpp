// The game clock's source.
#include "data/player/game_clock.h"

#include <utility>

#include "platform/device/device_clock.h"
#include "platform/engine/reset_registry.h"

namespace {

struct ClockSource {
    GameClock::NowSource now;
    GameClock::FromInternetSource fromInternet;
};

ClockSource& Source() {
    static ClockSource source;
    static const int registered = engine::ResetRegistry::Register([] { GameClock::UseDeviceClock(); });
    (void)registered;
    return source;
}

}  // namespace

DateTime GameClock::Now() {
    const ClockSource& source = Source();
    if (!source.now) return DeviceClock::UtcNow();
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
    ClockSource& source = Source();
    source.now = std::move(now);
    source.fromInternet = source.now ? std::move(fromInternet) : nullptr;
}

void GameClock::UseDeviceClock() {
    Set(nullptr);
}

ScopedGameClock::ScopedGameClock(DateTime start, bool fromInternet) : current(start) {
    GameClock::Set([this] { return current; }, [fromInternet] { return fromInternet; });
}

ScopedGameClock::~ScopedGameClock() {
    GameClock::UseDeviceClock();
}

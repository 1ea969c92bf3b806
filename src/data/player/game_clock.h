#pragma once
// The game clock every stored end time is compared with: network time once the root controller has it, else
// the device clock. The root controller installs its source; tests install a controlled one.

#include <functional>

#include "platform/device/date_time.h"

class GameClock {
public:
    using NowSource = std::function<DateTime()>;
    using FromInternetSource = std::function<bool()>;

    // The current instant, kind Utc.
    static DateTime Now();
    // Whether Now comes from network time.
    static bool IsTimeFromInternet();
    // Now in the device's zone (kind Local): what the day-based features compare.
    static DateTime NowLocal();
    // Midnight of today in the device's zone.
    static DateTime TodayLocal();

    // Replaces the source; an empty `now` goes back to the device clock. Cleared by the reset registry.
    static void Set(NowSource now, FromInternetSource fromInternet = nullptr);
    static void UseDeviceClock();
};

// A controlled game clock for its lifetime, moved by hand (tests). It stands above the installed source, so a
// root controller made while it lives does not replace it.
class ScopedGameClock {
public:
    explicit ScopedGameClock(DateTime start, bool fromInternet = true);
    ~ScopedGameClock();
    ScopedGameClock(const ScopedGameClock&) = delete;
    ScopedGameClock& operator=(const ScopedGameClock&) = delete;

    void SetNow(DateTime now) { current = now; }
    void Advance(TimeSpan span) { current = current + span; }
    DateTime Now() const { return current; }

private:
    DateTime current;
};

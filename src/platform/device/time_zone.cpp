// Local time zones: the device's own through the C library, fixed offsets for tests, and the current choice.
#include "platform/device/time_zone.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/device/date_time.h"

namespace {

// Answers how far local time is from universal time, and holds the zone the whole process uses as
// local. A zone only has to give its offset at a universal instant; OffsetAtLocal derives the
// reverse lookup from that. The current zone sits behind a mutex, is filled with the system zone
// on first use and is handed out as a shared pointer, so a caller's zone outlives a later change.
// ScopedTimeZone swaps it for a while and puts the earlier one back.
constexpr int64_t kUnixEpochTicks = 621355968000000000ll;  // 1970-01-01

class FixedTimeZone : public TimeZone {
public:
    explicit FixedTimeZone(TimeSpan offset) : offset(offset) {}
    TimeSpan OffsetAtUtc(int64_t) const override { return offset; }
    std::string Name() const override {
        // Seconds are cut off, and the digits come from the magnitude so that the sign appears
        // once: -330 minutes gives "UTC-05:30".
        int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
        int64_t magnitude = minutes < 0 ? -minutes : minutes;
        char text[32];
        std::snprintf(text, sizeof(text), "UTC%c%02lld:%02lld", minutes < 0 ? '-' : '+',
                      static_cast<long long>(magnitude / 60), static_cast<long long>(magnitude % 60));
        return text;
    }

private:
    TimeSpan offset;
};

class SystemTimeZone : public TimeZone {
public:
    // POSIX does not require localtime_r to read the TZ setting itself, as localtime does.
    SystemTimeZone() { tzset(); }
    TimeSpan OffsetAtUtc(int64_t utcTicks) const override {
        utcTicks = std::clamp(utcTicks, DateTime::MinTicks, DateTime::MaxTicks);
        int64_t sinceEpoch = utcTicks - kUnixEpochTicks;
        // Floor division, so that instants before 1970 land in the right second.
        int64_t seconds = sinceEpoch / TimeSpan::TicksPerSecond;
        // One tick before 1970 divides to 0 with remainder -1, and so becomes second -1.
        if (sinceEpoch % TimeSpan::TicksPerSecond < 0) --seconds;
        std::time_t time = static_cast<std::time_t>(seconds);
        std::tm parts{};
        // When the C library cannot convert the time, it is treated as universal time.
        if (localtime_r(&time, &parts) == nullptr) return TimeSpan::Zero;
        return TimeSpan(static_cast<int64_t>(parts.tm_gmtoff) * TimeSpan::TicksPerSecond);
    }
    std::string Name() const override { return "system"; }
};

struct ZoneState {
    std::mutex mutex;
    std::shared_ptr<const TimeZone> local;
};

ZoneState& State() {
    static ZoneState state;
    return state;
}

}  // namespace

TimeSpan TimeZone::OffsetAtLocal(int64_t localTicks) const {
    // A local time is universal time plus the offset in force then: look the offset up at the guess and
    // once more at the corrected guess, which settles everywhere except inside a clock change.
    TimeSpan first = OffsetAtUtc(localTicks);
    TimeSpan second = OffsetAtUtc(localTicks - first.Ticks());
    if (first == second) return first;
    TimeSpan third = OffsetAtUtc(localTicks - second.Ticks());
    // With a change from +1 to +2 at 01:00 universal time, local 01:30 first finds +2, then +1 at
    // 23:30 the day before, and +1 again at 00:30, so +1 holds.
    if (third == second) return second;
    // Reached when the lookups keep disagreeing, as for a local time the clocks skip. In the same
    // zone 02:30 finds +2, +1 and +2, and the smaller offset, +1, is used.
    return std::min(first, second);
}

std::shared_ptr<const TimeZone> TimeZone::Local() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.local) state.local = System();
    return state.local;
}

void TimeZone::SetLocal(std::shared_ptr<const TimeZone> zone) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    // Null selects the system zone, so Local never returns null once this has run. System does not
    // take this mutex, so calling it here cannot deadlock.
    state.local = zone ? std::move(zone) : System();
}

void TimeZone::SetFixedOffset(TimeSpan offset) {
    SetLocal(Fixed(offset));
}

void TimeZone::UseSystemZone() {
    SetLocal(nullptr);
}

std::shared_ptr<const TimeZone> TimeZone::System() {
    static const std::shared_ptr<const TimeZone> system = std::make_shared<SystemTimeZone>();
    return system;
}

std::shared_ptr<const TimeZone> TimeZone::Fixed(TimeSpan offset) {
    return std::make_shared<FixedTimeZone>(offset);
}

ScopedTimeZone::ScopedTimeZone(TimeSpan offset) : ScopedTimeZone(TimeZone::Fixed(offset)) {}

// The earlier zone is saved in the initialiser, before the body replaces it. The change is seen by
// all threads, and nested scopes must end in reverse order to restore the right zone.
ScopedTimeZone::ScopedTimeZone(std::shared_ptr<const TimeZone> zone) : previous(TimeZone::Local()) {
    TimeZone::SetLocal(std::move(zone));
}

ScopedTimeZone::~ScopedTimeZone() {
    TimeZone::SetLocal(std::move(previous));
}

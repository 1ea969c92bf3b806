// The network clock: one server answer, then the real time since.
#include "core/global_date_time.h"

#include <cmath>

#include "core/localization.h"
#include "data/util/real_clock.h"
#include "platform/device/log.h"
#include "platform/services/sntp_client.h"

namespace {

// Keeps a clock as two numbers: the seconds since 1900 at the last synchronisation, and the real
// clock's reading at that moment. A synchronisation tries IPv4, then IPv6, then the device clock,
// and normally runs from a routine one frame after it was requested. Counting from 1900 matches
// the network time protocol's era, so a server's answer is stored without conversion.
const DateTime kEpoch(1900, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);

}  // namespace

GlobalDateTime::GlobalDateTime(engine::Component* routineHost)
    : ntpTimeOnStartup(LocalTimeUtc()),
      doubleStartup(RealClock::Now()),
      routineHost(routineHost),
      self(std::make_shared<GlobalDateTime*>(this)) {}

GlobalDateTime::~GlobalDateTime() = default;

double GlobalDateTime::LocalTimeUtc() {
    return static_cast<double>((DateTime::UtcNow() - kEpoch).Ticks()) / TimeSpan::TicksPerSecond;
}

DateTime GlobalDateTime::SecondsToDateTime(double seconds) {
    // Near four billion seconds a double moves in steps of about half a microsecond, so converting
    // to seconds and back is not exact to the tick.
    return DateTime::SpecifyKind(kEpoch.AddTicks(std::llround(seconds * TimeSpan::TicksPerSecond)), DateTimeKind::Utc);
}

DateTime GlobalDateTime::GetGlobalDateTime() const {
    // If the stored time is 1000 and the real clock read 50 then, a reading of 80 now gives 1030.
    return SecondsToDateTime(ntpTimeOnStartup + (RealClock::Now() - doubleStartup));
}

std::string GlobalDateTime::GetStateString() const {
    return Localization::GetString(IsTimeFromInternet() ? "GlobalDateTimeReset.Connected"
                                                        : "GlobalDateTimeReset.NotConnected");
}

std::string GlobalDateTime::GetVersion() {
    if (!timeFromNet) return "Buscando";
    return *timeFromNet ? "De internet" : "No Internet";
}

void GlobalDateTime::InitializePlugin() {
    engine::Component* host = routineHost.Get();
    // The start itself is tested too: a host can exist and still not take the routine.
    if (host && host->StartRoutine(SetTime(self))) return;
    Log::Warning("GlobalDateTime: no active routine host; synchronising at once.");
    Synchronise();
}

engine::Routine GlobalDateTime::SetTime(std::weak_ptr<GlobalDateTime*> self) {
    // One frame first, so the frame that asked is drawn before the query blocks.
    co_await engine::Wait::NextFrame();
    // The clock owns the shared block, so if it was destroyed during the wait the lock fails and
    // nothing is touched.
    if (auto alive = self.lock()) (*alive)->Synchronise();
    co_await engine::Wait::NextFrame();
}

void GlobalDateTime::Synchronise() {
    NtpTime();
    // Read after the query, which blocks: an earlier reading would count a two-second wait as
    // elapsed time and put the clock two seconds ahead.
    doubleStartup = RealClock::Now();
}

void GlobalDateTime::NtpTime() {
    // Empty means undecided, so IsInitialized stays false until one of the three endings below
    // sets a value.
    timeFromNet.reset();
    SntpSettings settings = SntpSettings::FromConfig();
    SntpResult v4 = SntpClient::Query(settings, SntpFamily::IPv4);
    if (v4.ok) {
        ntpTimeOnStartup = v4.secondsSince1900;
        Log::Info("GETTIME Conseguido con ipv4");
        timeFromNet = true;
        return;
    }
    Log::Warning("GETTIME ipv4: " + v4.error);
    SntpResult v6 = SntpClient::Query(settings, SntpFamily::IPv6);
    if (v6.ok) {
        ntpTimeOnStartup = v6.secondsSince1900;
        Log::Info("GETTIME Conseguido con ipv6");
        timeFromNet = true;
        return;
    }
    Log::Warning("GETTIME ipv6: " + v6.error);
    Log::Info("GETTIME Conseguido por movil");
    ntpTimeOnStartup = LocalTimeUtc();
    timeFromNet = false;
}

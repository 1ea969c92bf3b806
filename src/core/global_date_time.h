#pragma once
// The game clock that moving the device's date cannot move: once per start (and on request) it asks a network
// time server for the current time and from then on adds the real time elapsed since that answer. Without an
// answer it runs on the device's universal clock. A core start-up service ("Time").

#include <memory>
#include <optional>
#include <string>

#include "data/util/i_plugin.h"
#include "platform/device/date_time.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

class GlobalDateTime : public IPlugin {
public:
    static constexpr int milisecondInASecond = 1000;

    // Usable at once, on the device clock. The synchronisation routines run on `routineHost` (the root
    // controller); without a live host a synchronisation runs at once, blocking the caller.
    explicit GlobalDateTime(engine::Component* routineHost = nullptr);
    ~GlobalDateTime() override;
    GlobalDateTime(const GlobalDateTime&) = delete;
    GlobalDateTime& operator=(const GlobalDateTime&) = delete;

    void SetRoutineHost(engine::Component* host) { routineHost = host; }

    // The game clock in universal time: the time of the last synchronisation plus the real time since.
    DateTime GetGlobalDateTime() const;
    bool IsTimeFromInternet() const { return timeFromNet == true; }
    // Moves the game clock on (back, for negative seconds) until the next synchronisation; scripts use it to
    // let timers run out without waiting.
    void Advance(double seconds) { ntpTimeOnStartup += seconds; }
    bool TimeFromNetIsNull() const { return !timeFromNet.has_value(); }
    // The localized connected or not-connected text.
    std::string GetStateString() const;

    // IPlugin: synchronises again one frame later; ready once a synchronisation has ended either way.
    void InitializePlugin() override;
    bool IsInitialized() override { return timeFromNet.has_value(); }
    std::string GetVersion() override;
    std::string GetAnalyticString() override { return "Time"; }

    // Asks the time server (IPv4, then IPv6), else takes the device clock; blocks the calling frame.
    void NtpTime();

    double NtpTimeOnStartup() const { return ntpTimeOnStartup; }
    double DoubleStartup() const { return doubleStartup; }

    // Seconds from 1900-01-01 00:00 UTC to the device's universal time now.
    static double LocalTimeUtc();
    // 1900-01-01 00:00 UTC plus that many seconds.
    static DateTime SecondsToDateTime(double seconds);

private:
    static engine::Routine SetTime(std::weak_ptr<GlobalDateTime*> self);
    void Synchronise();

    double ntpTimeOnStartup = 0;
    double doubleStartup = 0;
    std::optional<bool> timeFromNet;
    engine::Ref<engine::Component> routineHost;
    std::shared_ptr<GlobalDateTime*> self;
};

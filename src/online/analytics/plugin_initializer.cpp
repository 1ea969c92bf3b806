// The start-up wave: one service per frame, then a bounded wait on game time.
#include "online/analytics/plugin_initializer.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "data/util/real_clock.h"
#include "online/analytics/init_diagnostics.h"
#include "platform/engine/time.h"

namespace {

// Starts a list of services in order and records what became of them. InitializePlugins clears the
// previous state, then either starts everything within the call, when there is no controller
// component, or hands it StartAndWait, which starts one service per frame and then polls AllReady.
// StartOne appends the report for its index, so reports and plugins share one indexing. Exceptions
// from a service become failed reports and do not stop the rest. Finalize closes the reports and
// has to run before OnPluginsInitialized is raised, so that listeners see the closed state.
constexpr const char* kStage = "plugins_init";
constexpr const char* kPluginStage = "plugins_init_plugin";

// The text of whatever a service threw.
std::string ErrorText(std::exception_ptr error) {
    // Rethrowing is the way from an exception_ptr to the typed catch blocks. The pointer must not
    // be null, so callers pass std::current_exception() from inside a catch block.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

}  // namespace

PluginInitializer::PluginInitReport::PluginInitReport(IPlugin* plugin, int index)
    : plugin(plugin), index(index), resolvedName(ResolveName(plugin, index)) {}

void PluginInitializer::PluginInitReport::MarkStarted(float now) {
    startedAt = now;
    hasResult = false;
    duration = 0;
    errorMessage.reset();
    success = false;
}

void PluginInitializer::PluginInitReport::MarkSucceeded(float now) {
    if (!hasResult) duration = now - startedAt;
    errorMessage.reset();
    success = true;
    hasResult = true;
    if (duration < 0) duration = 0;
}

// A failure also overrides an earlier success: AllReady keeps asking services that are already
// ready, and a throw from IsInitialized then lands here. The duration measured at the first result
// stays, while the message is replaced.
void PluginInitializer::PluginInitReport::MarkFailed(float now, const std::optional<std::string>& message) {
    if (!hasResult) {
        // A missing service is failed without MarkStarted, so its start is set to now and its
        // duration comes out as 0 instead of the whole time since the application started.
        if (startedAt <= 0) startedAt = now;
        duration = now - startedAt;
    }
    success = false;
    hasResult = true;
    errorMessage = message && !message->empty() ? *message : "Unknown error";
    if (duration < 0) duration = 0;
}

PluginInitializer::PluginInitializer(engine::Component* initController, std::vector<IPlugin*> plugins)
    : initController(initController), plugins(std::move(plugins)) {}

PluginInitializer::~PluginInitializer() {
    // The routine reads this object: it must not outlive it.
    if (engine::Component* owner = initController.Get(); owner && routine.IsRunning()) owner->StopRoutine(routine);
}

bool PluginInitializer::HasFailures() const {
    for (const PluginInitReport& r : reports) {
        if (r.HasError()) return true;
    }
    return false;
}

float PluginInitializer::Now() const {
    return static_cast<float>(RealClock::Now());
}

std::string PluginInitializer::TypeNameOf(const IPlugin& plugin) {
    const char* mangled = typeid(plugin).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If demangling
    // fails the raw name is used; a name such as "game::ads::Loader" is then cut after the last
    // "::" to "Loader".
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    size_t cut = name.rfind("::");
    if (cut != std::string::npos) name = name.substr(cut + 2);
    return name;
}

// Runs while the report is being constructed, so GetAnalyticString is called before
// InitializePlugin and must work on a service not yet started. An exception there counts as an
// empty name; a null entry at index 3 becomes "Plugin_3".
std::string PluginInitializer::ResolveName(IPlugin* plugin, int index) {
    std::string name;
    if (plugin) {
        try {
            name = plugin->GetAnalyticString();
        } catch (...) {
            name.clear();
        }
        if (name.empty()) name = TypeNameOf(*plugin);
    }
    if (name.empty()) name = "Plugin_" + std::to_string(index);
    return name;
}

void PluginInitializer::InitializePlugins() {
    // An unfinished wave is stopped before its reports are cleared, because its routine would go
    // on indexing them and could end the new wave early.
    if (engine::Component* owner = initController.Get(); owner && routine.IsRunning()) owner->StopRoutine(routine);
    reports.clear();
    timedOut = false;
    reportsFinalized = false;
    startedAt = Now();
    completedAt.reset();
    InitDiagnostics::LogStage(kStage, "started", "count=" + std::to_string(plugins.size()));

    engine::Component* owner = initController.Get();
    if (!owner) {
        // With nothing to run a routine on, the services start within this call and there is no
        // waiting. Finalize(false) leaves those not yet ready as pending rather than failing them
        // for a timeout that never ran.
        for (size_t i = 0; i < plugins.size(); ++i) StartOne(i, false);
        AllReady();
        InitDiagnostics::LogStage(kStage, "no_init_controller");
        Finalize(false);
        OnPluginsInitialized.Raise();
        return;
    }

    std::string failure;
    try {
        routine = owner->StartRoutine(StartAndWait());
        if (!routine) failure = "the start screen is not active";
    } catch (...) {
        failure = ErrorText(std::current_exception());
    }
    // A routine that already ran to its end (an empty list is not: it waits one check) also leaves no handle.
    if (!failure.empty() && !reportsFinalized) {
        InitDiagnostics::LogStage(kStage, "coroutine_start_failed", failure);
        Finalize(true);
        // Raised although no routine will run, since listeners would otherwise wait for the end of
        // the wave for ever.
        OnPluginsInitialized.Raise();
    }
}

void PluginInitializer::StartOne(size_t index, bool checkSlowStart) {
    IPlugin* plugin = plugins[index];
    reports.emplace_back(plugin, static_cast<int>(index));
    PluginInitReport& report = reports.back();
    if (!plugin) {
        report.MarkFailed(Now(), "Plugin reference is null");
        InitDiagnostics::LogStage(kPluginStage, "missing_reference", std::nullopt, report.Name(),
                                  report.DurationSeconds());
        return;
    }
    report.MarkStarted(Now());
    InitDiagnostics::LogStage(kPluginStage, "start", std::nullopt, report.Name(), -1);
    // Kept in double: Now() narrows to float, whose steps grow with the running time and would
    // blur a short call.
    double callStart = RealClock::Now();
    try {
        plugin->InitializePlugin();
    } catch (...) {
        PluginInitReport& r = reports[index];
        r.MarkFailed(Now(), ErrorText(std::current_exception()));
        InitDiagnostics::LogStage(kPluginStage, "initialize_exception", r.ErrorMessage(), r.Name(),
                                  r.DurationSeconds());
    }
    double callSeconds = RealClock::Now() - callStart;
    // Recorded only; a slow call is no failure. A call of 0.3 s is logged, one of exactly 0.25 s
    // is not.
    if (checkSlowStart && callSeconds > kSlowStartSeconds) {
        InitDiagnostics::LogStage(kPluginStage, "initialize_slow_frame", std::nullopt, reports[index].Name(),
                                  static_cast<float>(callSeconds));
    }
}

engine::Routine PluginInitializer::StartAndWait() {
    for (size_t i = 0; i < plugins.size(); ++i) {
        StartOne(i, true);
        co_await engine::Wait::NextFrame();
    }
    bool ready = AllReady();
    // The limit counts from here, after the starting frames: with 20 services, the 12 s begin once
    // all 20 have had their frame.
    double t0 = engine::Time::NowDouble();
    for (bool first = true;; first = false) {
        // A micro-second of slack keeps the 12 s on the frame where they are due despite rounding.
        if (engine::Time::NowDouble() - t0 + 1e-6 >= kWaitSeconds) {
            timedOut = true;
            Finalize(true);
            OnPluginsInitialized.Raise();
            co_return;
        }
        // The first pass uses the answer obtained just before the loop, so services are not asked
        // twice in the same frame.
        if (!first) ready = AllReady();
        if (ready) {
            Complete();
            co_return;
        }
        co_await engine::Wait::NextFrame();
    }
}

void PluginInitializer::Complete() {
    completedAt = Now();
    Finalize(false);
    OnPluginsInitialized.Raise();
}

bool PluginInitializer::SafeIsInitialized(IPlugin* plugin, PluginInitReport* report) {
    try {
        return plugin->IsInitialized();
    } catch (...) {
        std::string error = ErrorText(std::current_exception());
        if (report) report->MarkFailed(Now(), error);
        std::optional<std::string> name;
        if (report) name = report->Name();
        InitDiagnostics::LogStage(kPluginStage, "is_initialized_exception", error, name, -1);
        return false;
    }
}

void PluginInitializer::MarkReady(PluginInitReport& report) {
    report.MarkSucceeded(Now());
    InitDiagnostics::LogStage(kPluginStage, "ready", std::nullopt, report.Name(), report.DurationSeconds());
}

bool PluginInitializer::AllReady() {
    bool result = true;
    // No early exit: a pass visits the whole list, so a ready service gets its own time even while
    // another is still pending. A null entry keeps the result false, so a routine wave holding one
    // runs to the time limit.
    for (size_t i = 0; i < plugins.size(); ++i) {
        PluginInitReport* report = i < reports.size() ? &reports[i] : nullptr;
        if (!plugins[i] || !SafeIsInitialized(plugins[i], report)) {
            result = false;
            continue;
        }
        if (report && !report->HasResult()) MarkReady(*report);
    }
    return result;
}

void PluginInitializer::Finalize(bool forceFailures) {
    if (reportsFinalized) return;
    reportsFinalized = true;
    if (!completedAt) completedAt = Now();

    for (size_t i = 0; i < reports.size(); ++i) {
        if (!reports[i].HasResult()) {
            size_t index = static_cast<size_t>(reports[i].Index());
            IPlugin* plugin = index < plugins.size() ? plugins[index] : nullptr;
            // One last question when the wave was not cut short. It may itself settle the report
            // as failed by throwing, which is why HasResult is tested again below.
            if (plugin && !forceFailures && SafeIsInitialized(plugin, &reports[i])) {
                MarkReady(reports[i]);
            } else if (forceFailures) {
                reports[i].MarkFailed(Now(), "Timeout");
                InitDiagnostics::LogStage(kPluginStage, "timeout", std::nullopt, reports[i].Name(),
                                          reports[i].DurationSeconds());
            } else if (!reports[i].HasResult()) {
                InitDiagnostics::LogStage(kPluginStage, "pending", std::nullopt, reports[i].Name(),
                                          reports[i].DurationSeconds());
            }
        }
        const PluginInitReport& r = reports[i];
        if (!r.HasResult()) {
            InitDiagnostics::LogStage(kPluginStage, "pending", std::nullopt, r.Name(), r.DurationSeconds());
        } else if (r.Success()) {
            InitDiagnostics::LogStage(kPluginStage, "ready", std::nullopt, r.Name(), r.DurationSeconds());
        } else {
            InitDiagnostics::LogStage(kPluginStage, "failed", r.ErrorMessage(), r.Name(), r.DurationSeconds());
        }
    }

    int succeeded = 0;
    int failed = 0;
    int pending = 0;
    for (const PluginInitReport& r : reports) {
        if (!r.HasResult()) {
            ++pending;
        } else if (r.Success()) {
            ++succeeded;
        } else {
            ++failed;
        }
    }
    // The first matching case wins: a timeout hides failures, and failures hide pending services.
    // One success, one failure and one pending without a timeout give "completed_with_issues" and
    // "total=3;success=1;fail=1;pending=1".
    std::string overall = timedOut        ? "timeout"
                          : HasFailures() ? "completed_with_issues"
                          : pending > 0   ? "completed_with_pending"
                                          : "completed_ok";
    std::string summary = "total=" + std::to_string(reports.size()) + ";success=" + std::to_string(succeeded) +
                          ";fail=" + std::to_string(failed) + ";pending=" + std::to_string(pending);
    float waveSeconds = (completedAt ? *completedAt : Now()) - startedAt;
    if (waveSeconds < 0) waveSeconds = 0;
    InitDiagnostics::LogStage(kStage, overall, summary, std::nullopt, waveSeconds);
}

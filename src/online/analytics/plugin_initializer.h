#pragma once
// One wave of service start-up: starts the services of a list one per frame, then waits until every one
// reports itself ready or 12 s of game time pass, keeps a report per service and records each step in the
// launch log. OnPluginsInitialized is raised exactly once per wave, whatever happens.

#include <optional>
#include <string>
#include <vector>

#include "data/util/i_plugin.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

class PluginInitializer {
public:
    static constexpr double kWaitSeconds = 12.0;
    static constexpr double kSlowStartSeconds = 0.25;

    // What became of one service of the wave; entry i of Reports belongs to entry i of Plugins.
    class PluginInitReport {
    public:
        PluginInitReport(IPlugin* plugin, int index);

        IPlugin* Plugin() const { return plugin; }
        int Index() const { return index; }
        const std::string& Name() const { return resolvedName; }
        // Real seconds since the application started; 0 while not started.
        float StartedAt() const { return startedAt; }
        float DurationSeconds() const { return duration; }
        bool Success() const { return success; }
        const std::optional<std::string>& ErrorMessage() const { return errorMessage; }
        // Success or failure has been decided.
        bool HasResult() const { return hasResult; }
        bool HasError() const { return hasResult && !success; }

    private:
        friend class PluginInitializer;
        void MarkStarted(float now);
        void MarkSucceeded(float now);
        void MarkFailed(float now, const std::optional<std::string>& message);

        IPlugin* plugin = nullptr;
        int index = 0;
        std::string resolvedName;
        float startedAt = 0;
        float duration = 0;
        bool success = false;
        std::optional<std::string> errorMessage;
        bool hasResult = false;
    };

    // The routines run on `initController` (the start screen); without one the wave runs at once. Missing
    // services (null entries) stay in the list and are reported failed.
    PluginInitializer(engine::Component* initController, std::vector<IPlugin*> plugins);
    ~PluginInitializer();
    PluginInitializer(const PluginInitializer&) = delete;
    PluginInitializer& operator=(const PluginInitializer&) = delete;

    const std::vector<IPlugin*>& Plugins() const { return plugins; }
    const std::vector<PluginInitReport>& Reports() const { return reports; }
    bool TimedOut() const { return timedOut; }
    bool HasFailures() const;
    bool ReportsFinalized() const { return reportsFinalized; }
    float StartedAt() const { return startedAt; }
    std::optional<float> CompletedAt() const { return completedAt; }

    // Raised once when the wave has ended (all ready, timed out, or failed to start).
    engine::Event<> OnPluginsInitialized;

    // Runs a wave; a second call clears the reports and runs a new one.
    void InitializePlugins();

    // The service's analytics name, else its class name, else "Plugin_" + index.
    static std::string ResolveName(IPlugin* plugin, int index);
    // The class name of the service, without namespaces.
    static std::string TypeNameOf(const IPlugin& plugin);

private:
    engine::Routine StartAndWait();
    void StartOne(size_t index, bool checkSlowStart);
    bool AllReady();
    bool SafeIsInitialized(IPlugin* plugin, PluginInitReport* report);
    void MarkReady(PluginInitReport& report);
    void Complete();
    void Finalize(bool forceFailures);
    float Now() const;

    engine::Ref<engine::Component> initController;
    std::vector<IPlugin*> plugins;
    std::vector<PluginInitReport> reports;
    bool timedOut = false;
    bool reportsFinalized = false;
    float startedAt = 0;
    std::optional<float> completedAt;
    engine::RoutineHandle routine;
};

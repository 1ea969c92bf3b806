// Analytics start-up, the hand-over of the dependency answer to the main thread, and the start-up reports.
#include "online/analytics/firebase_manager.h"

#include "data/util/session_query.h"
#include "online/analytics/init_diagnostics.h"
#include "online/analytics/plugin_initializer.h"
#include "platform/device/device_info.h"
#include "platform/device/log.h"
#include "platform/device/preferences.h"
#include "platform/engine/engine.h"
#include "platform/engine/event.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/single_instance.h"

namespace {
// Holds analytics events and remote values back behind a single dependency check. Initialize
// starts the check, its answer is posted to the main engine, and OnDependencies moves the status
// from UNCHECKED to INITIALIZED or ERROR. SendEvent and the remote reads look at that status on
// every call. The content defaults and the storage starter are used only while the answer is
// handled, so both must be installed before then.
engine::InstanceSlot<FirebaseManager> instance;
}  // namespace

FirebaseManager::FirebaseManager()
    : FirebaseManager(std::make_unique<LocalAnalyticsService>(), std::make_unique<LocalRemoteConfigService>()) {}

FirebaseManager::FirebaseManager(std::unique_ptr<AnalyticsService> analytics,
                                 std::unique_ptr<RemoteConfigService> remoteConfig)
    : analytics(std::move(analytics)), remoteConfigService(std::move(remoteConfig)) {}

// Repeats the clearing done in OnDestroy, so that neither registration still points here once the
// object is gone. ClearIf takes this object as its condition, so destroying a duplicate does not
// unregister the live manager.
FirebaseManager::~FirebaseManager() {
    instance.ClearIf(this);
    ShopAnalytics::ClearIf(this);
}

FirebaseManager* FirebaseManager::Instance() {
    return instance.Get();
}

// Stricter than IsInitialized, which is also true after a failed check.
bool FirebaseManager::IsReady() {
    FirebaseManager* m = Instance();
    return m && m->status == STATUS::INITIALIZED;
}

void FirebaseManager::Awake() {
    // A duplicate must return before the two registrations below, or it would replace the live
    // manager in them.
    if (engine::DestroyIfDuplicate(instance, this)) return;
    instance.Set(this);
    ShopAnalytics::Set(this);
    status = STATUS::UNCHECKED;
    // Only a manager on a root node is kept across scenes here; one with a parent shares the fate
    // of that parent.
    if (!GetNode()->Parent()) engine::SceneManager::DontDestroyOnLoad(GetNode());
}

void FirebaseManager::OnDestroy() {
    instance.ClearIf(this);
    ShopAnalytics::ClearIf(this);
}

void FirebaseManager::InitializePlugin() {
    Initialize();
}

void FirebaseManager::Initialize() {
    // The status stays UNCHECKED while the answer is pending, so checkStarted is what stops a
    // second call in that time. It is not reset, so a failed check is not repeated by this
    // instance.
    if (status != STATUS::UNCHECKED || checkStarted) return;
    checkStarted = true;
    InitDiagnostics::LogStage("firebase_init", "dependencies_check_start");
    // The callback holds a Ref instead of the bare pointer because the manager may be destroyed
    // before the answer comes; Get then gives null and the answer is dropped. The engine is looked
    // up here, on the calling thread, and not inside the callback. Without an engine the answer is
    // ignored and the status stays UNCHECKED.
    engine::Ref<FirebaseManager> self(this);
    engine::Engine* mainEngine = engine::Engine::Exists() ? &engine::Engine::Current() : nullptr;
    // The answer may come from a worker thread: nothing of the game is touched before it is back on the main one.
    analytics->CheckAndFixDependencies([self, mainEngine](DependencyStatus answer) {
        if (!mainEngine) return;
        mainEngine->Post([self, answer] {
            if (FirebaseManager* m = self.Get()) m->OnDependencies(answer);
        });
    });
}

// Runs from the engine's posted work and settles the status for good. On success the order
// matters: storage and remote configuration are set up first, then the status changes, and the
// launch log is told last.
void FirebaseManager::OnDependencies(DependencyStatus dependencyStatus) {
    std::string name(DependencyStatusName(dependencyStatus));
    InitDiagnostics::LogStage("firebase_init", "dependencies_resolved", name);
    if (dependencyStatus != DependencyStatus::Available) {
        InitDiagnostics::LogStage("firebase_init", "dependencies_failed", name);
        Log::Error("Could not resolve all Firebase dependencies: " + name);
        status = STATUS::ERROR;
        return;
    }
    // The status is still UNCHECKED here, so events sent from inside the starter are dropped and
    // remote reads give their fallback.
    if (storageStarter) storageStarter();
    // Construction already starts the fetch, so readiness does not wait for fresh remote values.
    // Without a content source the defaults are 0 hours and an empty level text.
    firebaseRemoteConfig = std::make_unique<FirebaseRemoteConfig>(
        *remoteConfigService, contentDefaults ? contentDefaults() : FirebaseRemoteConfig::ContentDefaults{});
    InitDiagnostics::LogStage("firebase_init", "dependencies_ok");
    status = STATUS::INITIALIZED;
    InitDiagnostics::LogStage("firebase_init", "status_initialized");
    // The token itself is never written anywhere.
    analytics->RequestInstallationToken([](std::optional<std::string> token) {
        if (token) Log::Info("Installation token received.");
    });
    // Has to follow the status change: the flush checks for INITIALIZED and would otherwise leave
    // the collected entries waiting.
    InitDiagnostics::OnFirebaseReady();
}

void FirebaseManager::SetContentDefaultsSource(std::function<FirebaseRemoteConfig::ContentDefaults()> source) {
    contentDefaults = std::move(source);
}

void FirebaseManager::SetStorageStarter(std::function<void()> starter) {
    storageStarter = std::move(starter);
}

// The fallback covers only the time without readiness. Once ready, the service's answer is
// returned as it is, even for a key that has no value; the other three reads work the same way.
bool FirebaseManager::GetRemoteBool(std::string_view key, bool fallback) const {
    return status == STATUS::INITIALIZED ? remoteConfigService->GetBool(key) : fallback;
}

int64_t FirebaseManager::GetRemoteLong(std::string_view key, int64_t fallback) const {
    return status == STATUS::INITIALIZED ? remoteConfigService->GetLong(key) : fallback;
}

double FirebaseManager::GetRemoteDouble(std::string_view key, double fallback) const {
    return status == STATUS::INITIALIZED ? remoteConfigService->GetDouble(key) : fallback;
}

std::string FirebaseManager::GetRemoteString(std::string_view key, std::string_view fallback) const {
    return status == STATUS::INITIALIZED ? remoteConfigService->GetString(key) : std::string(fallback);
}

void FirebaseManager::SendEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    // Events are dropped here, not queued, so one sent before readiness is lost.
    if (status != STATUS::INITIALIZED) return;
    analytics->LogEvent(name, parameters);
}

// Builds one summary event from the initializer's reports, or from the plugins themselves if there
// are no reports. Failure events go out during the loop, ahead of the summary.
void FirebaseManager::LogPluginsInitialized(const PluginInitializer* initializer) {
    if (status != STATUS::INITIALIZED || !initializer) return;
    std::vector<AnalyticsParameter> parameters;
    const auto& reports = initializer->Reports();
    for (size_t i = 0; i < reports.size(); ++i) {
        const PluginInitializer::PluginInitReport& report = reports[i];
        // The position replaces a missing name: the third report becomes "Plugin_2".
        std::string name = report.Name().empty() ? "Plugin_" + std::to_string(i) : report.Name();
        parameters.emplace_back(name, report.Success());
        if (report.HasError()) {
            std::string details = report.ErrorMessage() ? *report.ErrorMessage() : "unknown";
            SendEvent(
                "InitPluginFailure",
                {{"plugin", name}, {"details", details}, {"duration", static_cast<double>(report.DurationSeconds())}});
        }
    }
    // No reports at all: each plugin is asked directly for its name and state. A null plugin still
    // gets an entry, named by its position and marked not ready.
    if (parameters.empty()) {
        const auto& plugins = initializer->Plugins();
        for (size_t i = 0; i < plugins.size(); ++i) {
            IPlugin* plugin = plugins[i];
            std::string name;
            bool ready = false;
            if (plugin) {
                // Each call is guarded on its own, so a plugin that throws costs only its own name
                // or state and the rest are still reported.
                try {
                    name = plugin->GetAnalyticString();
                } catch (...) {
                    name.clear();
                }
                // If this throws, ready keeps its false and the failure goes to the launch log
                // with the plugin's type name.
                try {
                    ready = plugin->IsInitialized();
                } catch (const std::exception& e) {
                    InitDiagnostics::LogStage("firebase_init", "plugin_status_failed", e.what(),
                                              PluginInitializer::TypeNameOf(*plugin));
                } catch (...) {
                    InitDiagnostics::LogStage("firebase_init", "plugin_status_failed", "Unknown error",
                                              PluginInitializer::TypeNameOf(*plugin));
                }
            }
            if (name.empty()) name = "Plugin_" + std::to_string(i);
            parameters.emplace_back(name, ready);
        }
    }
    // Keeps the summary from going out without parameters when there are neither reports nor
    // plugins.
    if (parameters.empty()) parameters.emplace_back("Plugins", 0);
    // The stored flag picks the event name, so the "First" event is used once for as long as the
    // preferences are kept. A call before readiness returns above and does not use it up.
    if (Preferences::GetInt("FirstInitializePlugins", 0) == 0) {
        Preferences::SetInt("FirstInitializePlugins", 1);
        SendEvent("FirstInitializePlugins", parameters);
    } else {
        SendEvent("InitializePlugins", parameters);
    }
    if (initializer->TimedOut()) SendEvent("InitPluginsTimeout");
}

void FirebaseManager::LogPlayFabLogOnInitScene(bool success) {
    // An unknown session state counts as a later session.
    bool firstSession = SessionQuery::IsFirstSession().value_or(false);
    SendEvent(firstSession ? "FirstPlayFabSuccess" : "PlayFabSuccess", {{"Success", success}});
}

void FirebaseManager::LogDataConflict(bool forceCompare, std::string_view stateName) {
    SendEvent("PlayFabConflict", {{"ForceCompare", forceCompare}, {"State", std::string(stateName)}});
}

void FirebaseManager::LogPlayFabDataLoad(bool dataExists) {
    SendEvent("PlayFabDataLoad", {{"DataExists", dataExists}});
}

void FirebaseManager::LogForceUpdate(std::string_view productionVersion) {
    SendEvent("PlayFabVersionUpdate", {{"CurrentVersion", DeviceInfo::ApplicationVersion()},
                                       {"ProductionVersion", std::string(productionVersion)}});
}

void FirebaseManager::LogFirstTimeUserExperience(std::string_view code) {
    InitDiagnostics::LogStage("ftue", "code_" + std::string(code));
}

void FirebaseManager::SetLevelStartSource(std::function<std::optional<LevelStartFacts>()> source) {
    levelStartSource = std::move(source);
}

// Goals are tested in a fixed order and the first non-zero one wins: 50 coins together with 10
// dishes gives "Coins".
std::string FirebaseManager::GoalType(const LevelStartFacts& facts) {
    if (facts.goalCoins != 0) return "Coins";
    if (facts.goalDishes != 0) return "Dishes";
    if (facts.goalLikes != 0) return "Likes";
    if (facts.goalCombos != 0) return "Combos";
    return "None";
}

void FirebaseManager::LogLevelStart() {
    // Checked before the source is called, so the facts are not gathered for an event that would
    // be dropped.
    if (status != STATUS::INITIALIZED || !levelStartSource) return;
    std::optional<LevelStartFacts> facts = levelStartSource();
    if (!facts || facts->eventLevel) return;
    // The three places are sent counting from 1: world 0, restaurant 2, level 4 are reported as 1,
    // 3 and 5. The combo goal has no parameter of its own and shows only through GoalType.
    SendEvent("LevelStart", {{"World", facts->world + 1},
                             {"Restaurant", facts->restaurant + 1},
                             {"Level", facts->level + 1},
                             {"Difficulty", facts->difficulty},
                             {"GoalType", GoalType(*facts)},
                             {"GoalCoins", facts->goalCoins},
                             {"GoalDishes", facts->goalDishes},
                             {"GoalLikes", facts->goalLikes},
                             {"AccumulatedCoins", facts->accumulatedCoins},
                             {"Attempts", facts->attempts}});
}

void FirebaseManager::LogSignInFacebook(std::string_view source) {
    // Goes straight to the service, since SendEvent would drop it while the manager is not ready.
    analytics->LogEvent("SignInFacebook", {{"Source", std::string(source)}});
}

void FirebaseManager::LogPurchaseFailed(std::string_view productId, std::string_view reason) {
    SendEvent("PurchaseFailed", {{"ProductID", std::string(productId)}, {"Reason", std::string(reason)}});
}

#pragma once
// The game's one gateway to analytics and remote configuration. A core start-up service: once the analytics
// service's dependency check has passed it becomes ready, creates the remote-configuration reader and lets the
// launch log flush. Until then (and for good after a failed check) its operations do nothing and remote reads
// answer the caller's fallback.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/util/i_plugin.h"
#include "online/analytics/firebase_remote_config.h"
#include "platform/engine/component.h"
#include "platform/services/analytics_service.h"
#include "shop/shop_analytics.h"

class PluginInitializer;

class FirebaseManager : public engine::Component, public IPlugin, public ShopAnalytics {
public:
    enum class STATUS { UNCHECKED = 0, INITIALIZED = 1, ERROR = 2 };

    // The level being played as the root knows it, for the level-start report.
    struct LevelStartFacts {
        bool eventLevel = false;
        // 0-based place of the player's progress.
        int world = 0;
        int restaurant = 0;
        int level = 0;
        // The level record's difficulty as analytics counts it (1 for a level never won).
        int difficulty = 0;
        int goalCoins = 0;
        int goalDishes = 0;
        int goalLikes = 0;
        int goalCombos = 0;
        // The current world's coin balance.
        int accumulatedCoins = 0;
        int attempts = 0;
    };

    // The desktop stand-ins.
    FirebaseManager();
    FirebaseManager(std::unique_ptr<AnalyticsService> analytics, std::unique_ptr<RemoteConfigService> remoteConfig);
    ~FirebaseManager() override;

    // The live instance; null while none exists.
    static FirebaseManager* Instance();
    // An instance exists and is ready.
    static bool IsReady();
    STATUS Status() const { return status; }

    // IPlugin: starts the dependency check once; ready (in either end state) once it has answered.
    void InitializePlugin() override;
    bool IsInitialized() override { return status != STATUS::UNCHECKED; }
    std::string GetVersion() override { return "Dozedorir(10.2.0)"; }
    std::string GetAnalyticString() override { return "Firebase"; }
    void Initialize();

    // What the remote defaults take from the content; asked for when the manager becomes ready.
    void SetContentDefaultsSource(std::function<FirebaseRemoteConfig::ContentDefaults()> source);
    // Connects the downloadable content to cloud storage; run when the manager becomes ready.
    void SetStorageStarter(std::function<void()> starter);

    // Active remote values while ready, else the fallback.
    bool GetRemoteBool(std::string_view key, bool fallback) const;
    int64_t GetRemoteLong(std::string_view key, int64_t fallback) const override;
    double GetRemoteDouble(std::string_view key, double fallback) const;
    std::string GetRemoteString(std::string_view key, std::string_view fallback) const;
    // "Level1": one remote-level record as JSON; empty while not ready or not set.
    std::string GetLevel1Tuning() const { return GetRemoteString("Level1", ""); }
    // "StarterPack": the hours a starter-pack offer lasts.
    int64_t GetStarterPackHours(int64_t catalogueHours) const { return GetRemoteLong("StarterPack", catalogueHours); }

    // Where the level-start report reads the level being played (the root installs it); none while no level runs.
    void SetLevelStartSource(std::function<std::optional<LevelStartFacts>()> source);

    // Sends one event while ready.
    void SendEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {});

    // The catalogue operations that need no player record.
    void LogSimpleEvent(std::string_view name) { SendEvent(name); }
    // One event with a parameter per service report, one "InitPluginFailure" per failed report.
    void LogPluginsInitialized(const PluginInitializer* initializer);
    // "FirstPlayFabSuccess" in the first session, else "PlayFabSuccess".
    void LogPlayFabLogOnInitScene(bool success);
    // "PlayFabConflict" with the comparison state's member name.
    void LogDataConflict(bool forceCompare, std::string_view stateName);
    // "PlayFabVersionUpdate" with the running and the required version.
    void LogForceUpdate(std::string_view productionVersion);
    // "PlayFabDataLoad": whether the launch's cloud load found all three documents.
    void LogPlayFabDataLoad(bool dataExists);
    // "ClaimWelcomeBack" with the reward step (0 first, 1 second) and the whole days the player was away.
    void LogClaimWelcomeBack(int type, int days) { SendEvent("ClaimWelcomeBack", {{"Type", type}, {"Days", days}}); }
    // Records "ftue" / "code_" + code in the launch log, whatever the status.
    void LogFirstTimeUserExperience(std::string_view code);
    // "PurchaseFailed" with the store product and the store's reason.
    void LogPurchaseFailed(std::string_view productId, std::string_view reason) override;
    // Sent whatever the status.
    void LogSignInFacebook(std::string_view source);
    // "LevelStart" for the regular level that starts; nothing for an event level or without the level's facts.
    void LogLevelStart();
    // "Coins", "Dishes", "Likes" or "Combos" for the first goal the level has, else "None".
    static std::string GoalType(const LevelStartFacts& facts);

    AnalyticsService& Analytics() { return *analytics; }

protected:
    // Becomes the instance and survives scene changes; a later copy destroys itself.
    void Awake() override;
    void OnDestroy() override;

private:
    void OnDependencies(DependencyStatus dependencyStatus);

    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<RemoteConfigService> remoteConfigService;
    std::unique_ptr<FirebaseRemoteConfig> firebaseRemoteConfig;
    std::function<FirebaseRemoteConfig::ContentDefaults()> contentDefaults;
    std::function<void()> storageStarter;
    std::function<std::optional<LevelStartFacts>()> levelStartSource;
    STATUS status = STATUS::UNCHECKED;
    bool checkStarted = false;
};

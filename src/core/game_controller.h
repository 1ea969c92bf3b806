#pragma once
// The persistent root of the game, made in the start scene and kept across every scene change. It holds the
// content every part reads (settings, identifiers, worlds, customers, the event level sets), owns the long-lived
// services (purchases, network time, the save manager with the player record, local notifications), keeps the
// play state of the level about to be played or being played, applies won and lost levels to the player record,
// answers the game clock, probes connectivity, lists the start-up services, applies remote tuning and restarts
// the game. Exactly one lives; a later copy destroys its own node.
//
// Its seams to the other services (the hosts of the purchase manager, the popups, the sound service, advertising,
// the scene loader, analytics, the social network, attribution, the settings window and the achievements) are
// connected in one place, core_wiring.cpp.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/content/buy_source.h"
#include "data/content/lose_reason.h"
#include "data/save/save_root.h"
#include "platform/device/date_time.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

class BundleInApp;
class CustomersSO;
class DailyQuestManager;
class DataManager;
class FoodFestivalLevelSet;
class FoodTruckLevelSet;
class GameIDsSO;
class GameSettingsSO;
class GlobalDateTime;
class IAPManager;
class InAppSO;
class IPlugin;
class LevelDifficultySO;
class NewPlayerData;
class NotificationManager;
class PiggyBank;
class RestaurantSO;
class RootHosts;
class WorldAssetBundleSO;
class WorldSettingsSO;
struct PlayFabFoodFestival;
struct PlayFabFoodTruck;

class GameController : public engine::Component, public SaveRoot {
public:
    static engine::InstanceSlot<GameController> Instance;

    // The connectivity probe's request gives up after this many seconds.
    static constexpr int connectivityTimeoutSeconds = 6;
    // Chef texts of each kind.
    static constexpr int maxLoseStreakChefText = 6;
    static constexpr int maxLoseChefText = 6;
    // The probe address when the identifiers name none (configuration "connectivityTestUrl" replaces it).
    static constexpr const char* kFallbackConnectivityUrl = "https://clients3.google.com/generate_204";

    // Content set in the start scene (read-only; all expected present).
    GameSettingsSO* gameSettings = nullptr;
    GameIDsSO* gameIDsSO = nullptr;
    CustomersSO* customers = nullptr;
    // The worlds, index = world number.
    std::vector<WorldSettingsSO*> worldSettings;
    // The art set of the very first level (each world map makes its own current).
    WorldAssetBundleSO* worldAssetBundle = nullptr;
    // The level sets of the timed events; none until the event content is loaded.
    FoodTruckLevelSet* foodTruck = nullptr;
    FoodFestivalLevelSet* foodFestival = nullptr;
    FoodTruckLevelSet* seasonalEvent = nullptr;

    // Services made on creation and owned.
    std::unique_ptr<IAPManager> iapManager;
    std::unique_ptr<::GlobalDateTime> gdt;
    std::unique_ptr<::DataManager> dataManager;
    // The notification scheduler the player record asks for mutes and reminders: the owned one, unless a test
    // puts another in its place.
    ::NotificationManager* notificationManager = nullptr;

    // Play state (memory only).
    LevelDifficultySO* currentLevel = nullptr;
    RestaurantSO* currentRestaurant = nullptr;
    WorldSettingsSO* currentWorld = nullptr;
    // The art set of the current world (coin pictures, icons).
    WorldAssetBundleSO* currentWorldAssetBundle = nullptr;
    // The customer templates the next kitchen level may spawn.
    std::vector<std::string> AllowedCustomers;
    // The festival restaurant of the festival level being played.
    int foodFestivalRestaurant = 0;
    // Why the level being played was lost; None while it is not (written by the level manager).
    ::LoseReason loseReason = ::LoseReason::None;
    // Pre-level boosts chosen for the next level (coin multiplier, instant cook, no burn)...
    bool enableMultipleCost = false;
    bool enableInstantCook = false;
    bool enableNoBurn = false;
    // ...and those boosts in use in the running level.
    bool blockMultipleCost = false;
    bool blockInstantCook = false;
    bool blockNoBurn = false;
    // What the last level earned or cost.
    int lastGameCoinsWon = 0;
    int lastGameGemsWon = 0;  // 1 when the last won regular level earned its third star
    int lastGameHatLost = 0;  // hearts lost since the world map last showed it
    int consecutiveLostCount = 0;
    // One-shot flags the world map reads after a level.
    bool JustWonGame = false;
    bool JustWonKey = false;
    int KeyLevelIndex = 0;
    bool PlayingForLastKey = false;
    bool NothingToUpgrade = false;
    bool ComingFromWorldSelector = false;
    bool openRestaurantShop = false;
    // The full shop was opened from the reduced shop, and for which purchase.
    bool reducedShop = false;
    BUY_SOURCE buySource = BUY_SOURCE::Store;
    bool welcomeBackChecked = false;
    bool dailyRewardChecked = false;
    bool CrossPromoShown = false;
    // Step of the world-map window chain.
    int fluxIndex = 0;
    bool isTestingBuild = false;

    // Shuffle bags.
    std::vector<bool> coinVideoRewardProbability;
    std::vector<int> loseStreakChefText;
    std::vector<int> loseChefText;

    GameController();
    ~GameController() override;

    // Properties.
    NewPlayerData* PlayerData() const;
    // Puts a record in place by hand (tests and tools); its events are not followed.
    void SetPlayerData(std::unique_ptr<NewPlayerData> data);
    IAPManager* InAppManager() const { return iapManager.get(); }
    ::GlobalDateTime* GlobalDateTime() const { return gdt.get(); }
    ::DataManager* DataManager() const { return dataManager.get(); }
    ::NotificationManager* NotificationManager() const { return notificationManager; }
    const InAppSO* InAppPurchases() const;
    ::DailyQuestManager* DailyQuestManager() const;
    ::PiggyBank* PiggyBank() const;
    const std::vector<WorldSettingsSO*>& WorldSettings() const override { return worldSettings; }
    GameSettingsSO* GameSettings() const override { return gameSettings; }
    CustomersSO* Customers() const { return customers; }
    GameIDsSO* GameIDs() const { return gameIDsSO; }
    void SetGameIDs(GameIDsSO* ids) { gameIDsSO = ids; }
    FoodTruckLevelSet* FoodTruck() const override { return foodTruck; }
    FoodFestivalLevelSet* FoodFestival() const override { return foodFestival; }
    FoodTruckLevelSet* SeasonalEvent() const override { return seasonalEvent; }
    LevelDifficultySO* CurrentLevel() const { return currentLevel; }
    void SetCurrentLevel(LevelDifficultySO* level) { currentLevel = level; }
    RestaurantSO* CurrentRestaurant() const { return currentRestaurant; }
    WorldSettingsSO* CurrentWorld() const { return currentWorld; }
    void SetCurrentWorld(WorldSettingsSO* world) { currentWorld = world; }
    WorldAssetBundleSO* CurrentWorldAssetBundle() const { return currentWorldAssetBundle; }
    void SetCurrentWorldAssetBundle(WorldAssetBundleSO* art) { currentWorldAssetBundle = art; }
    ::LoseReason LoseReason() const { return loseReason; }
    int ConsecutiveLostCount() const { return consecutiveLostCount; }

    // The level being played replays a level that already has three stars.
    bool IsFarmLevel() const { return isFarmLevel; }
    void SetIsFarmLevel(bool farm) override { isFarmLevel = farm; }

    // What the save manager asks of its owner (core_wiring.cpp): this component runs its routines, the scene
    // loader's save moments reach it, and the purchase manager takes each record it puts in place.
    engine::Component& SaveRoutineOwner() override { return *this; }
    engine::Subscription FollowSaveMoments(std::function<void(bool)> onMoment) override;
    void PlayerDataReady() override;

    // Level results: the level manager's game-won and game-lost events, while this is the live instance.
    void OnGameWon();
    void OnGameLost();
    // Clears the three chosen and the three in-use boost flags.
    void FinishGame();

    // Hearts.
    void AddHeart();
    void ResetHeart(bool callEvent);

    // Last-level results.
    int GetLastGameCoins() const { return lastGameCoinsWon; }
    int GetLastGameGems() const { return lastGameGemsWon; }
    int GetLastGameHatLost() const { return lastGameHatLost; }
    void DoubleLastGameCoins() { lastGameCoinsWon *= 2; }
    void ResetHatLost() { lastGameHatLost = 0; }

    // The game clock: network time of the last synchronisation plus the real time since (universal time).
    DateTime GetTime() const;
    DateTime GetTimeWithLocalZoneOffset() const;
    DateTime GetTimeToday() const;
    DateTime GetTimeTodayWithLocalZoneOffset() const;
    bool IsTimeFromInternet() const;
    // Synchronises the network time again.
    void ResetGdt();

    // Progress helpers.
    bool IsFirstSession() const;
    int GetAvailableWorlds() const;
    int GetNextRestaurantIndex() const;
    int GetWorldIndexNextRestaurant() const;
    // Sets up the very first level of the game; false, with the error logged (and in `error`), when the content
    // or the record cannot give it; the caller then loads the first kitchen directly.
    bool PrepareForLoadFirstLevel(std::string* error = nullptr);
    // Applies the remote tuning "Level1" to the level of world 0 it names, once analytics is ready.
    void UpdateRemoteLevels();

    // The start-up services, each only when present: core (purchases, network time, analytics), secondary
    // (social network, attribution, advertising, notifications), and both in that order.
    std::vector<IPlugin*> GetCorePlugins() const;
    std::vector<IPlugin*> GetSecondaryPlugins() const;
    std::vector<IPlugin*> GetPlugins() const;

    // The connectivity probe, as a routine on this component: onResponse is called once, only while owner lives.
    // With playfabLogin a logged-in backend session counts as connected without a request.
    void CheckInternet(std::function<void(bool)> onResponse, engine::Component* owner, bool playfabLogin);

    // Backend event definitions: applied to the level set, then to the player's event record.
    void FoodTruckFromPlayFab(const PlayFabFoodTruck& record);
    void SeasonalEventFromPlayFab(const PlayFabFoodTruck& record);
    void FoodFestivalFromPlayFab(const PlayFabFoodFestival& record);

    // The world-map window chain: the step (logged when read), and the next step of a chain of `length`.
    int FluxIndex() const;
    void IncrementFluxIndex(int length);

    // Shuffle-bag draws: of every nine coin-video draws exactly p are true (p by whether the player paid); each
    // chef-text bag gives all six texts before any repeats.
    bool GetCoinVideoRewardProbability();
    int GetLoseStreakChefText();
    int GetLoseChefText();

    // Purchase grants: written into the player record, then reported.
    void GiveIAP(int indexOfPurchase, BUY_SOURCE buySource);
    void GiveBundle(int indexOfPurchase, BUY_SOURCE buySource);
    void GiveStarterPack(int indexOfPurchase, BUY_SOURCE buySource);
    void GiveSeasonalBundleOffer(const BundleInApp& bundle, BUY_SOURCE buySource, engine::Vec3 position);
    void GiveMomentumOffer(int indexOfPurchase, BUY_SOURCE buySource);

    // Restarts at "InitScene": with a backend log-out and no save moment; for the debug panel with a save
    // moment and no log-out; and after wiping the player's progress, preferences and sign-in token.
    void RestartGame();
    void DebugRestart();
    void ResetAllProgress();

    // Connects the other persistent services of the start scene to this root (their hosts, pop-ups, sources and
    // the advertising manager's interstitial on scene changes). Runs once, when every object of the start scene
    // exists: as soon as the start scene has loaded (before any of its objects starts), else in the root's first
    // frame; later calls do nothing.
    void WireServices();

protected:
    // Becomes the live instance and makes its services in order, or destroys itself as a duplicate.
    void Awake() override;
    // Listens to the level's end while it is the live instance.
    void OnEnable() override;
    void OnDisable() override;
    // Connects the other persistent services, unless the scene's load did already.
    void Start() override;
    // The live instance takes its seams down.
    void OnDestroy() override;
    // Paused: the pause notifications are scheduled; resumed: they are cancelled.
    void OnApplicationPause(bool paused) override;

private:
    // Installs what the root answers for the data layer and the core: the game clock, the first-session query,
    // the core host and the localization sources.
    void InstallRootSeams();
    void RemoveRootSeams();
    void ApplyBundle(const BundleInApp& bundle, BUY_SOURCE source, bool gemsAndHearts);
    void ReturnHeartBelowMax();
    void LoadStartScene(bool allowSave);
    engine::Routine ConnectivityProbe(std::function<void(bool)> onResponse, engine::Ref<engine::Component> owner,
                                      bool playfabLogin);

    bool isFarmLevel = false;
    bool live = false;
    bool servicesWired = false;
    std::unique_ptr<RootHosts> hosts;
    std::unique_ptr<::NotificationManager> ownedNotificationManager;
    engine::SubscriptionSet levelEvents;
    engine::SubscriptionSet serviceWiring;
    engine::Subscription startSceneLoaded;
};

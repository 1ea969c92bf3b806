#pragma once
// The root controller as each service asks for it: the scene loader and the bundle manager (CoreHost), the
// purchase manager, the notification scheduler, the advertising manager, the popups and the sound service. Each
// answers from the root's content and its live player record; without a record it answers as a new player.

#include <optional>
#include <string>
#include <vector>

#include "core/audio_manager.h"
#include "core/backend_session.h"
#include "core/core_host.h"
#include "core/notification_manager.h"
#include "core/pop_up_manager.h"
#include "core/settings_controller.h"
#include "data/player/root_records.h"
#include "shop/ads/ads_manager.h"
#include "shop/purchases/iap_manager.h"

class GameController;

class RootCoreHost : public CoreHost {
public:
    explicit RootCoreHost(GameController& root) : root(root) {}

    const GameSettingsSO* GameSettings() override;
    const GameIDsSO* GameIDs() override;
    DateTime GetTime() override;
    void CheckInternet(std::function<void(bool)> onResponse, engine::Component* owner) override;
    bool JustWonGame() override;
    int GetWorldIndexNextRestaurant() override;
    int GetNextRestaurantIndex() override;
    void RestartGame() override;

private:
    GameController& root;
};

// The backend client (the persistent PlayFabController of the start scene, whenever it exists) as the root and the
// purchase manager ask for it; without one no player is logged in.
class RootBackendSession : public BackendSession {
public:
    bool IsUserLogged() override;
    int TotalValueUSD() override;
    void LogOut() override;
    void RefreshInventory() override;
};

class RootPurchaseHost : public IAPManager::Host {
public:
    explicit RootPurchaseHost(GameController& root) : root(root) {}

    std::vector<ProductDefinition> Catalogue() override;
    std::vector<std::string> NoAdsProductIds() override;
    bool HasPlayerRecord() override;
    void SetFirstPurchase() override;
    void GrantNoAdsInterstitial(bool saveCloud) override;
    void ShowLoadingScreen() override;
    void HideLoadingScreen() override;
    bool IsBackendLoggedIn() override;
    void RefreshBackendInventory() override;

private:
    GameController& root;
};

class RootNotificationPlayer : public INotificationPlayer {
public:
    explicit RootNotificationPlayer(GameController& root) : root(root) {}

    Identifiers NotificationIdentifiers() override;
    DateTime GameTimeUtc() override;
    bool HasPlayerRecord() override;
    bool SystemNotificationsEnabled() override;
    bool GetMuteNotification(NOTIFICATIONS kind) override;
    void SyncHeartsWithServerTime() override;
    int CurrentHearts() override;
    int MaxHearts() override;
    DateTime GetFullEnergyDate() override;
    DateTime RefreshCakeReadyTime() override;
    bool HasWelcomeBackRecord() override;
    void ScheduleWelcomeBackReminder() override;
    void CancelWelcomeBackReminder() override;
    int NumberOfSessions() override;

private:
    GameController& root;
};

class RootAdsHost : public PluginUtils::AdsManager::Host {
public:
    explicit RootAdsHost(GameController& root) : root(root) {}

    std::optional<PluginUtils::AdsManager::Placements> PlacementIds() override;
    bool FirstRestaurantLevelPassed(int levelIndex) override;
    bool HasNoAdsInterstitial() override;
    // A player whose store holds a subscription receipt; nobody else is offered fewer ads.
    bool IsSubscriber() override;

private:
    GameController& root;
};

class RootPopUpHost : public PopUpManager::Host {
public:
    explicit RootPopUpHost(GameController& root) : root(root) {}

    std::string CurrentWorldCoinSprite() override;
    int CurrentWorldCoins() override;
    float GemToCoin() override;

private:
    GameController& root;
};

class RootAudioSwitches : public AudioManager::Switches {
public:
    explicit RootAudioSwitches(GameController& root) : root(root) {}

    bool MuteMusic() override;
    void SetMuteMusic(bool muted) override;
    bool MuteSFX() override;
    void SetMuteSFX(bool muted) override;
    float MuteAudio() override;

private:
    GameController& root;
};

class RootSettingsHost : public SettingsController::Host {
public:
    explicit RootSettingsHost(GameController& root) : root(root) {}

    // The root's probe; a backend session counts as connected.
    void CheckInternet(std::function<void(bool)> onResponse, engine::Component* owner) override;
    // The window has cancelled the notifications already: the record is reset (and sent to the cloud when
    // asked), the preferences deleted, the next start marked as a restart and the start scene loaded.
    void ResetAllProgress(bool alsoInCloud) override;
    // The desktop has no consent service: nothing is stored, so nothing is reset.
    void ResetConsentState() override;

private:
    GameController& root;
};

class RootRecordsHost : public RootRecords {
public:
    explicit RootRecordsHost(GameController& root) : root(root) {}

    NewPlayerData* PlayerData() override;
    const GameSettingsSO* GameSettings() override;
    LevelDifficultySO* CurrentLevel() override;
    const std::vector<WorldSettingsSO*>& WorldSettings() override;
    FoodFestivalLevelSet* FoodFestival() override;
    int FoodFestivalRestaurant() override;
    FoodTruckLevelSet* FoodTruck() override;
    FoodTruckLevelSet* SeasonalEvent() override;

private:
    GameController& root;
};

// Every host of one root, made with it.
class RootHosts {
public:
    explicit RootHosts(GameController& root)
        : core(root),
          purchases(root),
          notifications(root),
          ads(root),
          popUps(root),
          audio(root),
          settings(root),
          records(root) {}

    RootCoreHost core;
    RootPurchaseHost purchases;
    RootNotificationPlayer notifications;
    RootAdsHost ads;
    RootPopUpHost popUps;
    RootAudioSwitches audio;
    RootSettingsHost settings;
    RootBackendSession backend;
    RootRecordsHost records;
};

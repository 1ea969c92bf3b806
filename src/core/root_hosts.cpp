// The root controller's answers to each service.
#include "core/root_hosts.h"

#include "core/backend_session.h"
#include "core/game_controller.h"
#include "core/init_controller.h"
#include "core/scene_loader.h"
#include "data/content/ads_placement_so.h"
#include "data/content/game_settings_so.h"
#include "data/content/in_app_so.h"
#include "data/content/seasonal_bundle_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/save/data_manager.h"
#include "online/backend/play_fab_controller.h"
#include "platform/device/log.h"
#include "platform/device/preferences.h"
#include "platform/engine/scene_manager.h"
#include "platform/services/consent_service.h"
#include "shop/purchases/iap_manager.h"

// Records host.

NewPlayerData* RootRecordsHost::PlayerData() {
    // Asked of the root on each call rather than kept, so a record that appears or changes later
    // is seen. The answer may be null.
    return root.PlayerData();
}

const GameSettingsSO* RootRecordsHost::GameSettings() {
    return root.gameSettings;
}

LevelDifficultySO* RootRecordsHost::CurrentLevel() {
    return root.currentLevel;
}

const std::vector<WorldSettingsSO*>& RootRecordsHost::WorldSettings() {
    // A reference to the root's own list, not a copy; it must not be used after the root is gone.
    return root.worldSettings;
}

FoodFestivalLevelSet* RootRecordsHost::FoodFestival() {
    return root.foodFestival;
}

int RootRecordsHost::FoodFestivalRestaurant() {
    return root.foodFestivalRestaurant;
}

FoodTruckLevelSet* RootRecordsHost::FoodTruck() {
    return root.foodTruck;
}

FoodTruckLevelSet* RootRecordsHost::SeasonalEvent() {
    return root.seasonalEvent;
}

// Core host.

const GameSettingsSO* RootCoreHost::GameSettings() {
    return root.gameSettings;
}

const GameIDsSO* RootCoreHost::GameIDs() {
    return root.gameIDsSO;
}

DateTime RootCoreHost::GetTime() {
    return root.GetTime();
}

void RootCoreHost::CheckInternet(std::function<void(bool)> onResponse, engine::Component* owner) {
    // Passes false where RootSettingsHost::CheckInternet passes true; otherwise the two calls are
    // the same.
    root.CheckInternet(std::move(onResponse), owner, false);
}

bool RootCoreHost::JustWonGame() {
    return root.JustWonGame;
}

int RootCoreHost::GetWorldIndexNextRestaurant() {
    return root.GetWorldIndexNextRestaurant();
}

int RootCoreHost::GetNextRestaurantIndex() {
    return root.GetNextRestaurantIndex();
}

void RootCoreHost::RestartGame() {
    root.RestartGame();
}

// Purchase host.

std::vector<ProductDefinition> RootPurchaseHost::Catalogue() {
    // Gathers the shop's products group by group into one flat list of name and type, so the
    // caller need not know how the shop sorts its offers.
    std::vector<ProductDefinition> products;
    const InAppSO* shop = root.InAppPurchases();
    // Without shop content the catalogue is empty, which callers must be ready for.
    if (!shop) return products;
    for (int i = 0; i < shop->GetInAppLength(); ++i)
        products.push_back({shop->GetInApp(i)->Name(), shop->GetInApp(i)->Type()});
    for (int i = 0; i < shop->GetBundleLength(); ++i) {
        products.push_back({shop->GetBundle(i)->Name(), shop->GetBundle(i)->Type()});
    }
    for (int i = 0; i < shop->GetStarterPackLength(); ++i) {
        products.push_back({shop->GetStarterPack(i)->Name(), shop->GetStarterPack(i)->Type()});
    }
    // The piggy bank is a single product, so it adds exactly one entry whenever there is a shop.
    products.push_back({shop->GetPiggyBank().Name(), shop->GetPiggyBank().Type()});
    for (const SeasonalBundleSO* bundle : shop->SeasonalBundles()) {
        // An empty slot in the list is skipped and the bundles after it still count. Two filled
        // bundles with three offers each add six products.
        if (!bundle) continue;
        for (const SeasonalOffer& offer : bundle->Offers())
            products.push_back({offer.Offer().Name(), offer.Offer().Type()});
    }
    for (const SubscriptionInApp& subscription : shop->Subscriptions()) {
        products.push_back({subscription.Name(), subscription.Type()});
    }
    for (int i = 0; i < shop->GetMomentumOfferLength(); ++i) {
        products.push_back({shop->GetMomentumOffer(i)->Name(), shop->GetMomentumOffer(i)->Type()});
    }
    return products;
}

std::vector<std::string> RootPurchaseHost::NoAdsProductIds() {
    const InAppSO* shop = root.InAppPurchases();
    // Without shop content no product counts as removing ads. The empty vector is spelled out
    // because both branches need one type.
    return shop ? shop->NoAdsInterstitialProductIds() : std::vector<std::string>{};
}

bool RootPurchaseHost::HasPlayerRecord() {
    return root.PlayerData() != nullptr;
}

void RootPurchaseHost::SetFirstPurchase() {
    // Without a record the call does nothing and reports nothing; HasPlayerRecord tells the caller
    // beforehand whether it will take effect.
    if (NewPlayerData* record = root.PlayerData()) record->SetFirstPurchase(true);
}

void RootPurchaseHost::GrantNoAdsInterstitial(bool saveCloud) {
    if (NewPlayerData* record = root.PlayerData()) record->GrantNoAdsInterstitial(saveCloud);
}

void RootPurchaseHost::ShowLoadingScreen() {
    // The loader is looked up at each call; while there is none, the purchase goes on without a
    // loading screen.
    if (SceneLoader* loader = SceneLoader::instance.Get()) loader->ShowLoadingScreen();
}

void RootPurchaseHost::HideLoadingScreen() {
    if (SceneLoader* loader = SceneLoader::instance.Get()) loader->HideLoadingScreen();
}

// Backend session.

bool RootBackendSession::IsUserLogged() {
    PlayFabController* client = PlayFabController::Instance();
    // The client is tested first, so a missing one reads as logged out instead of being
    // dereferenced.
    return client && client->IsUserLogged();
}

int RootBackendSession::TotalValueUSD() {
    PlayFabController* client = PlayFabController::Instance();
    // The cast keeps whole units: a total of 4.99 would come back as 4.
    return client ? static_cast<int>(client->TotalValueUSD()) : 0;
}

void RootBackendSession::LogOut() {
    if (PlayFabController* client = PlayFabController::Instance()) client->LogOut();
}

void RootBackendSession::RefreshInventory() {
    // Passes the request on and gives the caller no result.
    if (PlayFabController* client = PlayFabController::Instance()) client->GetUserInventory();
}

bool RootPurchaseHost::IsBackendLoggedIn() {
    // Goes through BackendSession instead of PlayFabController, so the purchase host does not
    // depend on the client's type.
    return BackendSession::LoggedIn();
}

void RootPurchaseHost::RefreshBackendInventory() {
    BackendSession::RefreshPlayerInventory();
}

// Notification player.

INotificationPlayer::Identifiers RootNotificationPlayer::NotificationIdentifiers() {
    const GameSettingsSO* settings = root.gameSettings;
    if (!settings) return {};
    // Filled by position, so the order has to follow the fields of Identifiers: daily reward,
    // lives, cakes, welcome back.
    return {settings->DailyRewardNotificationID(), settings->LivesNotificationID(), settings->CakesNotificationID(),
            settings->WelcomeBack3ID()};
}

DateTime RootNotificationPlayer::GameTimeUtc() {
    return root.GetTime();
}

bool RootNotificationPlayer::HasPlayerRecord() {
    return root.PlayerData() != nullptr;
}

bool RootNotificationPlayer::SystemNotificationsEnabled() {
    NewPlayerData* record = root.PlayerData();
    // Without a record, notifications count as switched off.
    return record && record->Settings().SystemNotificationsEnabled();
}

bool RootNotificationPlayer::GetMuteNotification(NOTIFICATIONS kind) {
    NewPlayerData* record = root.PlayerData();
    // The missing record gives true here but false in SystemNotificationsEnabled. Both answers
    // mean silence, so keep them opposite.
    return !record || record->Settings().GetMuteNotification(kind);
}

void RootNotificationPlayer::SyncHeartsWithServerTime() {
    // Works on the same EnergyData that CurrentHearts and GetFullEnergyDate read, so a caller who
    // wants synced values calls this first.
    if (NewPlayerData* record = root.PlayerData()) record->EnergyData().SyncWithServerTime(true);
}

int RootNotificationPlayer::CurrentHearts() {
    NewPlayerData* record = root.PlayerData();
    return record ? record->EnergyData().CurrentEnergy() : 0;
}

int RootNotificationPlayer::MaxHearts() {
    // Comes from the game settings, not the record: without a record but with settings, the hearts
    // read as 0 out of the normal maximum.
    return root.gameSettings ? root.gameSettings->MaxHearts() : 0;
}

DateTime RootNotificationPlayer::GetFullEnergyDate() {
    NewPlayerData* record = root.PlayerData();
    // MinValue stands for no date. It lies before every real time, so a caller comparing it with
    // the current time sees a moment long past.
    return record ? record->EnergyData().GetFullEnergyDate() : DateTime::MinValue;
}

DateTime RootNotificationPlayer::RefreshCakeReadyTime() {
    NewPlayerData* record = root.PlayerData();
    return record ? record->CakesData().CakeReadyTime() : DateTime::MinValue;
}

bool RootNotificationPlayer::HasWelcomeBackRecord() {
    // The same test as HasPlayerRecord, because the welcome-back data is part of the player
    // record.
    return root.PlayerData() != nullptr;
}

void RootNotificationPlayer::ScheduleWelcomeBackReminder() {
    if (NewPlayerData* record = root.PlayerData()) record->WelcomeBack().ScheduleReminder();
}

void RootNotificationPlayer::CancelWelcomeBackReminder() {
    if (NewPlayerData* record = root.PlayerData()) record->WelcomeBack().CancelReminder();
}

int RootNotificationPlayer::NumberOfSessions() {
    NewPlayerData* record = root.PlayerData();
    return record ? static_cast<int>(record->NumberOfSessions()) : 0;
}

// Advertising host.

std::optional<PluginUtils::AdsManager::Placements> RootAdsHost::PlacementIds() {
    // Either the settings or their placement content may be missing; both cases end in the nullopt
    // below, which differs from a set of blank ids.
    const AdsPlacementSO* placements = root.gameSettings ? root.gameSettings->AdsPlacement() : nullptr;
    if (!placements) return std::nullopt;
    // Filled by position, so the order must match the fields of Placements. Two swapped entries
    // would show one placement's ads under the other's id.
    return PluginUtils::AdsManager::Placements{placements->WinGame(),          placements->LoseGame(),
                                               placements->CloseRetryPanel(),  placements->DoubleDailyReward(),
                                               placements->DoubleDailyQuest(), placements->RefreshDailyQuest(),
                                               placements->GemRewarded()};
}

bool RootAdsHost::FirstRestaurantLevelPassed(int levelIndex) {
    NewPlayerData* record = root.PlayerData();
    // The two zeros select the first restaurant of the first world. Without a record, or without
    // an entry for this level, the level counts as not passed.
    const LevelData* level = record ? record->Progress().GetLevel(0, 0, levelIndex) : nullptr;
    // Relies on the order of the enum: ONE_STAR and whatever ranks above it count as passed.
    return level && level->LevelDifficulty() >= LEVEL_DIFFICULTY::ONE_STAR;
}

bool RootAdsHost::IsSubscriber() {
    // Asks the purchase manager for a receipt and not the player record, so it can answer before a
    // record exists.
    return root.iapManager && root.iapManager->HasSubscriptionReceipt();
}

bool RootAdsHost::HasNoAdsInterstitial() {
    NewPlayerData* record = root.PlayerData();
    return record && record->NoAdsInterstitial();
}

// Popup host.

std::string RootPopUpHost::CurrentWorldCoinSprite() {
    // With no world bundle set, the sprite name is empty.
    return root.currentWorldAssetBundle ? root.currentWorldAssetBundle->WorldGenericCoin() : std::string();
}

int RootPopUpHost::CurrentWorldCoins() {
    NewPlayerData* record = root.PlayerData();
    return record ? record->Inventory().Coins().Value() : 0;
}

float RootPopUpHost::GemToCoin() {
    // Without settings the rate is 0, so a caller that divides by it has to check first.
    return root.gameSettings ? root.gameSettings->GemToCoin() : 0;
}

// Sound switches.

bool RootAudioSwitches::MuteMusic() {
    NewPlayerData* record = root.PlayerData();
    // Without a record the music is not muted, so sound plays by default.
    return record && record->Settings().MuteMusic();
}

void RootAudioSwitches::SetMuteMusic(bool muted) {
    // Without a record the choice is dropped, and MuteMusic goes on answering false.
    if (NewPlayerData* record = root.PlayerData()) record->Settings().SetMuteMusic(muted);
}

bool RootAudioSwitches::MuteSFX() {
    NewPlayerData* record = root.PlayerData();
    return record && record->Settings().MuteSFX();
}

void RootAudioSwitches::SetMuteSFX(bool muted) {
    if (NewPlayerData* record = root.PlayerData()) record->Settings().SetMuteSFX(muted);
}

float RootAudioSwitches::MuteAudio() {
    // A number from the game settings, unlike the two switches above, which belong to the player;
    // it does not depend on a record.
    return root.gameSettings ? root.gameSettings->MuteAudio() : 0;
}

// Settings window host.

void RootSettingsHost::CheckInternet(std::function<void(bool)> onResponse, engine::Component* owner) {
    root.CheckInternet(std::move(onResponse), owner, true);
}

void RootSettingsHost::ResetAllProgress(bool alsoInCloud) {
    // The leading colons name the global class, apart from the root's method of the same name. The
    // record is reset before the preferences are cleared and the start scene loads, so that scene
    // does not start from the old progress.
    if (::DataManager* saves = root.DataManager()) {
        if (alsoInCloud) {
            saves->ResetPlayerData();
        } else {
            saves->ResetLocalDataAndSave();
        }
    } else {
        Log::Warning("Delete data: the root has no save manager; there is no record to reset");
    }
    // Runs even without a save manager. It also removes the version stored by RateGame, so the
    // rating prompt can appear again.
    Preferences::DeleteAll();
    // Set before either way of loading, so the start scene finds the mark already in place.
    InitController::GameRestart = true;
    if (SceneLoader* loader = SceneLoader::instance.Get()) {
        loader->LoadScene("InitScene", false, false, "", "", SCENE_LOADER_MODE::DEFAULT);
        // Leaves here so that the fallback below does not load the start scene a second time.
        return;
    }
    Log::Warning("Delete data: no scene loader; the start scene loads without the loading screen");
    engine::SceneManager::LoadScene("InitScene");
}

void RootSettingsHost::ResetConsentState() {
    // The next launch asks for consent again, as for a new player.
    try {
        // A standard exception from the service is logged and goes no further, so a failed consent
        // reset does not stop the caller.
        ConsentService::Current().Reset();
        Log::Info("Delete data: the stored privacy consent is reset.");
    } catch (const std::exception& error) {
        Log::Warning(std::string("Delete data: the privacy consent could not be reset: ") + error.what());
    }
}

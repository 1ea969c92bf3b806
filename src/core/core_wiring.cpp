// Every seam between the root controller and the other services, in one place: what the root installs for the
// data layer and the core when it is made, and how it connects the other persistent managers of the start scene
// once they all exist.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/asset_bundle_manager.h"
#include "core/audio_manager.h"
#include "core/backend_session.h"
#include "core/core_host.h"
#include "core/game_controller.h"
#include "core/localization.h"
#include "core/notification_manager.h"
#include "core/pop_up_manager.h"
#include "core/root_hosts.h"
#include "core/scene_loader.h"
#include "core/settings_controller.h"
#include "core/support_mail.h"
#include "data/content/game_ids_so.h"
#include "data/content/game_settings_so.h"
#include "data/content/in_app_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/game_clock.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/save/data_manager.h"
#include "data/save/play_fab_food_festival.h"
#include "data/save/play_fab_food_truck.h"
#include "data/save/remote_level.h"
#include "data/util/record_notifications.h"
#include "data/util/session_query.h"
#include "liveops/achievements/achievement_manager.h"
#include "online/analytics/firebase_manager.h"
#include "online/attribution/tenjin_manager.h"
#include "online/backend/play_fab_controller.h"
#include "online/backend/play_fab_title_data.h"
#include "online/social/facebook_manager.h"
#include "platform/device/device_clock.h"
#include "platform/device/log.h"
#include "shop/ads/ads_manager.h"

namespace {

// The first level's own tuning, as the remote configuration's built-in "Level1": applied as it comes, it changes
// nothing.
std::string FirstLevelTuning(const GameController& root) {
    // Walks down through the first world, its first restaurant and that restaurant's first level
    // slot. A gap at one step leaves the later pointers null, so the single test after the walk
    // covers them all and gives an empty text.
    const WorldSettingsSO* world = root.worldSettings.empty() ? nullptr : root.worldSettings.front();
    const RestaurantSO* restaurant = world && !world->restaurants.empty() ? world->restaurants.front() : nullptr;
    const LevelSO* slot =
        restaurant && !restaurant->restaurantLevels.empty() ? restaurant->restaurantLevels.front() : nullptr;
    if (!slot || slot->levelDifficulty.empty()) return "";
    return slot->levelDifficulty.front()->AsRemoteLevel(root.worldSettings).ToJsonText();
}

// The popup manager's message popup for the loader's bundle error and the bundle manager's "no connection". A
// popup manager gone meanwhile answers with the close, so that a waiting change goes on.
void PromptThroughPopUps(const std::string& title, const std::string& desc, std::function<void()> onAccept,
                         std::function<void()> onClose) {
    // The manager is looked up at each prompt because this function is handed to other services
    // and kept there, possibly longer than the manager exists.
    if (PopUpManager* popUps = PopUpManager::Instance()) {
        popUps->PromptPopUp(title, desc, std::move(onAccept), std::move(onClose));
        return;
    }
    Log::Warning("No popup manager to show \"" + title + "\"; it counts as closed");
    // The accept action is dropped on this path, so a caller waiting for an answer hears the close
    // alone.
    if (onClose) onClose();
}

}  // namespace

void GameController::InstallRootSeams() {
    // The functions installed below are kept outside this object, so those that need the
    // controller capture a reference they can test on each call instead of a bare this.
    engine::Ref<GameController> self(this);
    SessionQuery::Set([self]() -> std::optional<bool> {
        // No value means the question cannot be answered, which differs from false, the answer for
        // a later session.
        if (!self) return std::nullopt;
        return self->IsFirstSession();
    });
    // The two functions belong together: without a controller the time comes from the device and
    // the second one answers false, so device time is not passed off as internet time.
    GameClock::Set([self] { return self ? self->GetTime() : DeviceClock::UtcNow(); },
                   [self] { return self && self->IsTimeFromInternet(); });
    RecordNotifications::Set([self]() -> RecordNotifications* { return self ? self->notificationManager : nullptr; },
                             [](std::string_view key) { return Localization::GetString(key); });
    // This and the next three seams receive plain addresses inside hosts, so hosts must exist
    // before this method runs and must stay until RemoveRootSeams has taken the addresses out
    // again.
    CoreHost::Set(&hosts->core);
    RootRecords::Set(&hosts->records);
    SettingsController::SetHost(&hosts->settings);
    BackendSession::Set(&hosts->backend);
    // Support finds the player by the backend identifier in the mail's subject.
    SupportMail::SetPlayerIdSource([] {
        PlayFabController* client = PlayFabController::Instance();
        // An empty identifier stands for a missing client as well as for a player who is not
        // logged in.
        return client && client->IsUserLogged() ? client->PlayfabId() : std::string();
    });
    Localization::SetLanguageSource([self] {
        // The language can be asked for before a player record exists; English is the answer until
        // there is one.
        NewPlayerData* record = self ? self->PlayerData() : nullptr;
        return record ? record->Settings().Language() : SystemLanguage::English;
    });
    Localization::SetSupportedLanguagesSource([self] {
        // An empty list in the settings counts like missing settings, so the answer holds at least
        // one language.
        if (self && self->gameSettings && !self->gameSettings->SupportedLanguanges().empty()) {
            return self->gameSettings->SupportedLanguanges();
        }
        return std::vector<SystemLanguage>{SystemLanguage::English};
    });
}

engine::Subscription GameController::FollowSaveMoments(std::function<void(bool)> onMoment) {
    // The subscription goes to the caller, who must keep it; the controller stores no copy here.
    return SceneLoader::OnSaveMoment.Add(std::move(onMoment));
}

void GameController::PlayerDataReady() {
    // Without a purchase manager the news is skipped, and nothing here repeats it later.
    if (iapManager) iapManager->OnPlayerDataReady();
}

void GameController::RemoveRootSeams() {
    SessionQuery::Set(nullptr);
    // The clock falls back to the device's instead of being emptied, so the time can still be
    // asked after the controller has gone.
    GameClock::UseDeviceClock();
    RecordNotifications::Set(nullptr, nullptr);
    // A host pointer is cleared only while it is still this controller's own. If another
    // controller has installed its hosts in the meantime, they stay in place.
    if (hosts && CoreHost::Get() == &hosts->core) CoreHost::Set(nullptr);
    if (hosts) RootRecords::ClearIf(&hosts->records);
    if (hosts && SettingsController::GetHost() == &hosts->settings) SettingsController::SetHost(nullptr);
    if (hosts && BackendSession::Get() == &hosts->backend) BackendSession::Set(nullptr);
    SupportMail::SetPlayerIdSource(nullptr);
    Localization::SetLanguageSource(nullptr);
    Localization::SetSupportedLanguagesSource(nullptr);
}

void GameController::WireServices() {
    // A second call ends here. Without the flag the listeners below would be added again, and one
    // title-data answer would then be applied twice.
    if (servicesWired) return;
    servicesWired = true;
    startSceneLoaded.Reset();
    engine::Ref<GameController> self(this);

    // Each manager is optional, and one that is absent now is passed over. The flag is already
    // set, so a later call does not come back for it; the managers must exist before this runs.
    if (PopUpManager* popUps = PopUpManager::Instance()) {
        popUps->SetHost(&hosts->popUps);
        SceneLoader::SetErrorPopUp(PromptThroughPopUps);
        AssetBundleManager::SetGeneralPopUp(PromptThroughPopUps);
    }
    if (AudioManager* audio = AudioManager::Instance.Get()) {
        audio->SetSwitches(&hosts->audio);
        // The two switches and the new-record event are passed in one call, so without a save
        // manager the audio is subscribed to none of the three.
        if (dataManager)
            audio->SubscribeEvents(SettingsController::OnMusicSwitch, SettingsController::OnSFXSwitch,
                                   dataManager->OnNewPlayerData);
    }
    if (AchievementManager* achievements = AchievementManager::Instance.Get()) {
        // The definitions bind to every record the save manager puts in place, and to the one it holds now.
        if (dataManager) {
            // The listener looks the manager up at each event rather than keeping the pointer
            // found above, which may no longer be valid by then.
            serviceWiring += dataManager->OnNewPlayerData.Add([] {
                if (AchievementManager* live = AchievementManager::Instance.Get()) live->InitAchievements();
            });
        }
        achievements->InitAchievements();
    }
    if (PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance()) {
        ads->SetHost(&hosts->ads);
        serviceWiring +=
            SceneLoader::OnShowInterstitial.Add([](const std::string& source, const std::string& placement) {
                if (PluginUtils::AdsManager* live = PluginUtils::AdsManager::Instance()) {
                    live->ShowInterstitialOnLoad(source, placement);
                }
            });
    }
    if (FirebaseManager* firebase = FirebaseManager::Instance()) {
        // A function is handed over, not finished values, so the defaults are worked out from the
        // content at the time they are asked for.
        firebase->SetContentDefaultsSource([self] {
            FirebaseRemoteConfig::ContentDefaults defaults;
            if (!self) return defaults;
            // Without a shop asset the starter pack hours keep the value the structure starts
            // with, and the first level's tuning is still filled in.
            if (const InAppSO* shop = self->InAppPurchases())
                defaults.starterPackHours = shop->GetStarterPackDefaultHours();
            defaults.level1 = FirstLevelTuning(*self);
            return defaults;
        });
        firebase->SetLevelStartSource([self]() -> std::optional<FirebaseManager::LevelStartFacts> {
            NewPlayerData* record = self ? self->PlayerData() : nullptr;
            const LevelDifficultySO* level = self ? self->currentLevel : nullptr;
            // The record, its progress and the current level must all be there; otherwise no facts
            // are given, so the receiver does not get a half-filled set.
            if (!record || !record->progress || !level) return std::nullopt;
            const PlayerProgressData& progress = *record->progress;
            FirebaseManager::LevelStartFacts facts;
            facts.eventLevel = level->eventLevel != nullptr;
            facts.world = progress.CurrentWorldIndex();
            facts.restaurant = progress.CurrentRestaurantIndex();
            facts.level = progress.CurrentLevelIndex();
            // Difficulty and attempts come from the player's data for this level and keep their
            // starting values when there is none. The goals below come from the level definition,
            // so they do not depend on it.
            if (const LevelData* played = progress.CurrentLevelData()) {
                facts.difficulty = played->LevelDifficultyForAnalytic();
                facts.attempts = played->Attempts();
            }
            facts.goalCoins = level->coins;
            facts.goalDishes = level->dishes;
            facts.goalLikes = level->likes;
            facts.goalCombos = level->combos;
            facts.accumulatedCoins = progress.GetCoins();
            return facts;
        });
        // The storage is not opened here, because that has to wait until analytics is ready. The
        // bundle manager is looked up at that later moment, so it need not exist during the
        // wiring.
        firebase->SetStorageStarter([] {
            if (AssetBundleManager* bundles = AssetBundleManager::Instance.Get()) {
                bundles->InitStorage();
            } else {
                Log::Warning("Analytics is ready but there is no bundle manager to open the cloud storage");
            }
        });
    }
    // The backend's event definitions, applied whenever a title-data answer brings them.
    serviceWiring += PlayFabTitleData::OnFoodTruckReceived.Add([self](const PlayFabFoodTruck& record) {
        if (self) self->FoodTruckFromPlayFab(record);
    });
    serviceWiring += PlayFabTitleData::OnFoodFestivalReceived.Add([self](const PlayFabFoodFestival& record) {
        if (self) self->FoodFestivalFromPlayFab(record);
    });
    // Seasonal events arrive in the same record type as food trucks, so only the event they come
    // through tells the two apart. Swapping the handlers would still compile.
    serviceWiring += PlayFabTitleData::OnSeasonalEventReceived.Add([self](const PlayFabFoodTruck& record) {
        if (self) self->SeasonalEventFromPlayFab(record);
    });
    if (FacebookManager* facebook = FacebookManager::Instance()) {
        // The identifiers are read when asked for; an empty text stands for a missing controller
        // or missing identifiers.
        facebook->SetPageIdSource(
            [self] { return self && self->gameIDsSO ? self->gameIDsSO->FacebookPageID() : std::string(); });
    }
    if (TenjinManager* tenjin = TenjinManager::Instance()) {
        // This build is the Android flavour of the game.
        tenjin->SetKeySource(
            [self] { return self && self->gameIDsSO ? self->gameIDsSO->TenjinAPIKey_android() : std::string(); });
        tenjin->SetRewardedsSeenSource([self] {
            NewPlayerData* record = self ? self->PlayerData() : nullptr;
            // Without a player record the count is zero, the same answer as for a player who has
            // seen none.
            return record ? static_cast<int>(record->RewardedsSeen()) : 0;
        });
    }
}

// The persistent root: creation, level results, the game clock, progress helpers, remote tuning, the service
// lists, the connectivity probe, the draws, the purchase grants and the restarts. Its seams to the other
// services are connected in core_wiring.cpp.
#include "core/game_controller.h"

#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "core/analytics_reports.h"
#include "core/backend_session.h"
#include "core/global_date_time.h"
#include "core/init_controller.h"
#include "core/localization.h"
#include "core/notification_manager.h"
#include "core/root_hosts.h"
#include "core/scene_loader.h"
#include "data/content/customers_so.h"
#include "data/content/event_level.h"
#include "data/content/game_ids_so.h"
#include "data/content/game_settings_so.h"
#include "data/content/in_app_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/food_festival_level_set.h"
#include "data/player/food_truck_level_set.h"
#include "data/player/level_data.h"
#include "data/player/level_events.h"
#include "data/player/new_player_data.h"
#include "data/player/player_starter_pack_data.h"
#include "data/save/data_manager.h"
#include "data/save/remote_level.h"
#include "data/util/vrel_utils.h"
#include "online/analytics/firebase_manager.h"
#include "online/analytics/init_diagnostics.h"
#include "online/attribution/tenjin_manager.h"
#include "online/social/facebook_manager.h"
#include "platform/device/app_config.h"
#include "platform/device/device_clock.h"
#include "platform/device/device_info.h"
#include "platform/device/log.h"
#include "platform/device/preferences.h"
#include "platform/device/secure_store.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/single_instance.h"
#include "platform/engine/time.h"
#include "platform/services/web_request.h"
#include "shop/ads/ads_manager.h"
#include "shop/purchases/iap_manager.h"

// Turns what happens elsewhere in the game into changes of one player record and a handful of
// in-memory fields that outlive scene changes. Awake builds the services in a fixed order, and the
// later methods fetch the record through PlayerData() when they need it, so they cope with its
// absence. A level's end arrives through the subscriptions made in OnEnable, updates the record
// and the last-game fields, and ends with the boosts cleared. Grants find the product, write to
// the record and then report the purchase. The restarts raise InitController::GameRestart before
// they load the start scene.
engine::InstanceSlot<GameController> GameController::Instance;

namespace {

constexpr int kTargetFrameRate = 30;
// The reward probabilities in the game settings are counts out of this many draws, not
// percentages.
constexpr int kCoinVideoBagSize = 9;
constexpr const char* kStartScene = "InitScene";
// The sign-in identity token lives in the secure store, never in the preferences.
constexpr const char* kSignInTokenKey = "AppleIdToken";

// The event of the level's event part; nothing for a regular level.
std::optional<EVENT_TYPE> EventTypeOf(const LevelDifficultySO* level) {
    // A null level counts as regular, so the win and loss handlers can pass currentLevel without
    // checking it first.
    if (!level || !level->eventLevel) return std::nullopt;
    return level->eventLevel->Type();
}

void LogCreated(std::string_view step) {
    Log::Info("GameController: " + std::string(step));
}

}  // namespace

// Defined here rather than in the header, which only forward-declares the types its unique_ptr
// members own; destroying them needs the complete types included above.
GameController::GameController() = default;
GameController::~GameController() = default;

// ------------------------------------------------------------------ creation

void GameController::Awake() {
    // A duplicate leaves before `live` is set, and that flag is what OnEnable, Start, OnDestroy
    // and OnApplicationPause test. The copy therefore never subscribes to anything and never takes
    // down the seams of the real root.
    if (engine::DestroyIfDuplicate(Instance, this)) return;
    Instance.Set(this);
    live = true;
    // Made ahead of the managers because the purchase and notification managers below are given
    // pointers into it.
    hosts = std::make_unique<RootHosts>(*this);
    // First, so that the fresh record below already stamps its dates with this root's clock.
    InstallRootSeams();

    iapManager = std::make_unique<IAPManager>(&hosts->purchases, false);
    LogCreated("purchase manager");
    // Must come before the save manager: GetTime falls back to the device clock while gdt is null,
    // so a record created in the other order would take its dates from the device instead of from
    // this service.
    gdt = std::make_unique<::GlobalDateTime>(this);
    LogCreated("network time");
    dataManager = std::make_unique<::DataManager>(*this);
    LogCreated("save manager");
    ownedNotificationManager = std::make_unique<::NotificationManager>(&hosts->notifications);
    notificationManager = ownedNotificationManager.get();
    LogCreated("notification manager");
    int linked = 0;
    for (WorldSettingsSO* world : worldSettings) {
        // An empty slot is passed over, not removed, because a world's position in this list is
        // its number.
        if (!world) continue;
        world->InitWorldSettings();
        ++linked;
    }
    LogCreated("linked " + std::to_string(linked) + " worlds");
    welcomeBackChecked = false;
    dailyRewardChecked = false;
    fluxIndex = 0;
    isTestingBuild = false;
    // Both sets start the run as not configured remotely. FoodTruckFromPlayFab and
    // SeasonalEventFromPlayFab later hand them a definition together with the PLAYFAB state.
    if (foodTruck) foodTruck->SetConfiguredRemotely(FoodTruckLevelSet::STATE::NONE);
    if (seasonalEvent) seasonalEvent->SetConfiguredRemotely(FoodTruckLevelSet::STATE::NONE);
    engine::Time::SetTargetFrameRate(kTargetFrameRate);
    LogCreated("frame rate " + std::to_string(kTargetFrameRate));
    // The tables are loaded once per run; tables a test parsed before the root was made are kept.
    if (!Localization::IsInitialized()) Localization::Initialize();
    LogCreated("localization");

    // The root may sit below other nodes, so the topmost ancestor is what gets kept across scene
    // changes; keeping a child alone would not protect it from the removal of its parents.
    engine::Node* root = GetNode();
    while (root->Parent()) root = root->Parent();
    engine::SceneManager::DontDestroyOnLoad(root);
    // The subscription stays until OnDestroy, so later scene loads call WireServices as well. That
    // is harmless because it acts once, and Start repeats the call for a root whose scene load did
    // not reach this handler.
    startSceneLoaded = engine::SceneManager::SceneLoaded.Add([this](engine::Scene&) { WireServices(); });
}

void GameController::OnEnable() {
    if (!live) return;
    // Both handlers are kept in one set, which OnDisable empties. Disabling and enabling the root
    // again therefore leaves one handler per event, and a win is not counted twice.
    levelEvents += LevelEvents::OnGameWin.Add([this] { OnGameWon(); });
    levelEvents += LevelEvents::OnGameLose.Add([this] { OnGameLost(); });
}

void GameController::OnDisable() {
    levelEvents.Reset();
}

void GameController::Start() {
    if (live) WireServices();
}

void GameController::OnDestroy() {
    if (!live) return;
    // The subscriptions go first, so that no level end or scene load can call into this root while
    // its seams are being removed. The instance slot is cleared last, and only if it still points
    // here.
    levelEvents.Reset();
    serviceWiring.Reset();
    startSceneLoaded.Reset();
    RemoveRootSeams();
    Instance.ClearIf(this);
}

void GameController::OnApplicationPause(bool paused) {
    if (!live) return;
    // A paused app may be killed without another frame: the saves still with the writer go to disk first.
    if (paused && dataManager) dataManager->FlushSaves();
    if (!notificationManager) return;
    if (paused) {
        notificationManager->SendOnPauseNotifications();
    } else {
        notificationManager->CancelOnPauseNotifications();
    }
}

// ------------------------------------------------------------------ properties

NewPlayerData* GameController::PlayerData() const {
    // The save manager owns the record and SetPlayerData can put another in its place, so the
    // methods here ask for it on each call instead of keeping the pointer.
    return dataManager ? dataManager->PlayerData() : nullptr;
}

void GameController::SetPlayerData(std::unique_ptr<NewPlayerData> data) {
    if (!dataManager) {
        Log::Warning("GameController: a player record was set on a root without a save manager; it is dropped");
        return;
    }
    dataManager->SetPlayerData(std::move(data));
}

const InAppSO* GameController::InAppPurchases() const {
    return gameSettings ? gameSettings->InAppSO() : nullptr;
}

::DailyQuestManager* GameController::DailyQuestManager() const {
    NewPlayerData* record = PlayerData();
    return record ? &record->QuestManager() : nullptr;
}

::PiggyBank* GameController::PiggyBank() const {
    NewPlayerData* record = PlayerData();
    return record ? &record->PiggyBank() : nullptr;
}

// ------------------------------------------------------------------ level results

void GameController::OnGameWon() {
    NewPlayerData* record = PlayerData();
    // Event levels have their own results: the coin and gem counts and both world-map flags are
    // cleared, so nothing from an earlier regular level is shown again. A festival win also marks
    // its restaurant's level as passed. Festival and seasonal wins return a heart; a food-truck
    // win does not, in line with OnGameLost, which counts no lost heart for the food truck.
    if (std::optional<EVENT_TYPE> event = EventTypeOf(currentLevel)) {
        lastGameCoinsWon = 0;
        lastGameGemsWon = 0;
        JustWonGame = false;
        JustWonKey = false;
        if (*event == EVENT_TYPE::FOOD_FESTIVAL) {
            if (record) record->FoodFestivalData().PassLevel(foodFestivalRestaurant);
            ReturnHeartBelowMax();
        } else if (*event == EVENT_TYPE::SEASONAL) {
            ReturnHeartBelowMax();
        }
        if (FirebaseManager::Instance() && AnalyticsReports::Get()) AnalyticsReports::Get()->LogGameWin();
    } else {
        PlayerProgressData* progress = record ? record->progress.get() : nullptr;
        // A key comes from a ticket level, but not from a replay of a level that already has three
        // stars (isFarmLevel).
        if (currentLevel && currentLevel->ticketLevel && !isFarmLevel && progress) {
            JustWonKey = true;
            // Taken before PassCurrentLevel runs below, so it is the index of the level just
            // played.
            KeyLevelIndex = progress->CurrentLevelIndex();
            progress->SetRecountKeys();
        }
        // The coins live in the running level, not in the record; when no level is running the
        // result is 0.
        const std::optional<LevelTally> level = LevelFacts::Running();
        lastGameCoinsWon = level ? level->currentCoins : 0;
        // Has to be read before PassCurrentLevel changes the level's standing. A level won at
        // TWO_STAR gives 1 gem; one won at a lower or higher standing gives 0.
        const LevelData* played = progress ? progress->CurrentLevelData() : nullptr;
        // The third star is earned by winning from two stars.
        lastGameGemsWon = played && played->LevelDifficulty() == LEVEL_DIFFICULTY::TWO_STAR ? 1 : 0;
        // Reported before the pass, while the progress still describes the level as it was played.
        if (FirebaseManager::Instance() && AnalyticsReports::Get()) AnalyticsReports::Get()->LogGameWin();
        if (progress) progress->PassCurrentLevel();
        ReturnHeartBelowMax();
        JustWonGame = true;
    }
    // Shared by event and regular wins: the boosts are used up and the losing streak ends.
    FinishGame();
    consecutiveLostCount = 0;
}

void GameController::OnGameLost() {
    if (FirebaseManager::Instance() && AnalyticsReports::Get()) AnalyticsReports::Get()->LogGameLost();
    NewPlayerData* record = PlayerData();
    // An empty optional compares unequal to any event type, so a regular level, or no level at
    // all, is treated as one that costs a heart.
    const bool foodTruckLevel = EventTypeOf(currentLevel) == EVENT_TYPE::FOODTRUCK;
    // The heart itself was taken when the level started; this only lets the world map show the loss.
    if (!foodTruckLevel && record && !record->EnergyData().HasInfiniteEnergy()) ++lastGameHatLost;
    FinishGame();
    ++consecutiveLostCount;
}

// Called after a win and after a loss alike, so a boost chosen for one level does not carry over
// into the next.
void GameController::FinishGame() {
    enableMultipleCost = enableInstantCook = enableNoBurn = false;
    blockMultipleCost = blockInstantCook = blockNoBurn = false;
}

// Gives back the heart a level cost without going over the limit. With MaxHearts at 5, a count of
// 4 becomes 5, while 5, or 7 from some other source, stays as it is.
void GameController::ReturnHeartBelowMax() {
    NewPlayerData* record = PlayerData();
    if (!record || !gameSettings) return;
    PlayerEnergyData& energy = record->EnergyData();
    if (energy.CurrentEnergy() < gameSettings->MaxHearts()) energy.SetCurrentEnergy(energy.CurrentEnergy() + 1, true);
}

// ------------------------------------------------------------------ hearts

void GameController::AddHeart() {
    NewPlayerData* record = PlayerData();
    if (!record) return;
    // There is no check against MaxHearts here, unlike in ReturnHeartBelowMax: a player with 5 of
    // 5 is set to 6.
    record->EnergyData().SetCurrentEnergy(record->EnergyData().CurrentEnergy() + 1, true);
}

void GameController::ResetHeart(bool callEvent) {
    // Logged before the checks below, so the event is sent even when there is no record or no
    // settings to fill from.
    if (FirebaseManager* firebase = FirebaseManager::Instance()) firebase->LogSimpleEvent("FillHearts");
    NewPlayerData* record = PlayerData();
    if (!record || !gameSettings) return;
    // The count is set, not raised: with a maximum of 5, both 2 and 7 become 5.
    record->EnergyData().SetCurrentEnergy(gameSettings->MaxHearts(), callEvent);
}

// ------------------------------------------------------------------ game clock

DateTime GameController::GetTime() const {
    // The device clock answers only while gdt is null, as in the first steps of Awake.
    return gdt ? gdt->GetGlobalDateTime() : DeviceClock::UtcNow();
}

DateTime GameController::GetTimeWithLocalZoneOffset() const {
    return GetTime().ToLocalTime();
}

DateTime GameController::GetTimeToday() const {
    return GetTime().Date();
}

DateTime GameController::GetTimeTodayWithLocalZoneOffset() const {
    // The zone shift comes before the cut to midnight, and the order matters. At 23:30 universal
    // time in a zone two hours ahead it is already 01:30 of the next day, so this returns that
    // next day while GetTimeToday still returns the earlier one.
    return GetTimeWithLocalZoneOffset().Date();
}

bool GameController::IsTimeFromInternet() const {
    return gdt && gdt->IsTimeFromInternet();
}

void GameController::ResetGdt() {
    if (gdt) gdt->InitializePlugin();
}

// ------------------------------------------------------------------ progress helpers

bool GameController::IsFirstSession() const {
    NewPlayerData* record = PlayerData();
    // A missing record counts as a first session, the same as a last unlocked world of -1.
    return !record || record->Progress().GetLastWorldUnlocked() == -1;
}

int GameController::GetAvailableWorlds() const {
    int available = 0;
    for (const WorldSettingsSO* world : worldSettings) available += world && world->Available() ? 1 : 0;
    return available;
}

namespace {

// The player's current world and restaurant, and that world's restaurant count (0 for a world past the content).
struct RestaurantPlace {
    int world = 0;
    int restaurant = 0;
    int restaurants = 0;
};

// Without a record the place is all zeros, which the two callers below read as being past the last
// restaurant: they answer restaurant 0 of world 1.
RestaurantPlace CurrentPlace(const GameController& root) {
    RestaurantPlace place;
    NewPlayerData* record = root.PlayerData();
    if (!record) return place;
    place.world = record->Progress().CurrentWorldIndex();
    place.restaurant = record->Progress().CurrentRestaurantIndex();
    // Covers a negative number, one past the list and an empty slot. In these cases the count
    // stays 0 but the world number is still returned as recorded.
    if (place.world >= 0 && place.world < static_cast<int>(root.worldSettings.size()) &&
        root.worldSettings[place.world]) {
        place.restaurants = static_cast<int>(root.worldSettings[place.world]->restaurants.size());
    }
    return place;
}

}  // namespace

int GameController::GetNextRestaurantIndex() const {
    RestaurantPlace place = CurrentPlace(*this);
    // In a world of 5 restaurants, restaurant 3 leads to 4, and restaurant 4 leads to 0, the first
    // one of the following world. A count of 0 also gives 0.
    return place.restaurant < place.restaurants - 1 ? place.restaurant + 1 : 0;
}

int GameController::GetWorldIndexNextRestaurant() const {
    RestaurantPlace place = CurrentPlace(*this);
    // Uses the same boundary as GetNextRestaurantIndex, so the two results belong together: in
    // world 2 with 5 restaurants, restaurant 3 stays in world 2 and restaurant 4 moves to world 3.
    // From the last world the result is one past the end of worldSettings, so a caller must check
    // it before using it as an index.
    return place.restaurant >= place.restaurants - 1 ? place.world + 1 : place.world;
}

bool GameController::PrepareForLoadFirstLevel(std::string* error) {
    InitDiagnostics::LogStage("ftue", "prepare_first_level_start");
    // Runs before the level is looked up and made current, so the first level already has any
    // remote tuning in it. A failed tuning does not stop the set-up.
    UpdateRemoteLevels();
    std::string problem;
    // Each step takes the first entry of the list found by the step before, and an empty list or
    // null entry turns the rest of the chain null. The single check of `level` below therefore
    // covers all four steps.
    WorldSettingsSO* world = worldSettings.empty() ? nullptr : worldSettings.front();
    RestaurantSO* restaurant = world && !world->restaurants.empty() ? world->restaurants.front() : nullptr;
    LevelSO* slot =
        restaurant && !restaurant->restaurantLevels.empty() ? restaurant->restaurantLevels.front() : nullptr;
    LevelDifficultySO* level = slot && !slot->levelDifficulty.empty() ? slot->levelDifficulty.front() : nullptr;
    NewPlayerData* record = PlayerData();
    // Only the first thing found missing is reported. The play state and the record are untouched
    // until every check has passed, so a false result leaves no half-chosen level behind.
    if (!level) {
        problem = "the content has no first level (world 0, restaurant 0, level 0, difficulty 0)";
    } else if (!record) {
        problem = "there is no player record";
    } else if (!customers) {
        problem = "the customer kinds are missing";
    }
    if (!problem.empty()) {
        InitDiagnostics::LogStage("ftue", "prepare_first_level_failed", problem);
        if (error) *error = problem;
        return false;
    }
    currentWorld = world;
    currentWorldAssetBundle = worldAssetBundle;
    currentRestaurant = restaurant;
    currentLevel = level;
    record->Progress().SetCurrentWorldIndex(0, true);
    record->Progress().SetRestaurant(0, currentRestaurant);
    AllowedCustomers = customers->GetCustomers(0);
    InitDiagnostics::LogStage("ftue", "prepare_first_level_ready");
    return true;
}

void GameController::UpdateRemoteLevels() {
    // Must stay ahead of the next line, which uses the instance without a null check.
    if (!FirebaseManager::IsReady()) return;
    const std::string text = FirebaseManager::Instance()->GetLevel1Tuning();
    if (text.empty()) {
        InitDiagnostics::LogStage("ftue", "remote_level_missing");
        return;
    }
    // Outside input: a record that does not parse, or names no variant of world 0, changes nothing.
    RemoteLevel record;
    std::string error;
    // The bare word null is valid JSON but holds no record, so it gets its own diagnostics stage
    // instead of being logged as a failed parse.
    if (text == "null") {
        InitDiagnostics::LogStage("ftue", "remote_level_parse_null");
        return;
    }
    if (!RemoteLevel::FromJsonText(text, record, error)) {
        InitDiagnostics::LogStage("ftue", "remote_level_apply_failed", error);
        return;
    }
    // Builds the text for a bad index: index 5 in a list of 3 reads "index 5 is outside 0..2". The
    // count becomes an int before 1 is subtracted, so an empty list reads "0..-1" and not a huge
    // wrapped number.
    auto outOfRange = [](const char* what, int index, size_t count) {
        return std::string(what) + " index " + std::to_string(index) + " is outside 0.." +
               std::to_string(static_cast<int>(count) - 1);
    };
    const WorldSettingsSO* world = worldSettings.empty() ? nullptr : worldSettings.front();
    if (!world) {
        InitDiagnostics::LogStage("ftue", "remote_level_apply_failed", "there is no world 0");
        return;
    }
    // The three indexes are checked from the outside in, because each one is looked up in the list
    // that the previous one selected. Both ends are tested, since the numbers come from outside
    // and may be negative.
    if (record.rs < 0 || record.rs >= static_cast<int>(world->restaurants.size())) {
        InitDiagnostics::LogStage("ftue", "remote_level_apply_failed",
                                  outOfRange("restaurant", record.rs, world->restaurants.size()));
        return;
    }
    const RestaurantSO* restaurant = world->restaurants[record.rs];
    if (record.lvl < 0 || record.lvl >= static_cast<int>(restaurant->restaurantLevels.size())) {
        InitDiagnostics::LogStage("ftue", "remote_level_apply_failed",
                                  outOfRange("level", record.lvl, restaurant->restaurantLevels.size()));
        return;
    }
    const LevelSO* slot = restaurant->restaurantLevels[record.lvl];
    if (record.df < 0 || record.df >= static_cast<int>(slot->levelDifficulty.size())) {
        InitDiagnostics::LogStage("ftue", "remote_level_apply_failed",
                                  outOfRange("difficulty", record.df, slot->levelDifficulty.size()));
        return;
    }
    // The tuning goes into the loaded level object itself, not into a copy, so whoever reads this
    // level afterwards gets the tuned values. The level can still refuse a record whose indexes
    // were valid.
    if (!slot->levelDifficulty[record.df]->ApplyRemoteLevel(record)) {
        InitDiagnostics::LogStage("ftue", "remote_level_apply_failed", "the level refused the record's tuning");
        return;
    }
    InitDiagnostics::LogStage("ftue", "remote_level_applied");
}

// ------------------------------------------------------------------ service lists

std::vector<IPlugin*> GameController::GetCorePlugins() const {
    // The pointers are borrowed from this root and from the services' own instances; whoever takes
    // the list must not delete them.
    std::vector<IPlugin*> plugins;
    if (iapManager) plugins.push_back(iapManager.get());
    if (gdt) plugins.push_back(gdt.get());
    if (FirebaseManager* firebase = FirebaseManager::Instance()) plugins.push_back(firebase);
    return plugins;
}

std::vector<IPlugin*> GameController::GetSecondaryPlugins() const {
    std::vector<IPlugin*> plugins;
    if (FacebookManager* facebook = FacebookManager::Instance()) plugins.push_back(facebook);
    if (TenjinManager* tenjin = TenjinManager::Instance()) plugins.push_back(tenjin);
    if (PluginUtils::AdsManager* ads = PluginUtils::AdsManager::Instance()) plugins.push_back(ads);
    if (notificationManager) plugins.push_back(notificationManager);
    return plugins;
}

std::vector<IPlugin*> GameController::GetPlugins() const {
    std::vector<IPlugin*> plugins = GetCorePlugins();
    std::vector<IPlugin*> secondary = GetSecondaryPlugins();
    plugins.insert(plugins.end(), secondary.begin(), secondary.end());
    return plugins;
}

// ------------------------------------------------------------------ connectivity

void GameController::CheckInternet(std::function<void(bool)> onResponse, engine::Component* owner, bool playfabLogin) {
    (void)StartRoutine(ConnectivityProbe(std::move(onResponse), engine::Ref<engine::Component>(owner), playfabLogin));
}

// The callback and the owner are taken by value because the routine goes on for several frames
// after CheckInternet has returned. Each path waits at least one frame before it reports, so the
// callback does not run inside the call that asked for the probe.
engine::Routine GameController::ConnectivityProbe(std::function<void(bool)> onResponse,
                                                  engine::Ref<engine::Component> owner, bool playfabLogin) {
    // A response whose owner is gone is dropped.
    auto report = [&onResponse, &owner](bool connected) {
        if (owner && onResponse) onResponse(connected);
    };
    co_await engine::Wait::NextFrame();
    // The cheap answers come first: a device with no network is offline without a request being
    // sent, and the loading screen is not shown for it.
    if (DeviceInfo::InternetReachability() == Reachability::NotReachable) {
        co_await engine::Wait::EndOfFrame();
        report(false);
        co_return;
    }
    if (playfabLogin && BackendSession::LoggedIn()) {
        co_await engine::Wait::EndOfFrame();
        report(true);
        co_return;
    }
    // The address comes from the identifiers, then from the configuration, then from the built-in
    // fallback. If it is still empty after that, there is nothing to ask and the probe reports
    // connected.
    std::string url = gameIDsSO ? gameIDsSO->ConnectivityTestUrl() : std::string();
    if (url.empty()) url = AppConfig::GetString("connectivityTestUrl", kFallbackConnectivityUrl);
    if (url.empty()) {
        co_await engine::Wait::EndOfFrame();
        report(true);
        co_return;
    }
    SceneLoader* loader = SceneLoader::instance.Get();
    if (loader) loader->ShowLoadingScreen();
    std::unique_ptr<WebRequest> request = WebRequest::Get(url, connectivityTimeoutSeconds);
    // Unscaled time, so the time-out also runs out while the game is paused at time scale 0.
    const double started = engine::Time::UnscaledNowDouble();
    // The request's own time-out is backed by one here: a request still going after it is stopped, which ends it
    // as a connection error.
    engine::WaitFor completed = engine::Wait::Until([&request, started] {
        // The request moves forward when it is polled, so this condition both drives it and tests
        // it.
        request->Poll();
        // The small tolerance absorbs rounding in the clock: with a limit of 6 seconds, an elapsed
        // time of 5.9999999 already counts as over instead of costing another frame.
        if (!request->IsDone() && engine::Time::UnscaledNowDouble() - started >= connectivityTimeoutSeconds - 1e-6) {
            request->Abort();
        }
        return request->IsDone();
    });
    co_await completed;
    // Looked up again rather than reused, because the wait may have lasted seconds and the loader
    // found before it may be gone by now.
    if ((loader = SceneLoader::instance.Get())) loader->HideLoadingScreen();
    // Copied out before the request is released on the next line. The loading screen is already
    // hidden by then, so the callback is free to open a window of its own.
    const WebRequest::Result result = request->State();
    request.reset();
    co_await engine::Wait::EndOfFrame();
    // Only the transport's failures count as offline; an answer that could not be processed still came back.
    report(result != WebRequest::Result::ConnectionError && result != WebRequest::Result::ProtocolError);
}

// ------------------------------------------------------------------ remote event definitions

void GameController::FoodTruckFromPlayFab(const PlayFabFoodTruck& record) {
    if (foodTruck) {
        foodTruck->ApplyRemoteConfig(record, FoodTruckLevelSet::STATE::PLAYFAB);
    } else {
        Log::Warning("GameController: a food-truck definition arrived before the food truck's levels exist");
    }
    // Done even when the level set is missing, so the player's record still receives the
    // definition.
    if (NewPlayerData* player = PlayerData()) player->FoodTruckData().SetFoodTruckData(record);
}

void GameController::SeasonalEventFromPlayFab(const PlayFabFoodTruck& record) {
    if (seasonalEvent) {
        // The seasonal event uses the food truck's definition and level-set types, but has its own
        // level set and its own part of the player record.
        seasonalEvent->ApplyRemoteConfig(record, FoodTruckLevelSet::STATE::PLAYFAB);
    } else {
        Log::Warning("GameController: a seasonal definition arrived before the seasonal event's levels exist");
    }
    if (NewPlayerData* player = PlayerData()) player->SeasonalEventData().SetFoodTruckData(record);
}

void GameController::FoodFestivalFromPlayFab(const PlayFabFoodFestival& record) {
    if (foodFestival) {
        foodFestival->RemoteConfig(record, FoodFestivalLevelSet::STATE::PLAYFAB);
    } else {
        Log::Warning("GameController: a festival definition arrived before the festival's levels exist");
    }
    if (NewPlayerData* player = PlayerData()) player->FoodFestivalData().Init(record);
}

// ------------------------------------------------------------------ window chain and draws

int GameController::FluxIndex() const {
    Log::Info("FluxIndex " + std::to_string(fluxIndex));
    return fluxIndex;
}

void GameController::IncrementFluxIndex(int length) {
    // A length of 0 would make the remainder below a division by zero, and a negative one has no
    // meaning as a chain; the step stays where it was.
    if (length <= 0) {
        Log::Warning("GameController: a window chain of length " + std::to_string(length) + " has no next step");
        return;
    }
    // Wraps at the end: in a chain of 4, step 3 goes to 0. A step left over from a longer chain is
    // brought back into range too, as 6 becomes 3.
    fluxIndex = (fluxIndex + 1) % length;
}

namespace {

// Shuffles the whole bag in place and takes its first entry.
template <class Bag>
typename Bag::value_type Draw(Bag& bag) {
    // The bag must not be empty, so each caller refills it first. Shuffling again before each draw
    // does not upset the shares, which depend on what is left in the bag and not on its order.
    VrelUtils::Shuffle(bag);
    // Stored as value_type and not with auto: for a vector<bool>, front() returns a proxy into the
    // bag, which would no longer stand for the drawn entry after the erase.
    typename Bag::value_type first = bag.front();
    bag.erase(bag.begin());
    return first;
}

}  // namespace

bool GameController::GetCoinVideoRewardProbability() {
    if (coinVideoRewardProbability.empty()) {
        // Without settings p stays 0 and the whole bag is false.
        int p = 0;
        if (gameSettings) {
            // Chosen when the bag is refilled, so a first purchase made halfway through a bag
            // takes effect with the next one.
            p = BackendSession::TotalPurchaseValue() == 0 ? gameSettings->NonPayerCoinRewardProbability()
                                                          : gameSettings->PayerCoinRewardProbability();
        }
        // The first p entries are true: p = 3 gives three true and six false. A p of 0 or less
        // gives no true entry, and 9 or more gives nothing else.
        for (int i = 0; i < kCoinVideoBagSize; ++i) coinVideoRewardProbability.push_back(i < p);
    }
    return Draw(coinVideoRewardProbability);
}

int GameController::GetLoseStreakChefText() {
    // The bag holds the text numbers 0 to 5. Texts do not repeat within a bag, but the last one of
    // a bag can come up again as the first of the next.
    if (loseStreakChefText.empty()) {
        for (int i = 0; i < maxLoseStreakChefText; ++i) loseStreakChefText.push_back(i);
    }
    return Draw(loseStreakChefText);
}

int GameController::GetLoseChefText() {
    if (loseChefText.empty()) {
        for (int i = 0; i < maxLoseChefText; ++i) loseChefText.push_back(i);
    }
    return Draw(loseChefText);
}

// ------------------------------------------------------------------ purchase grants

void GameController::GiveIAP(int indexOfPurchase, BUY_SOURCE source) {
    const InAppSO* shop = InAppPurchases();
    const InApp* pack = shop ? shop->GetInApp(indexOfPurchase) : nullptr;
    NewPlayerData* record = PlayerData();
    // Both are checked before the first write, so a failed grant changes nothing in the record and
    // is not reported as a purchase.
    if (!pack || !record) {
        Log::Error("GameController: no gem pack " + std::to_string(indexOfPurchase) + " to grant");
        return;
    }
    record->Inventory().AddGems(pack->Amount());
    if (pack->InfLivesMinutes() > 0) record->EnergyData().AddInfiniteEnergyTime(pack->InfLivesMinutes());
    if (FirebaseManager::Instance() && AnalyticsReports::Get())
        AnalyticsReports::Get()->LogPurchase(*pack, source, false);
    if (FacebookManager* facebook = FacebookManager::Instance()) facebook->LogPurchase(pack->Name());
}

void GameController::ApplyBundle(const BundleInApp& bundle, BUY_SOURCE source, bool gemsAndHearts) {
    NewPlayerData* record = PlayerData();
    if (!record) {
        Log::Error("GameController: no player record to grant " + bundle.Name() + " to");
        return;
    }
    if (gemsAndHearts) record->Inventory().AddGems(bundle.GemAmount());
    const std::vector<int>& powerups = bundle.Powerups();
    // The position in the list is the power-up's number and the value is how many to add: {2, 0,
    // 1} adds two of number 0, none of number 1 and one of number 2.
    for (size_t i = 0; i < powerups.size(); ++i) record->Inventory().AddPowerup(static_cast<int>(i), powerups[i]);
    if (gemsAndHearts && bundle.MinsInfiniteHats() > 0) {
        record->EnergyData().AddInfiniteEnergyTime(bundle.MinsInfiniteHats());
    }
    // Reported after the record has been written, and whichever parts of the bundle were granted.
    if (FirebaseManager::Instance() && AnalyticsReports::Get()) AnalyticsReports::Get()->LogPurchase(bundle, source);
    if (FacebookManager* facebook = FacebookManager::Instance()) facebook->LogPurchase(bundle.Name());
}

void GameController::GiveBundle(int indexOfPurchase, BUY_SOURCE source) {
    const InAppSO* shop = InAppPurchases();
    const BundleInApp* bundle = shop ? shop->GetBundle(indexOfPurchase) : nullptr;
    if (!bundle) {
        Log::Error("GameController: no bundle " + std::to_string(indexOfPurchase) + " to grant");
        return;
    }
    ApplyBundle(*bundle, source, true);
}

void GameController::GiveStarterPack(int indexOfPurchase, BUY_SOURCE source) {
    const InAppSO* shop = InAppPurchases();
    const BundleInApp* pack = shop ? shop->GetStarterPack(indexOfPurchase) : nullptr;
    if (!pack) {
        Log::Error("GameController: no starter pack " + std::to_string(indexOfPurchase) + " to grant");
        return;
    }
    // Closed only once the pack has been found, so an unknown index leaves the offer open.
    if (NewPlayerData* record = PlayerData()) record->StarterPackData().FinishOffer();
    ApplyBundle(*pack, source, true);
}

// The caller passes the bundle itself instead of an index, so no lookup can fail here; a missing
// record is the one thing that stops the grant.
void GameController::GiveSeasonalBundleOffer(const BundleInApp& bundle, BUY_SOURCE source, engine::Vec3 /*position*/) {
    ApplyBundle(bundle, source, true);
}

void GameController::GiveMomentumOffer(int indexOfPurchase, BUY_SOURCE source) {
    const InAppSO* shop = InAppPurchases();
    const BundleInApp* offer = shop ? shop->GetMomentumOffer(indexOfPurchase) : nullptr;
    if (!offer) {
        Log::Error("GameController: no momentum offer " + std::to_string(indexOfPurchase) + " to grant");
        return;
    }
    // With false, just the power-ups are given: gems or endless-heart minutes listed in the offer
    // are left out, though the purchase is still reported.
    ApplyBundle(*offer, source, false);
}

// ------------------------------------------------------------------ restarts

void GameController::LoadStartScene(bool allowSave) {
    if (SceneLoader* loader = SceneLoader::instance.Get()) {
        // A restart asked during a change (its bundle check's "no connection" pop-up) would otherwise be ignored
        // while the change waits for ever.
        loader->EndChange();
        loader->LoadScene(kStartScene, allowSave, false, "", "", SCENE_LOADER_MODE::DEFAULT);
        return;
    }
    Log::Warning("GameController: no scene loader; the start scene loads without the loading screen");
    // This path bypasses the loader, so allowSave has no effect on it.
    engine::SceneManager::LoadScene(kStartScene);
}

void GameController::RestartGame() {
    Log::Info("Restart the GAME");
    // Restarts asked for from a window shown at time scale 0 must not start the game frozen.
    engine::Time::SetTimeScale(1);
    BackendSession::LogOutPlayer();
    // The flag is static, so it survives the scene change; it has to be set before the load begins
    // for the start scene to find it.
    InitController::GameRestart = true;
    LoadStartScene(false);
}

void GameController::DebugRestart() {
    Log::Info("Restart the GAME");
    InitController::GameRestart = true;
    LoadStartScene(true);
}

void GameController::ResetAllProgress() {
    if (notificationManager) notificationManager->CancelAllNotifications();
    // This root is not rebuilt by the reload, so flags in its memory must be cleared by hand, or
    // the world map would still act on a win from before the reset.
    JustWonGame = false;
    JustWonKey = false;
    PlayingForLastKey = false;
    if (dataManager) dataManager->ResetLocalDataAndSave();
    InitController::GameRestart = true;
    BackendSession::LogOutPlayer();
    // Comes after the data reset and the log-out, so that anything those two steps leave in the
    // preferences is wiped as well.
    Preferences::DeleteAll();
    // The sign-in token would log the next player in as this one.
    SecureStore::Delete(kSignInTokenKey);
    LoadStartScene(false);
}

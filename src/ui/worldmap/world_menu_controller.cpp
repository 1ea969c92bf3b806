// The world map's scene controller.
#include "ui/worldmap/world_menu_controller.h"

#include <string>

#include "core/audio_manager.h"
#include "core/game_controller.h"
#include "core/game_sounds.h"
#include "core/scene_loader.h"
#include "core/window_closer.h"
#include "data/content/customers_so.h"
#include "data/content/daily_login_reward.h"
#include "data/content/level_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/game_event.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/player/piggy_bank.h"
#include "data/player/player_energy_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/restaurant_data.h"
#include "data/player/world_data.h"
#include "data/save/remote_level.h"
#include "online/backend/play_fab_controller.h"
#include "online/backend/play_fab_title_data.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "ui/worldmap/insufficient_keys_panel.h"
#include "ui/worldmap/new_restaurant_panel.h"
#include "ui/worldmap/restaurant_completed_panel.h"
#include "ui/worldmap/restaurant_levels_details.h"
#include "ui/worldmap/restaurant_panel_controller.h"
#include "ui/worldmap/world_interface.h"
#include "ui/worldmap/world_restaurant.h"

// Runs one world's map: it ties the content's restaurants to the spots in the scene, brings the
// player's progress up to date, creates the interface and decides what the player sees on arrival.
// Awake fills restaurantsSettings, which nearly everything else reads; Start then prepares
// progress, builds the interface and ends in GameFlux, which picks the win, loss or tutorial path.
// Those paths, the map presses and the key searches meet in SelectRestaurant, which opens the
// restaurant panel. InterruptAutoOpen is the same variable as WindowCloser's, so a write through
// either name stops a pending automatic opening.
bool& WorldMenuController::InterruptAutoOpen = WindowCloser::InterruptAutoOpen;

namespace {
// The int exists only so that the registration runs during static initialisation. The callback
// puts the shared flag back to false, since SelectRestaurant in this file only ever sets it to
// true.
const int interruptReset = engine::ResetRegistry::Register([] { WorldMenuController::InterruptAutoOpen = false; });

std::string Flag(std::string_view text, bool value) {
    std::string line(text);
    line += value ? "True" : "False";
    return line;
}

// Null means either no game controller or no player data. A non-null result therefore also proves
// that GameController::Instance was set at that moment, which the methods started from Start rely
// on.
NewPlayerData* Player() {
    return GameController::Instance ? GameController::Instance->PlayerData() : nullptr;
}
}  // namespace

// Must run before Start, which gives up when restaurantsSettings is empty. With a bad world index
// the list is left as it was and the spots are still initialised below, so the scene comes up
// without this world's data instead of failing.
void WorldMenuController::Awake() {
    GameController* gc = GameController::Instance.Get();
    if (!gc || myWorldIndex < 0 || myWorldIndex >= static_cast<int>(gc->worldSettings.size()) ||
        !gc->worldSettings[myWorldIndex]) {
        Log::Error("WorldMenuController: no world " + std::to_string(myWorldIndex) + " to show");
    } else {
        gc->currentWorld = gc->worldSettings[myWorldIndex];
        gc->currentWorldAssetBundle = worldAssetBundle;
        restaurantsSettings = gc->currentWorld->restaurants;
    }
    for (size_t i = 0; i < worldRestaurants.size(); ++i) {
        // The scene may have more spots than the world has restaurants: with 8 spots and 6
        // definitions, spots 6 and 7 are initialised with a null definition.
        RestaurantSO* definition = i < restaurantsSettings.size() ? restaurantsSettings[i] : nullptr;
        if (worldRestaurants[i]) worldRestaurants[i]->InitWorldRestaurant(static_cast<int>(i), definition, this);
    }
    engine::Time::SetTargetFrameRate(30);
    // Sent only while logged in and when the last answer is old enough; new tuning comes back through
    // OnTitleDataUpdated.
    if (PlayFabController* backend = PlayFabController::Instance()) backend->TitleData().GetEverything(true);
}

// Handlers capture this, so they are gathered in one group that OnDisable drops together; a static
// event raised later then no longer reaches a disabled map. A new subscription to a static event
// belongs in this group too.
void WorldMenuController::OnEnable() {
    listeners += RestaurantPanelController::OnInsufficientKeys.Add([this](int r) { PromptInsufficientKeysWindow(r); });
    listeners += PlayFabTitleData::OnTitleDataUpdated.Add([this] { UpdateRestaurantSOWithRemoteConfig(); });
    listeners += InsufficientKeysPanel::OnFindKeys.Add([this] { FindKeysInWorld(); });
    listeners += WorldInterface::OnFindKeysInWorld.Add([this] { FindKeysInWorld(); });
    listeners += WorldInterface::OnFindPlayableLevel.Add([this] { FindPlayableLevel(); });
    listeners += RestaurantLevelsDetails::OnGiveFullRestaurantReward.Add([this] { GiveUnlockRestaurantReward(); });
    listeners += NewRestaurantPanel::OnNewRestaurantUnlocked.Add([this](int r) { UnlockOverriddenRestaurant(r); });
}

void WorldMenuController::OnDisable() {
    listeners.Reset();
}

// The order matters. Progress is brought up to date before the interface is created, the interface
// must exist before UpdateRestaurantImages because the new-restaurant marker comes from it, and
// GameFlux goes last because it may open windows at once.
void WorldMenuController::Start() {
    Log::Info(kWorldMapShown + ("World" + std::to_string(myWorldIndex + 1)));
    engine::Time::SetTimeScale(1);
    // -1 means no restaurant is waiting for its unlock step. FindNextNewRestaurant may set it
    // again further down, through UpdateRestaurantImages.
    _overriddenRestaurant = -1;
    if (!Player() || restaurantsSettings.empty()) return;
    // The hearts that fell due while the player was away from the map are there before the interface shows them.
    Player()->EnergyData().SyncWithServerTime(true);
    // Both checks use Player() without testing it, so they must stay below the early return above.
    CheckWorldData();
    CheckWorldDataIntegrity();

    engine::Node* made = engine::Resources::Instantiate(WorldInterface::kTemplatePath, canvasParent);
    worldInterface = made ? made->GetComponent<WorldInterface>() : nullptr;
    // Without an interface the map goes on: later steps test worldInterface and either skip their
    // window or move to the next step.
    if (worldInterface) {
        worldInterface->Init(WORLD_INTERFACE_MODE::WORLD);
        openRequests = worldInterface->OnRequestOpenRestaurant.Add([this](int r) { OpenRestaurant(r); });
    } else {
        std::string line = "WorldMenuController: no world interface at ";
        line += WorldInterface::kTemplatePath;
        Log::Error(line);
    }
    UpdateRestaurantImages();
    UpdateRestaurantSOWithRemoteConfig();
    if (worldAssetBundle && AudioManager::Instance) {
        AudioManager::Instance->PlayMusic(GameSounds::Clip(worldAssetBundle->worldBGM));
    }
    GameFlux();
}

// The current world is set first, because the calls after it and later readers such as
// CurrentWorldData work on whichever world is current.
void WorldMenuController::CheckWorldData() {
    PlayerProgressData& progress = Player()->Progress();
    progress.SetCurrentWorldIndex(myWorldIndex, true);
    progress.InitializeWorldRestaurants(static_cast<int>(restaurantsSettings.size()));
    progress.UpdateKeysInWorld(restaurantsSettings);
}

void WorldMenuController::CheckWorldDataIntegrity() {
    PlayerProgressData& progress = Player()->Progress();
    for (size_t i = 0; i < restaurantsSettings.size(); ++i) {
        if (restaurantsSettings[i]) {
            // Progress is checked against the number of levels the content has now. Restaurants
            // without a definition are skipped, but i still counts them, so the indexes stay
            // aligned.
            progress.CheckIntegrity(static_cast<int>(i),
                                    static_cast<int>(restaurantsSettings[i]->restaurantLevels.size()));
        }
    }
}

// Start calls this only after Player() proved non-null, which is why gc is used below without a
// test. The cases go by priority: an active tutorial step, then arrival from the world selector,
// then win or no win.
void WorldMenuController::GameFlux() {
    Log::Info("Entrando en GameFlux()");
    Log::Info(Flag("worldInterface es null? ", worldInterface == nullptr));
    Log::Info(Flag("TutorialManager es null? ", !tutorialStep));
    GameController* gc = GameController::Instance.Get();
    // A lesson armed for this arrival drives the map from here, once a won level's rewards have flown.
    if (tutorialStep && tutorialStep() != -1) {
        if (gc && gc->JustWonGame && worldInterface) WhenSceneShown(&WorldMenuController::ShowRewardsWithTutorial);
        return;
    }
    if (gc->ComingFromWorldSelector) {
        // The flag is used up here, so it suppresses the arrival flow for one visit and the next
        // arrival runs normally.
        gc->ComingFromWorldSelector = false;
        return;
    }
    if (gc->JustWonGame) {
        GameWinFlux();
    } else {
        GameLostFlux();
    }
}

// Rewards are played only when gems went into the piggy bank in the last level or the event count
// is above zero. Otherwise the flow goes straight to the game window.
void WorldMenuController::GameWinFlux() {
    NewPlayerData* player = Player();
    const bool rewards = player->PiggyBank().HasAddedGemsInlastLevel() || player->GameEvent().Count() > 0;
    WhenSceneShown(rewards ? &WorldMenuController::ShowRewards : &WorldMenuController::SetUpGameWindowFlux);
}

void WorldMenuController::ShowRewards() {
    if (!worldInterface) {
        AfterShowRewards();
        return;
    }
    // Subscribed before the animation is started, so an end signal raised immediately is not
    // missed. The handler drops its own subscription, because later feedback must not run
    // AfterShowRewards again.
    rewardsLanded = WorldInterface::OnFinishRewardFeedback.Add([this] {
        rewardsLanded.Reset();
        AfterShowRewards();
    });
    worldInterface->ShowRewardsFromLastLevel(RestaurantPosition(CurrentRestaurantIndex()));
}

void WorldMenuController::ShowRewardsWithTutorial() {
    if (worldInterface)
        worldInterface->ShowRewardsFromLastLevelWithTutorial(RestaurantPosition(CurrentRestaurantIndex()));
}

// Gives a usable position for any index: one out of range or with an empty spot falls back to this
// controller's own node.
engine::Vec3 WorldMenuController::RestaurantPosition(int restaurantIndex) const {
    if (restaurantIndex >= 0 && restaurantIndex < static_cast<int>(worldRestaurants.size()) &&
        worldRestaurants[restaurantIndex])
        return worldRestaurants[restaurantIndex]->GetNode()->Position();
    return GetNode()->Position();
}

void WorldMenuController::AfterShowRewards() {
    GameController* gc = GameController::Instance.Get();
    // Winning a key while playing for the last one goes back to the restaurant; every other result
    // continues with the game window.
    if (gc && gc->PlayingForLastKey && gc->JustWonKey) {
        Log::Info("QUIBEX SKIPPING GAMEWINDOWFLUX OPEN RESTAURANT");
        if (worldInterface) worldInterface->RequestOpenCurrentRestaurant();
        return;
    }
    SetUpGameWindowFlux();
}

// Runs whenever the last game was not a win, which includes arriving without having played. The
// first matching case wins: hat lost, pending restaurant reward, completed world, restaurant shop
// requested, then the plain game window.
void WorldMenuController::GameLostFlux() {
    GameController* gc = GameController::Instance.Get();
    NewPlayerData* player = Player();
    if (gc->lastGameHatLost >= 1) {
        WhenSceneShown(&WorldMenuController::AfterHatLost);
        return;
    }
    WorldData* world = player->CurrentWorldData();
    if (world && world->AnyRestaurantRewardToGive()) {
        GiveUnlockRestaurantReward();
        return;
    }
    const RestaurantSO* last = restaurantsSettings.back();
    // The full key count of the world is the last restaurant's threshold plus one key per level in
    // it: a threshold of 40 with 10 levels gives 50. The comparison is exact, so this total must
    // match the way keys are counted in progress.
    const int worldKeys = last ? last->keysToUnlock + static_cast<int>(last->restaurantLevels.size()) : 0;
    if (last && world && player->Progress().GetKeys() == worldKeys && !world->CompletedWorld() &&
        player->Progress().CurrentWorldIndex() + 1 < gc->GetAvailableWorlds()) {
        WhenSceneShown(&WorldMenuController::ShowCompletedWorldPanel);
        return;
    }
    if (gc->openRestaurantShop) {
        // The lost-streak window is not on the map yet: the restaurant opens by itself.
        StopRoutine(openRestaurantCR);
        openRestaurantCR = StartRoutine(AutoOpenRestaurant(0));
        return;
    }
    WhenSceneShown(&WorldMenuController::SetUpGameWindowFlux);
}

// The next world is handed to progress for unlocking before the travel lesson starts, so the
// lesson finds that already done.
void WorldMenuController::ShowCompletedWorldPanel() {
    NewPlayerData* player = Player();
    if (!player) return;
    player->Progress().CheckUnlockWorld(player->Progress().CurrentWorldIndex() + 1);
    Log::Info("WorldMenuController: world " + std::to_string(myWorldIndex + 1) + " completed");
    if (travelLesson) travelLesson();
}

void WorldMenuController::SetUpGameWindowFlux() {
    if (worldInterface) worldInterface->SetUpGameWindowFlux();
}

// Runs a step now if no scene change is under way, otherwise once when the loader hides its
// screen. This keeps windows and animations from starting behind the loading screen.
void WorldMenuController::WhenSceneShown(void (WorldMenuController::*step)()) {
    SceneLoader* loader = SceneLoader::instance.Get();
    if (!loader || !loader->ChangingScene()) {
        (this->*step)();
        return;
    }
    sceneShown = SceneLoader::OnLoadSceneHide.Add([this, step] {
        sceneShown.Reset();
        (this->*step)();
    });
}

void WorldMenuController::AfterHatLost() {
    StartRoutine(AfterHatLostCR());
}

engine::Routine WorldMenuController::AfterHatLostCR() {
    // Waits at most 5 seconds for the reward feedback, so feedback that does not finish cannot
    // block the flow. Unscaled time keeps the limit real even if the time scale is 0. After a
    // timeout the flow continues all the same.
    float timeout = 5;
    while (worldInterface && worldInterface->RewardFeedbackInProgress() && timeout > 0) {
        co_await engine::Wait::NextFrame();
        timeout -= engine::Time::UnscaledDeltaTime();
    }
    if (timeout <= 0) Log::Warning("AfterHatLostCR timed out waiting for reward feedback to finish.");
    GameController* gc = GameController::Instance.Get();
    if (!gc || !gc->openRestaurantShop) {
        SetUpGameWindowFlux();
    } else {
        // The lost-streak window is not built yet: the restaurant opens at once.
        OpenRestaurant(CurrentRestaurantIndex());
    }
}

engine::Routine WorldMenuController::AutoOpenRestaurant(float extraDelay) {
    co_await engine::Wait::RealSeconds(0.5 + extraDelay);
    // Tested after the wait, not before: if the player selects a restaurant during the half
    // second, SelectRestaurant has set the flag and this opening is dropped.
    if (!InterruptAutoOpen) OpenRestaurant(CurrentRestaurantIndex());
    openRestaurantCR = {};
}

int WorldMenuController::CurrentRestaurantIndex() const {
    NewPlayerData* player = Player();
    return player ? player->Progress().CurrentRestaurantIndex() : 0;
}

// The guarded entry for presses and automatic openings: a request made while the levels panel is
// still opening is ignored. The key searches and the unlock step call SelectRestaurant directly
// and skip this guard.
void WorldMenuController::OpenRestaurant(int restaurantIndex) {
    RestaurantPanelController* panel = worldInterface ? worldInterface->RestaurantPanel() : nullptr;
    if (panel && panel->LevelsDetails() && panel->LevelsDetails()->OpeningLevelsPanel()) return;
    SelectRestaurant(restaurantIndex);
}

// Any selection cancels the pending automatic opening first, even if the index then turns out to
// be invalid.
void WorldMenuController::SelectRestaurant(int restaurantIndex) {
    StopRoutine(openRestaurantCR);
    openRestaurantCR = {};
    InterruptAutoOpen = true;
    GameController* gc = GameController::Instance.Get();
    NewPlayerData* player = Player();
    if (!gc || !player) return;
    if (gc->customers) gc->AllowedCustomers = gc->customers->GetCustomers(myWorldIndex);
    if (restaurantIndex < 0 || restaurantIndex >= static_cast<int>(restaurantsSettings.size())) return;
    gc->currentRestaurant = restaurantsSettings[restaurantIndex];
    // A restaurant waiting for its unlock step goes to the marker instead of the panel. The
    // override is cleared first, so when UnlockOverriddenRestaurant selects the same restaurant
    // again, it passes this branch and opens.
    if (restaurantIndex == _overriddenRestaurant) {
        _overriddenRestaurant = -1;
        if (NewRestaurantPanel* marker = worldInterface ? worldInterface->GetNewRestaurantPanel() : nullptr) {
            marker->OnUnlockButton();
            return;
        }
    }
    // Turns the restaurant into the index of its first level within the world. With 10, 12 and 8
    // levels, restaurant 2 starts at 22 and restaurant 0 at 0. Missing definitions add nothing.
    firstLevelIndex = 0;
    for (int r = 0; r < restaurantIndex; ++r) {
        if (restaurantsSettings[r])
            firstLevelIndex += static_cast<int>(restaurantsSettings[r]->restaurantLevels.size());
    }
    player->Progress().SetCurrentRestaurantIndex(restaurantIndex);
    if (worldInterface) worldInterface->OpenRestaurantPanel(this, firstLevelIndex, restaurantIndex);
}

void WorldMenuController::PromptInsufficientKeysWindow(int restaurantIndex) {
    if (restaurantIndex < 0 || restaurantIndex >= static_cast<int>(restaurantsSettings.size()) || !worldInterface)
        return;
    const RestaurantSO* restaurant = restaurantsSettings[restaurantIndex];
    const WorldRestaurant* spot =
        restaurantIndex < static_cast<int>(worldRestaurants.size()) ? worldRestaurants[restaurantIndex] : nullptr;
    // A spot without an image gives an empty sprite name; the window is still shown.
    const std::string sprite = spot && spot->RestaurantImage() ? spot->RestaurantImage()->sprite : std::string();
    worldInterface->ShowInsufficientKeysForRestaurant(restaurant->localizationKey, sprite, restaurant->keysToUnlock);
}

void WorldMenuController::UpdateRestaurantImages() {
    // Makes the refresh set up by UnlockOverriddenRestaurant a one-time one: the first call that
    // comes through here drops that subscription.
    afterUnlock.Reset();
    NewPlayerData* player = Player();
    if (!player) return;
    const int keys = player->Progress().GetKeys();
    for (size_t i = 0; i < worldRestaurants.size() && i < restaurantsSettings.size(); ++i) {
        if (!worldRestaurants[i] || !restaurantsSettings[i]) continue;
        // Reaching the threshold exactly counts as open: with 20 needed, 19 keys give the locked
        // material and 20 give nullptr, which takes it off.
        worldRestaurants[i]->SetMaterial(keys < restaurantsSettings[i]->keysToUnlock ? lockedMaterial : nullptr);
    }
    FindNextNewRestaurant();
}

// Looks past the current restaurant for the first one not yet started and puts the marker on it.
// Nothing is marked if there is no such restaurant.
void WorldMenuController::FindNextNewRestaurant() {
    NewPlayerData* player = Player();
    if (!player) return;
    const PlayerProgressData& progress = player->Progress();
    const int keys = progress.GetKeys();
    const int count = static_cast<int>(restaurantsSettings.size());
    const int world = progress.CurrentWorldIndex();
    int candidate = -1;
    for (int i = progress.CurrentRestaurantIndex() + 1; i < count; ++i) {
        // Restaurants whose threshold is below the key count are passed over. With 40 keys, one
        // needing 35 is skipped, while those needing 40 or 55 remain possible.
        if (!restaurantsSettings[i] || restaurantsSettings[i]->keysToUnlock < keys) continue;
        const int last = progress.GetLastLevelInRestaurant(world, i);
        // Not started means no last level at all, or a last level of 0 whose star count is still
        // negative.
        if (last < 0 || (last == 0 && progress.GetStarsInLevel(world, i, 0) < 0)) {
            candidate = i;
            break;
        }
    }
    // A candidate under construction ends the search; restaurants after it are not tried.
    if (candidate == -1 || restaurantsSettings[candidate]->restaurantUnderConstruction) return;
    NewRestaurantPanel* marker = worldInterface ? worldInterface->GetNewRestaurantPanel() : nullptr;
    if (!marker) return;
    engine::Node* node = marker->GetNode();
    node->SetActive(true);
    if (newRestaurantPanelParent) node->SetParent(newRestaurantPanelParent, true);
    // Placed after the parent change, so the final position is the spot's own plus the offset,
    // whatever the new parent is.
    node->SetPosition(RestaurantPosition(candidate) + positionOffset);
    WorldRestaurant* spot =
        candidate < static_cast<int>(worldRestaurants.size()) ? worldRestaurants[candidate] : nullptr;
    marker->UpdateText(restaurantsSettings[candidate]->keysToUnlock, candidate,
                       spot ? spot->RestaurantImage() : nullptr);
    // The marker also appears over a restaurant the player cannot open yet, but only one with
    // enough keys is armed for the unlock step. With 40 keys, a candidate needing 40 is armed and
    // one needing 55 is only marked.
    if (keys >= restaurantsSettings[candidate]->keysToUnlock) _overriddenRestaurant = candidate;
}

// Clearing the override before selecting is what lets SelectRestaurant open the panel instead of
// going back to the marker. The map's materials and marker are refreshed once levels are next
// instantiated.
void WorldMenuController::UnlockOverriddenRestaurant(int restaurantIndex) {
    _overriddenRestaurant = -1;
    // The special-offer window that would hold the opening is not on the map yet: the restaurant opens now.
    SelectRestaurant(restaurantIndex);
    afterUnlock = RestaurantLevelsDetails::OnInstantiateLevels.Add([this] { UpdateRestaurantImages(); });
}

std::shared_ptr<DailyLoginReward> WorldMenuController::GetRewardForUnlockingRestaurant() {
    auto reward = std::make_shared<DailyLoginReward>();
    reward->infiniteLivesTime = 30;
    reward->gems = 10;
    return reward;
}

// Without the window nothing is shown and the method simply returns. The index passed is the
// world's last restaurant: 5 when there are 6.
void WorldMenuController::GiveUnlockRestaurantReward() {
    RestaurantCompletedPanel* window = worldInterface ? worldInterface->CompleteRestaurantPanel() : nullptr;
    if (!window) return;
    window->ShowRewardPanel(GetRewardForUnlockingRestaurant(), static_cast<int>(restaurantsSettings.size()) - 1,
                            worldInterface);
}

void WorldMenuController::FindKeysInWorld() {
    NewPlayerData* player = Player();
    WorldData* world = player ? player->CurrentWorldData() : nullptr;
    if (!world) return;
    const auto& restaurants = world->Restaurants();
    for (size_t r = 0; r < restaurants.size(); ++r) {
        // -1 means the restaurant has no further key level. The first restaurant in map order that
        // has one is chosen; if none has, the call does nothing.
        if (!restaurants[r] || restaurants[r]->NextKeyLevelIndex() == -1) continue;
        player->Progress().SetCurrentRestaurantIndex(static_cast<int>(r));
        // The level is handed over before the selection, because SelectRestaurant may open the
        // panel that uses it.
        if (worldInterface) worldInterface->SetFindRestaurantKey(restaurants[r]->NextKeyLevelIndex());
        SelectRestaurant(static_cast<int>(r));
        return;
    }
}

// Tries three goals in order: the first restaurant with a key level left, then the last unlocked
// world if the player is in another one, then a level here that can still be raised in difficulty.
// If all fail, nothing happens.
void WorldMenuController::FindPlayableLevel() {
    NewPlayerData* player = Player();
    WorldData* world = player ? player->CurrentWorldData() : nullptr;
    if (!world) return;
    PlayerProgressData& progress = player->Progress();
    const auto& restaurants = world->Restaurants();
    int restaurant = -1, level = -1;
    for (size_t r = 0; r < restaurants.size() && restaurant == -1; ++r) {
        if (restaurants[r] && restaurants[r]->NextKeyLevelIndex() != -1) {
            restaurant = static_cast<int>(r);
            level = restaurants[r]->NextKeyLevelIndex();
        }
    }
    if (restaurant == -1 && progress.CurrentWorldIndex() != progress.GetLastWorldUnlocked()) {
        if (SceneLoader::instance) SceneLoader::instance->LoadSceneWorld(progress.GetLastWorldUnlocked(), true, false);
        return;
    }
    // Searches from the end, so the latest level with a difficulty below 3 wins. If restaurant 2
    // has difficulties 1, 3, 2, 3, level 2 is taken although level 0 also qualifies.
    for (int r = static_cast<int>(restaurants.size()) - 1; r >= 0 && restaurant == -1; --r) {
        if (!restaurants[r]) continue;
        const auto& levels = restaurants[r]->Levels();
        for (int l = static_cast<int>(levels.size()) - 1; l >= 0; --l) {
            if (static_cast<int>(levels[l].LevelDifficulty()) < 3) {
                restaurant = r;
                level = l;
                break;
            }
        }
    }
    if (restaurant == -1) return;
    progress.SetCurrentRestaurantIndex(restaurant);
    // The level must be set before SelectRestaurant, which may open the panel at once.
    if (worldInterface && worldInterface->RestaurantPanel())
        worldInterface->RestaurantPanel()->SetOverrideSelect(level);
    SelectRestaurant(restaurant);
}

// Runs from Start and again whenever title data arrives, so it has to cope with data that is not
// there yet: without a backend, levels or a world, the tuning step is skipped.
void WorldMenuController::UpdateRestaurantSOWithRemoteConfig() {
    GameController* gc = GameController::Instance.Get();
    PlayFabController* backend = PlayFabController::Instance();
    const RemoteLevels* levels = backend ? backend->TitleData().GetRemoteLevels(myWorldIndex) : nullptr;
    WorldSettingsSO* world = gc && myWorldIndex >= 0 && myWorldIndex < static_cast<int>(gc->worldSettings.size())
                                 ? gc->worldSettings[myWorldIndex]
                                 : nullptr;
    if (levels && !levels->levels.empty() && world) {
        // A record naming no level of this world is refused with a warning; the others apply.
        const int applied = world->ApplyRemoteLevels(*levels);
        Log::Info("WorldMenuController: remote tuning of World" + std::to_string(myWorldIndex) + ": " +
                  std::to_string(applied) + " of " + std::to_string(levels->levels.size()) + " levels applied");
        // The tuning may move the key levels.
        if (NewPlayerData* player = Player()) player->Progress().UpdateKeysInWorld(myWorldIndex, restaurantsSettings);
    }
    // Runs even when this world had no tuning to apply.
    if (gc) gc->UpdateRemoteLevels();
}

// The world map's scene controller.
#include "ui/worldmap/world_menu_controller.h"

#include <string>

#include "core/audio_manager.h"
#include "core/game_controller.h"
#include "core/game_sounds.h"
#include "core/scene_loader.h"
#include "core/window_closer.h"
#include "data/content/customers_so.h"
#include "data/content/level_so.h"
#include "data/content/remote_level.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/game_event.h"
#include "data/player/new_player_data.h"
#include "data/player/piggy_bank.h"
#include "data/player/player_energy_data.h"
#include "data/player/player_progress_data.h"
#include "online/backend/play_fab_controller.h"
#include "online/backend/play_fab_title_data.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/engine/reset_registry.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "ui/worldmap/restaurant_levels_details.h"
#include "ui/worldmap/restaurant_panel_controller.h"
#include "ui/worldmap/world_interface.h"
#include "ui/worldmap/world_restaurant.h"

bool& WorldMenuController::InterruptAutoOpen = WindowCloser::InterruptAutoOpen;

namespace {
const int interruptReset = engine::ResetRegistry::Register([] { WorldMenuController::InterruptAutoOpen = false; });

std::string Flag(std::string_view text, bool value) {
    std::string line(text);
    line += value ? "True" : "False";
    return line;
}

NewPlayerData* Player() {
    return GameController::Instance ? GameController::Instance->PlayerData() : nullptr;
}
}  // namespace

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
        RestaurantSO* definition = i < restaurantsSettings.size() ? restaurantsSettings[i] : nullptr;
        if (worldRestaurants[i]) worldRestaurants[i]->InitWorldRestaurant(static_cast<int>(i), definition, this);
    }
    engine::Time::SetTargetFrameRate(30);
    // Sent only while logged in and when the last answer is old enough; new tuning comes back through
    // OnTitleDataUpdated.
    if (PlayFabController* backend = PlayFabController::Instance()) backend->TitleData().GetEverything(true);
}

void WorldMenuController::OnEnable() {
    listeners += RestaurantPanelController::OnInsufficientKeys.Add([this](int r) { PromptInsufficientKeysWindow(r); });
    listeners += PlayFabTitleData::OnTitleDataUpdated.Add([this] { UpdateRestaurantSOWithRemoteConfig(); });
}

void WorldMenuController::OnDisable() {
    listeners.Reset();
}

void WorldMenuController::Start() {
    Log::Info(kWorldMapShown + ("World" + std::to_string(myWorldIndex + 1)));
    engine::Time::SetTimeScale(1);
    _overriddenRestaurant = -1;
    if (!Player() || restaurantsSettings.empty()) return;
    // The hearts that fell due while the player was away from the map are there before the interface shows them.
    Player()->EnergyData().SyncWithServerTime(true);
    CheckWorldData();
    CheckWorldDataIntegrity();

    engine::Node* made = engine::Resources::Instantiate(WorldInterface::kTemplatePath, canvasParent);
    worldInterface = made ? made->GetComponent<WorldInterface>() : nullptr;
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
            progress.CheckIntegrity(static_cast<int>(i),
                                    static_cast<int>(restaurantsSettings[i]->restaurantLevels.size()));
        }
    }
}

void WorldMenuController::GameFlux() {
    Log::Info("Entrando en GameFlux()");
    Log::Info(Flag("worldInterface es null? ", worldInterface == nullptr));
    Log::Info(Flag("TutorialManager es null? ", !tutorialStep));
    GameController* gc = GameController::Instance.Get();
    // A lesson armed for this arrival drives the map from here.
    if (tutorialStep && tutorialStep() != -1) return;
    if (gc->ComingFromWorldSelector) {
        gc->ComingFromWorldSelector = false;
        return;
    }
    if (gc->JustWonGame) {
        GameWinFlux();
    } else {
        GameLostFlux();
    }
}

void WorldMenuController::GameWinFlux() {
    NewPlayerData* player = Player();
    const bool rewards = player->PiggyBank().HasAddedGemsInlastLevel() || player->GameEvent().Count() > 0;
    // The flying rewards are not built yet: their feedback ends as soon as it starts.
    WhenSceneShown(rewards ? &WorldMenuController::AfterShowRewards : &WorldMenuController::SetUpGameWindowFlux);
}

void WorldMenuController::AfterShowRewards() {
    GameController* gc = GameController::Instance.Get();
    if (gc && gc->PlayingForLastKey && gc->JustWonKey) {
        Log::Info("QUIBEX SKIPPING GAMEWINDOWFLUX OPEN RESTAURANT");
        if (worldInterface) worldInterface->RequestOpenCurrentRestaurant();
        return;
    }
    SetUpGameWindowFlux();
}

void WorldMenuController::GameLostFlux() {
    GameController* gc = GameController::Instance.Get();
    if (gc->lastGameHatLost >= 1) {
        WhenSceneShown(&WorldMenuController::AfterHatLost);
        return;
    }
    // The restaurant-completed and world-completed windows are not built yet; those arrivals run the chain.
    if (gc->openRestaurantShop) {
        StopRoutine(openRestaurantCR);
        openRestaurantCR = StartRoutine(AutoOpenRestaurant(0));
        return;
    }
    WhenSceneShown(&WorldMenuController::SetUpGameWindowFlux);
}

void WorldMenuController::SetUpGameWindowFlux() {
    if (worldInterface) worldInterface->SetUpGameWindowFlux();
}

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
    if (!InterruptAutoOpen) OpenRestaurant(CurrentRestaurantIndex());
    openRestaurantCR = {};
}

int WorldMenuController::CurrentRestaurantIndex() const {
    NewPlayerData* player = Player();
    return player ? player->Progress().CurrentRestaurantIndex() : 0;
}

void WorldMenuController::OpenRestaurant(int restaurantIndex) {
    RestaurantPanelController* panel = worldInterface ? worldInterface->RestaurantPanel() : nullptr;
    if (panel && panel->LevelsDetails() && panel->LevelsDetails()->OpeningLevelsPanel()) return;
    SelectRestaurant(restaurantIndex);
}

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
    if (restaurantIndex == _overriddenRestaurant) {
        // The new-restaurant marker's unlock is not built yet: the tap opens the restaurant.
        _overriddenRestaurant = -1;
    }
    firstLevelIndex = 0;
    for (int r = 0; r < restaurantIndex; ++r) {
        if (restaurantsSettings[r])
            firstLevelIndex += static_cast<int>(restaurantsSettings[r]->restaurantLevels.size());
    }
    player->Progress().SetCurrentRestaurantIndex(restaurantIndex);
    if (worldInterface) worldInterface->OpenRestaurantPanel(this, firstLevelIndex, restaurantIndex);
}

void WorldMenuController::PromptInsufficientKeysWindow(int restaurantIndex) {
    // The insufficient-keys window is not built yet.
    if (restaurantIndex < 0 || restaurantIndex >= static_cast<int>(restaurantsSettings.size())) return;
    Log::Info("WorldMenuController: restaurant " + std::to_string(restaurantIndex) + " needs " +
              std::to_string(restaurantsSettings[restaurantIndex]->keysToUnlock) + " keys");
}

void WorldMenuController::UpdateRestaurantImages() {
    NewPlayerData* player = Player();
    if (!player) return;
    const int keys = player->Progress().GetKeys();
    for (size_t i = 0; i < worldRestaurants.size() && i < restaurantsSettings.size(); ++i) {
        if (!worldRestaurants[i] || !restaurantsSettings[i]) continue;
        worldRestaurants[i]->SetMaterial(keys < restaurantsSettings[i]->keysToUnlock ? lockedMaterial : nullptr);
    }
}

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
    if (gc) gc->UpdateRemoteLevels();
}

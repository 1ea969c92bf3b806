// The retry window, its boost toggles and the recommended-boost popup.
#include "ui/level/retry_panel.h"

#include "core/game_controller.h"
#include "core/scene_loader.h"
#include "data/content/ads_placement_so.h"
#include "data/content/event_level.h"
#include "data/content/game_settings_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_energy_data.h"
#include "data/player/player_progress_data.h"
#include "kitchen/level/game_manager.h"
#include "platform/device/log.h"
#include "platform/device/number_format.h"
#include "platform/engine/node.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/boosts/boost_usage_button.h"
#include "ui/level/level_window.h"

// Prepares the next attempt after a loss and routes the ways out of the window. Start reads the
// current level once and keeps it; the goals, marks, heart cost and exit scene are all derived
// from it. RetryButton either opens the boost popup or goes on to RetryLevel, and the popup itself
// never starts the level. Its Init has to run before CanOpenPanel can say yes, because Init picks
// the boost on offer. The exits go through the scene helpers below, and just the one in Close asks
// for an interstitial.
engine::StaticEvent<> SelectPowerUp::OnSelectPowerUp;

namespace {
GameController* Controller() {
    return GameController::Instance.Get();
}

// False for a null level and for a regular one, so callers can test the type without checking
// first.
bool IsEvent(const LevelDifficultySO* level, EVENT_TYPE type) {
    return level && level->eventLevel && level->eventLevel->Type() == type;
}

// The scene loader is preferred because it takes the interstitial, source, placement and mode.
// Without it a registered scene is loaded directly and those four are dropped; an unregistered
// name is just logged and the window stays.
void LoadScene(const std::string& scene, bool interstitial, const std::string& source, const std::string& placement,
               SCENE_LOADER_MODE mode) {
    Log::Info("RetryPanel: leaving to " + scene);
    if (SceneLoader* loader = SceneLoader::instance.Get()) {
        loader->LoadScene(scene, true, interstitial, source, placement, mode);
    } else if (engine::SceneManager::IsRegistered(scene)) {
        engine::SceneManager::LoadScene(scene);
    } else {
        Log::Warning("RetryPanel: no scene " + scene + " to go to");
    }
}

void LoadWorld(bool interstitial, const std::string& source, const std::string& placement) {
    NewPlayerData* record = LevelWindow::Record();
    // The index counts from zero and scene names from one: index 2 loads World3. Without a record
    // or progress it is 0, so World1.
    const int world = record && record->progress ? record->progress->CurrentWorldIndex() : 0;
    if (SceneLoader* loader = SceneLoader::instance.Get()) {
        Log::Info("RetryPanel: leaving to World" + std::to_string(world + 1));
        loader->LoadSceneWorld(world, true, interstitial, source, placement, SCENE_LOADER_MODE::DEFAULT);
        return;
    }
    LoadScene("World" + std::to_string(world + 1), interstitial, source, placement, SCENE_LOADER_MODE::DEFAULT);
}

void Goal(engine::Node* banner, engine::Text* text, int goal) {
    // A goal of 0 means the level doesn't ask for it: the banner hides and its text is left as it
    // was.
    LevelWindow::Show(banner, goal != 0);
    if (text && goal != 0) text->text = FormatNumber(goal, "N0");
}
}  // namespace

// ------------------------------------------------------------------ recommended-boost popup

void SelectPowerUp::Init(const LevelDifficultySO& level) {
    // Clears the mark that OnEnable sets, so the popup can be offered once more.
    open = false;
    for (BoostUsageButton* toggle : {multiplier, noBurn, instantCook}) {
        if (toggle) toggle->GetNode()->SetActive(false);
    }
    if (const std::optional<POWERUPS> kind = RetryPanel::RecommendedBoost(level)) {
        // Both this choice and the retry window's cloud picture come from RecommendedBoost, so the
        // popup offers the boost the chef bubble advertises.
        _current = *kind == POWERUPS::NO_BURN ? noBurn : *kind == POWERUPS::MULTIPLY_COINS ? multiplier : instantCook;
    }
    if (_current) _current->GetNode()->SetActive(true);
}

bool SelectPowerUp::CanOpenPanel() const {
    GameController* controller = Controller();
    // Zero losses also pass the modulo test, which is why RetryButton separately asks for more
    // than 2; together they give 3, 6, 9 and so on. Nothing but Init clears open, so after one
    // showing the next retry press goes straight to the replay.
    return _current && _current->IsBoostUnlocked() && !open && controller && controller->consecutiveLostCount % 3 == 0;
}

void SelectPowerUp::OnSelect() {
    // The boost is applied before the event is raised, so listeners refresh from the state this
    // call leaves. Closing brings the player back to the retry window, where replay has to be
    // pressed again.
    if (_current) _current->UseBoost();
    OnSelectPowerUp.Raise();
    LevelWindow::Close(GetNode());
}

// ------------------------------------------------------------------ retry window

std::optional<POWERUPS> RetryPanel::RecommendedBoost(const LevelDifficultySO& level) {
    // The order decides when several rules fit: a no-burn level with a 500 coin goal gives
    // NO_BURN, 500 coins with a time limit gives MULTIPLY_COINS, and a level with just a likes
    // goal and no limits gives none.
    if (level.noBurn) return POWERUPS::NO_BURN;
    if (level.coins > 0) return POWERUPS::MULTIPLY_COINS;
    if (level.time > 0 || level.customersCantGo) return POWERUPS::INSTANT_COOK;
    return std::nullopt;
}

// Any kind other than the first two maps to the instant-cook toggle. The result may be null, so
// callers check it.
BoostUsageButton* RetryPanel::Toggle(POWERUPS kind) const {
    return kind == POWERUPS::NO_BURN ? burnBoost : kind == POWERUPS::MULTIPLY_COINS ? multiplierBoost : instantBoost;
}

void RetryPanel::Start() {
    GameManager* manager = GameManager::Instance.Get();
    level = manager ? manager->currentLevel : nullptr;
    // With no level the window stays as the scene has it; Close then treats it as a regular level
    // and RetryLevel falls back to the controller's level.
    if (!level) {
        Log::Warning("RetryPanel: no level to retry");
        return;
    }
    if (selectPowerUp) selectPowerUp->Init(*level);
    LevelWindow::Show(chefBubble, false);
    if (const std::optional<POWERUPS> kind = RecommendedBoost(*level)) {
        if (cloudPowerUp) {
            cloudPowerUp->sprite = *kind == POWERUPS::NO_BURN          ? noBurnSprite
                                   : *kind == POWERUPS::MULTIPLY_COINS ? multiplierSprite
                                                                       : instantSprite;
        }
        BoostUsageButton* toggle = Toggle(*kind);
        // A boost that is still locked isn't advertised, even if it suits the level.
        LevelWindow::Show(chefBubble, toggle && toggle->IsBoostUnlocked());
    }
    GameController* controller = Controller();
    const WorldAssetBundleSO* art = controller ? controller->CurrentWorldAssetBundle() : nullptr;
    if (priceCoins && art) priceCoins->sprite = art->WorldGenericCoin();
    Goal(coinsBanner, coinsText, level->coins);
    Goal(likesBanner, likesText, level->likes);
    Goal(dishesBanner, dishesText, level->dishes);
    LevelWindow::Show(customersCantGo, level->customersCantGo);
    LevelWindow::Show(noBurn, level->noBurn);
    LevelWindow::Show(noTrash, level->noGarbage);
    // Each mark on its own: a level may suit more than one boost.
    for (POWERUPS kind : {POWERUPS::NO_BURN, POWERUPS::MULTIPLY_COINS, POWERUPS::INSTANT_COOK}) {
        if (BoostUsageButton* toggle = Toggle(kind)) toggle->SetRecommendedBoost(BoostFlags::Recommended(*level, kind));
    }
    if ((controller && controller->NothingToUpgrade) || level->eventLevel) {
        LevelWindow::Show(upgradeBtn, false);
        // With the upgrade button gone, retry moves to x 0 and keeps its height: (180, -400)
        // becomes (0, -400).
        if (retryBtn) retryBtn->SetAnchoredPosition({0, retryBtn->AnchoredPosition().y});
    }
    // Shows from the second loss in a row.
    LevelWindow::Show(upgradeBubble, controller && controller->consecutiveLostCount > 1);
}

void RetryPanel::RetryButton() {
    GameController* controller = Controller();
    const bool boostOn =
        controller && (controller->enableInstantCook || controller->enableMultipleCost || controller->enableNoBurn);
    // The offer is skipped when any pre-level boost is already on. At 3 losses with none on, the
    // popup opens; at 4, CanOpenPanel fails on 4 % 3 = 1 and the level replays at once.
    if (controller && controller->consecutiveLostCount > 2 && selectPowerUp && selectPowerUp->CanOpenPanel() &&
        !boostOn) {
        Log::Info("RetryPanel: recommended boost offered");
        selectPowerUp->GetNode()->SetActive(true);
        return;
    }
    RetryLevel();
}

void RetryPanel::RetryLevel() {
    GameController* controller = Controller();
    // Checked before the heart is spent, so a replay that has no scene to load costs nothing.
    if (!controller || !controller->currentRestaurant) {
        Log::Warning("RetryPanel: no restaurant to replay the level in");
        return;
    }
    const LevelDifficultySO* played = level ? level : controller->currentLevel;
    // Food-truck and food-festival replays are free. Regular and seasonal levels cost a heart, and
    // so does an unknown level.
    const bool costsHeart = !played || !played->eventLevel || IsEvent(played, EVENT_TYPE::SEASONAL);
    NewPlayerData* record = LevelWindow::Record();
    if (costsHeart && record) record->EnergyData().SetCurrentEnergy(record->EnergyData().CurrentEnergy() - 1, false);
    LoadScene(controller->currentRestaurant->sceneName, false, "", "", SCENE_LOADER_MODE::DEFAULT);
}

void RetryPanel::UpgradeButton() {
    // Set before leaving, so the request is already in place when the world map loads.
    if (GameController* controller = Controller()) controller->openRestaurantShop = true;
    LoadWorld(false, "", "");
}

void RetryPanel::Close() {
    GameController* controller = Controller();
    const AdsPlacementSO* placements =
        controller && controller->gameSettings ? controller->gameSettings->AdsPlacement() : nullptr;
    // Stays empty without a controller, settings or placements; the exit itself still goes ahead.
    const std::string placement = placements ? placements->CloseRetryPanel() : std::string();
    if (!level || !level->eventLevel) {
        LoadWorld(true, "CloseRetryPanel", placement);
    } else if (IsEvent(level, EVENT_TYPE::FOODTRUCK)) {
        LoadScene("FoodTruck", true, "CloseRetryPanelFoodtruck", placement, SCENE_LOADER_MODE::FOODTRUCK);
    } else if (IsEvent(level, EVENT_TYPE::FOOD_FESTIVAL)) {
        LoadScene("FoodFestival", true, "", placement, SCENE_LOADER_MODE::FOOD_FESTIVAL);
    } else {
        // Any event type other than the two above also ends up here.
        LoadScene("Seasonal", true, "CloseRetryPanelFoodtruck", placement, SCENE_LOADER_MODE::SEASONAL);
    }
}

// The lose window's set-up and its three ways on.
#include "ui/level/lose_panel.h"

#include "core/game_controller.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "core/scene_loader.h"
#include "data/content/ads_placement_so.h"
#include "data/content/event_level.h"
#include "data/content/game_settings_so.h"
#include "data/content/level_difficulty_so.h"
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
#include "ui/common/refill_life_panel.h"
#include "ui/level/food_festival_reward_bar.h"
#include "ui/level/food_truck_progress.h"

// Sets up the lose window once from the level manager's results and handles its retry, close and
// upgrade buttons. Start shows one of four blocks, normal or one per event type, and hands that
// block's widgets to FillBlock, so they are all filled by the same code. Retry raises OnRetryLevel
// after a heart check, close picks the scene to return to, and upgrade is a close with the shop
// flag set first.
engine::StaticEvent<> LosePanel::OnRetryLevel;

namespace {
const LevelDifficultySO* ManagerLevel() {
    GameManager* manager = GameManager::Instance.Get();
    return manager ? manager->currentLevel : nullptr;
}

void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

// One goal banner: shown only when the level has that goal.
void Goal(engine::Node* banner, engine::Text* text, int reached, int goal) {
    // A goal of 0 means the level does not have it: the banner is hidden and its text left alone.
    Show(banner, goal != 0);
    if (text && goal != 0) text->text = LosePanel::GoalText(reached, goal);
}
}  // namespace

std::string LosePanel::GoalText(int reached, int goal) {
    // Only the reached part is coloured: 30 of 50 gives a red 30 followed by "/50" in the text's
    // own colour.
    return "<color=#E13333>" + FormatNumber(reached, "N0") + "</color>/" + FormatNumber(goal, "N0");
}

void LosePanel::Start() {
    const LevelDifficultySO* level = ManagerLevel();
    GameManager* manager = GameManager::Instance.Get();
    GameController* controller = GameController::Instance.Get();
    // FillBlock uses both pointers without testing them, so this return must stay ahead of every
    // call to it.
    if (!level || !manager) {
        Log::Warning("LosePanel: no lost level to show");
        return;
    }
    const WorldAssetBundleSO* art = controller ? controller->currentWorldAssetBundle : nullptr;
    // Stays empty without an art bundle, and FillBlock then keeps the coin picture already there.
    const std::string genericCoin = art ? art->WorldGenericCoin() : std::string();
    if (!level->eventLevel) {
        if (descriptionText && controller) {
            // One line drawn for the window; a language change says that same line again.
            const std::string chef = "LosePanel.Chef" + std::to_string(controller->GetLoseChefText());
            // The key is captured by value because the function runs again after this local is
            // gone.
            LocalizedText::Set(descriptionText, [chef] { return Localization::GetString(chef); });
        }
        ShowOnly(normalLosePanel);
        // The block is filled by position: three banners, three texts, the coin image, then the
        // three restriction marks. Neighbours share a type, so a swapped pair would still compile
        // and show the wrong goal.
        FillBlock({coinsBanner, likesBanner, dishesBanner, coinsText, likesText, dishesText, coinsImage,
                   customersCantGo, noBurn, noTrash},
                  art ? art->WorldShinyCoin() : std::string());
        UpdateButtons(false);
        return;
    }
    switch (level->eventLevel->Type()) {
        case EVENT_TYPE::FOODTRUCK:
            ShowOnly(foodtruckLosePanel);
            // The tour falls back to its checkpoint; the save at the scene change keeps it there.
            if (foodTruckProgress) foodTruckProgress->UpdateFoodTruckLevelsForLosePanel();
            FillBlock({ftCoinsBanner, ftLikesBanner, ftDishesBanner, ftCoinsText, ftLikesText, ftDishesText,
                       ftCoinsImage, ftCustomersCantGo, ftNoBurn, ftNoTrash},
                      genericCoin);
            Log::Info("LosePanel: food-truck block shown");
            break;
        case EVENT_TYPE::FOOD_FESTIVAL:
            ShowOnly(foodFestivalLosePanel);
            if (foodFestivalRewardBar) foodFestivalRewardBar->UpdateRewardBar();
            FillBlock({ffCoinsBanner, ffLikesBanner, ffDishesBanner, ffCoinsText, ffLikesText, ffDishesText,
                       ffCoinsImage, ffCustomersCantGo, ffNoBurn, ffNoTrash},
                      genericCoin);
            Log::Info("LosePanel: food-festival block shown");
            break;
        case EVENT_TYPE::SEASONAL:
            ShowOnly(seasonalLosePanel);
            FillBlock(
                {seasonalCoinsBanner, seasonalLikesBanner, seasonalDishesBanner, seasonalCoinsText, seasonalLikesText,
                 seasonalDishesText, seasonalCoinsImage, seasonalCustomersCantGo, seasonalNoBurn, seasonalNoTrash},
                genericCoin);
            Log::Info("LosePanel: seasonal block shown");
            break;
    }
    UpdateButtons(true);
}

void LosePanel::ShowOnly(engine::Node* block) {
    for (engine::Node* each : {normalLosePanel, foodtruckLosePanel, foodFestivalLosePanel, seasonalLosePanel}) {
        // Each block is compared with the chosen one, so a single pass shows it and hides the
        // others, whatever was visible before.
        Show(each, each == block);
    }
}

// Needs a current level and a manager, which Start has checked.
void LosePanel::FillBlock(const Block& block, const std::string& coinSprite) {
    const LevelDifficultySO* level = ManagerLevel();
    GameManager* manager = GameManager::Instance.Get();
    // The reached amounts come from the manager's running totals and the goals from the level's
    // content.
    Goal(block.coinsBanner, block.coinsText, manager->currentCoins, level->coins);
    Goal(block.likesBanner, block.likesText, manager->currentLikes, level->likes);
    Goal(block.dishesBanner, block.dishesText, manager->currentDishes, level->dishes);
    if (block.coinsImage && !coinSprite.empty()) block.coinsImage->sprite = coinSprite;
    // Each restriction has its own mark here, so several can show together, unlike the top bar's
    // single icon.
    Show(block.customersCantGo, level->customersCantGo);
    Show(block.noBurn, level->noBurn);
    Show(block.noTrash, level->noGarbage);
}

void LosePanel::UpdateButtons(bool eventLevel) {
    GameController* controller = GameController::Instance.Get();
    // Upgrading is offered only on a normal level, and only while something is left to upgrade.
    if ((controller && controller->NothingToUpgrade) || eventLevel) {
        Show(upgradeBtn, false);
        // The retry button stands alone in the middle.
        if (retryBtn) retryBtn->SetAnchoredPosition({0, retryBtn->AnchoredPosition().y});
    }
    // The bubble starts with the second loss in a row: a count of 1 hides it, 2 shows it.
    Show(upgradeBubble, controller && controller->consecutiveLostCount > 1);
}

void LosePanel::RetryButton() {
    GameController* controller = GameController::Instance.Get();
    NewPlayerData* record = controller ? controller->PlayerData() : nullptr;
    // Without a record there are no hearts to check, and the retry goes ahead.
    if (record && record->EnergyData().CurrentEnergy() <= 0) {
        livesSource = "Jugar";
        if (refillLifePanel) {
            refillLifePanel->OpenPanel(livesSource);
        } else {
            Log::Warning("LosePanel: no heart to retry with, and no lives window to buy one");
        }
        // With no heart left the retry is not raised, whether or not the lives window could open;
        // the player has to press again.
        return;
    }
    OnRetryLevel.Raise();
}

void LosePanel::CloseButton() {
    GameController* controller = GameController::Instance.Get();
    const LevelDifficultySO* level = ManagerLevel();
    const AdsPlacementSO* placements =
        controller && controller->gameSettings ? controller->gameSettings->AdsPlacement() : nullptr;
    // The ad placement is handed only to the scene loader; the plain scene loads below do without
    // it.
    const std::string placement = placements ? placements->LoseGame() : std::string();
    SceneLoader* loader = SceneLoader::instance.Get();
    if (level && level->eventLevel) {
        // These are the values for a food-truck level; the branches below replace what differs for
        // the other events.
        std::string scene = "FoodTruck", source = "LoseGameFoodTruck";
        SCENE_LOADER_MODE mode = SCENE_LOADER_MODE::FOODTRUCK;
        if (level->eventLevel->Type() == EVENT_TYPE::FOOD_FESTIVAL) {
            scene = "FoodFestival";
            source.clear();
            mode = SCENE_LOADER_MODE::FOOD_FESTIVAL;
        } else if (level->eventLevel->Type() == EVENT_TYPE::SEASONAL) {
            scene = "Seasonal";
            mode = SCENE_LOADER_MODE::SEASONAL;
        }
        Log::Info("LosePanel: leaving to " + scene);
        // The game's loader is preferred, then the engine's own scene manager if the scene is
        // registered. With neither, only a warning is logged and the lose window stays.
        if (loader) {
            loader->LoadScene(scene, true, true, source, placement, mode);
        } else if (engine::SceneManager::IsRegistered(scene)) {
            engine::SceneManager::LoadScene(scene);
        } else {
            Log::Warning("LosePanel: no scene " + scene + " to go back to");
        }
        return;
    }
    NewPlayerData* record = controller ? controller->PlayerData() : nullptr;
    // Falls back to the first world when there is no record or progress.
    const int world = record && record->progress ? record->progress->CurrentWorldIndex() : 0;
    // Scene names count from one, so world index 1 goes to "World2"; the loader below is given the
    // index itself.
    const std::string scene = "World" + std::to_string(world + 1);
    Log::Info("LosePanel: leaving to " + scene);
    if (loader) {
        loader->LoadSceneWorld(world, true, true, "LoseGame", placement, SCENE_LOADER_MODE::DEFAULT);
    } else if (engine::SceneManager::IsRegistered(scene)) {
        engine::SceneManager::LoadScene(scene);
    } else {
        Log::Warning("LosePanel: no scene " + scene + " to go back to");
    }
}

void LosePanel::UpdateButton() {
    // Set before CloseButton, because the scene change starts in there and the flag has to be in
    // place by then. Without a controller the window still closes in the usual way.
    if (GameController* controller = GameController::Instance.Get()) controller->openRestaurantShop = true;
    CloseButton();
}

// The restaurant window of the world map.
#include "ui/worldmap/restaurant_panel_controller.h"

#include "core/game_controller.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "core/window_closer.h"
#include "data/content/restaurant_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/worldmap/restaurant_levels_details.h"
#include "ui/worldmap/upgrades/restaurant_upgrades_tabs.h"
#include "ui/worldmap/world_menu_controller.h"

engine::StaticEvent<int> RestaurantPanelController::OnInsufficientKeys;

void RestaurantPanelController::OnEnable() {
    fullRestaurant = RestaurantLevelsDetails::OnGiveFullRestaurantReward.Add([this] { CloseWindow(); });
}

void RestaurantPanelController::OnDisable() {
    fullRestaurant.Reset();
}

void RestaurantPanelController::SetRestaurant(WorldMenuController* wmc, int flIndex, int restIndex) {
    GameController* gc = GameController::Instance.Get();
    if (!gc || !gc->PlayerData() || !gc->currentRestaurant) {
        Log::Warning("RestaurantPanelController: no current restaurant to show");
        return;
    }
    m_wmc = wmc;
    selectedRestaurant = gc->currentRestaurant;
    if (levelsSection) levelsSection->SetWorldMenuController(wmc);
    PlayerProgressData& progress = gc->PlayerData()->Progress();
    if (progress.GetKeys() < selectedRestaurant->keysToUnlock) {
        OnInsufficientKeys.Raise(restIndex);
        return;
    }
    progress.SetRestaurant(restIndex, selectedRestaurant);
    OpenRestaurantPanel(flIndex, restIndex);
}

void RestaurantPanelController::OpenRestaurantPanel(int flIndex, int restIndex) {
    firstlevelIndex = flIndex;
    GameController* gc = GameController::Instance.Get();
    // The panel is shown before its section starts, so that the section's routines may run on it.
    GetNode()->SetActive(true);
    // The lose window's Upgrade asked for the tools.
    if (gc && gc->openRestaurantShop && tools) {
        gc->openRestaurantShop = false;
        SelectToolsSection();
    } else {
        if (gc) gc->openRestaurantShop = false;
        SelectLevelSection();
    }
    if (titleText && m_wmc && restIndex >= 0 && restIndex < static_cast<int>(m_wmc->RestaurantsSO().size())) {
        LocalizedText::Set(titleText, [key = m_wmc->RestaurantsSO()[restIndex]->localizationKey] {
            return Localization::GetString(key);
        });
    }
}

void RestaurantPanelController::ShowSection(engine::Node* body, const std::vector<engine::Image*>& tab) {
    for (const std::vector<engine::Image*>* images : {&levelSectionImg, &ingredientSectionImg, &toolSectionImg}) {
        for (engine::Image* image : *images) {
            if (image) image->color = images == &tab ? engine::Color::White() : nonSelectedColor;
        }
    }
    for (engine::Node* each : {levels, ingredients, tools}) {
        if (each) each->SetActive(each == body);
    }
}

void RestaurantPanelController::SelectLevelSection() {
    ShowSection(levels, levelSectionImg);
    GameController* gc = GameController::Instance.Get();
    if (levelsSection && gc && selectedRestaurant) {
        gc->StartRoutine(levelsSection->FillLevelsProgress(selectedRestaurant->restaurantLevels, firstlevelIndex,
                                                           findKey, _levelWithKey, _levelToSelect, _openForEvent));
    }
    findKey = _openForEvent = false;
    _levelWithKey = _levelToSelect = -1;
}

void RestaurantPanelController::SelectIngredientsSection() {
    SetIngredientUpgrade(false);
    ShowSection(ingredients, ingredientSectionImg);
    // The section fills its grid with the restaurant's items when it opens.
    if (auto* upgrades = GetNode()->GetComponent<RestaurantUpgradesTabs>()) upgrades->ShowIngredients();
}

void RestaurantPanelController::SelectToolsSection() {
    SetToolUpgrade(false);
    ShowSection(tools, toolSectionImg);
    if (auto* upgrades = GetNode()->GetComponent<RestaurantUpgradesTabs>()) upgrades->ShowTools();
}

void RestaurantPanelController::SetIngredientUpgrade(bool available) {
    if (ingredientUpgrade) ingredientUpgrade->SetActive(available);
}

void RestaurantPanelController::SetToolUpgrade(bool available) {
    if (toolUpgrade) toolUpgrade->SetActive(available);
}

void RestaurantPanelController::CloseWindow() {
    if (windowCloser) {
        windowCloser->CloseWindow();
    } else {
        GetNode()->SetActive(false);
    }
    OnWindowClose.Raise();
}

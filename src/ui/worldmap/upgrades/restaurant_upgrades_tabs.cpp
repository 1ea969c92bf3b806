// The restaurant panel's tabs.
#include "ui/worldmap/upgrades/restaurant_upgrades_tabs.h"

#include <vector>

#include "core/game_controller.h"
#include "data/content/ingredient_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/tool_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"
#include "ui/worldmap/upgrades/restaurant_upgradable_details.h"

namespace {
// Switches the restaurant panel between its levels and the two upgrade sections, showing one in
// place of the others. ShowIngredients and ShowTools go through Open, which takes the current
// restaurant and the player's record from the game controller, switches the nodes, and starts the
// section's own fill routine with the items of that kind. ShowLevels only switches nodes and
// starts no fill.
void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}
engine::Node* NodeOf(RestaurantUpgradableDetails* section) {
    return section ? section->GetNode() : nullptr;
}
}  // namespace

void RestaurantUpgradesTabs::ShowLevels() {
    Show(NodeOf(ingredients), false);
    Show(NodeOf(tools), false);
    Show(levels, true);
}

void RestaurantUpgradesTabs::ShowIngredients(int recommended) {
    Open(ingredients, true, recommended);
}

void RestaurantUpgradesTabs::ShowTools(int recommended) {
    Open(tools, false, recommended);
}

void RestaurantUpgradesTabs::Open(RestaurantUpgradableDetails* section, bool ingredientsSection, int recommended) {
    GameController* controller = GameController::Instance.Get();
    const RestaurantSO* restaurant = controller ? controller->currentRestaurant : nullptr;
    NewPlayerData* record = controller ? controller->PlayerData() : nullptr;
    // Checked before the first node is touched: if a piece is missing, the view that was open
    // stays as it was.
    if (!section || !restaurant || !record || !record->progress) return;
    Show(levels, false);
    Show(NodeOf(ingredients), section == ingredients);
    Show(NodeOf(tools), section == tools);
    std::vector<UpgradableSO*> items;
    if (ingredientsSection) {
        for (IngredientSO* item : restaurant->GetAllIngredients()) items.push_back(item);
    } else {
        for (ToolSO* item : restaurant->GetAllTools()) items.push_back(item);
    }
    // Names the restaurant whose list is shown, so that reopening the same one keeps the grid.
    const PlayerProgressData& progress = record->Progress();
    // World 2 with restaurant 3 gives 2003. Keys stay distinct while restaurant indexes are below
    // 1000. Both sections may receive the same key, since each is a separate component with its
    // own list.
    const int key = progress.CurrentWorldIndex() * 1000 + progress.CurrentRestaurantIndex();
    Log::Info(std::string("Restaurant panel: ") + (ingredientsSection ? "ingredients" : "tools") + " shown");
    section->StartRoutine(section->FillUpgradeList(std::move(items), key, recommended));
}

#pragma once
// The kitchen of the tests and the benchmark, header-only so both can use it: a scene built in code (two doors,
// seats with their tables, the bubble and pool holders, one zone and one template order icon per restaurant
// zone) and the sale of a plate holding exactly an order line's ingredients, as a plate station would make it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "core/game_sounds.h"
#include "data/content/content_database.h"
#include "data/content/customer_plate.h"
#include "data/content/customers_so.h"
#include "data/content/game_settings_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/content/plate_data_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/content/world_settings_so.h"
#include "data/content/zone_data_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "kitchen/customers/customer.h"
#include "kitchen/customers/customer_menu_plate.h"
#include "kitchen/level/game_manager.h"
#include "kitchen/scene/kitchen_templates.h"
#include "kitchen/stations/plates/plate.h"
#include "kitchen/stations/zones/zone.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "tutorial/game_wiring.h"
#include "ui/level/game_interface_template.h"

namespace test_kitchen {

inline engine::Node* Child(engine::Node* parent, const std::string& name, engine::Vec3 at = {}) {
    engine::Node* node = parent->AddChild(name);
    node->SetLocalPosition(at);
    return node;
}

// The root controller's play state for the level (its restaurant, the first world's customers, the settings and
// art of the content) and the templates the level instantiates. False when the content lacks what it needs.
// `restaurant` is the kitchen it is played in, by default the level's own (an event level names its restaurant in
// its event part).
inline bool PrepareLevel(GameController& root, const ContentDatabase& db, LevelDifficultySO* level,
                         RestaurantSO* restaurant = nullptr) {
    if (!restaurant) restaurant = level && level->level ? level->level->restaurant : nullptr;
    auto customers = db.All<CustomersSO>();
    if (!restaurant || customers.empty()) return false;
    root.currentLevel = level;
    root.currentRestaurant = restaurant;
    auto settings = db.All<GameSettingsSO>();
    root.gameSettings = settings.empty() ? nullptr : settings.front();
    auto art = db.All<WorldAssetBundleSO>();
    root.currentWorldAssetBundle = art.empty() ? nullptr : art.front();
    root.AllowedCustomers = customers.front()->GetCustomers(0);
    RegisterKitchenTemplates(*customers.front(), *restaurant, root.currentWorldAssetBundle);
    game_wiring::Install();  // the interface carries the kitchen lessons (for the benchmarks, which have no test main)
    RegisterGameInterfaceTemplates(&db);
    return true;
}

// A root controller with a fresh player standing at `levelIndex` of the first world's first restaurant, prepared
// for `level` as PrepareLevel does; null when the content lacks what the level needs.
inline GameController* StandAtLevel(const ContentDatabase& db, LevelDifficultySO* level, int levelIndex) {
    engine::Node* node = engine::Node::Create("GameController");
    auto* root = node->AddComponent<GameController>();
    root->worldSettings = GameWorlds(db);
    root->gameSettings = db.Get<GameSettingsSO>("GameSettings");
    root->SetPlayerData(std::make_unique<NewPlayerData>(root));
    PlayerProgressData& progress = *root->PlayerData()->progress;
    progress.SetCurrentWorldIndex(0, true);
    progress.SetRestaurant(0, root->worldSettings[0]->restaurants[0]);
    progress.SetCurrentLevelIndex(levelIndex);
    return PrepareLevel(*root, db, level) ? root : nullptr;
}

// A restaurant's own level manager on the kitchen's root; `wire` gives it the scene's references once the zones
// exist.
using ManagerFactory = std::function<GameManager*(engine::Node* kitchen)>;
using ManagerWiring = std::function<void(GameManager& manager, engine::Node* kitchen)>;

// Doors at x = -3 and 3, seats 1.2 apart at y = 2 with their tables below (the first `tables` of them).
inline void RegisterScene(const std::string& name, const RestaurantSO* restaurant, int seats, int tables,
                          ManagerFactory makeManager = nullptr, ManagerWiring wire = nullptr) {
    engine::SceneManager::Register(name, [restaurant, seats, tables, makeManager, wire] {
        std::vector<std::unique_ptr<engine::Node>> roots;
        auto root = std::make_unique<engine::Node>("Kitchen");
        GameManager* manager = makeManager ? makeManager(root.get()) : root->AddComponent<GameManager>();
        manager->canvas = Child(root.get(), "Canvas");
        manager->closeBanner = Child(root.get(), "CloseBanner");
        manager->backgroundMusic = GameSounds::Clip(GameSounds::kKitchenMusic);
        engine::Node* doors = Child(root.get(), "Doors");
        manager->customerSpawn = {Child(doors, "Door0", {-3, 0}), Child(doors, "Door1", {3, 0})};
        engine::Node* seatsNode = Child(root.get(), "Seats");
        engine::Node* tablesNode = Child(root.get(), "Tables");
        for (int i = 0; i < seats; ++i) {
            float x = -1.8f + 1.2f * static_cast<float>(i);
            manager->customerHolder.push_back(Child(seatsNode, "Seat" + std::to_string(i), {x, 2}));
            if (i < tables) manager->tableHolder.push_back(Child(tablesNode, "Table" + std::to_string(i), {x, 1.2f}));
        }
        manager->menuParent = Child(root.get(), "MenuParent");
        manager->customerInstances = Child(root.get(), "CustomerInstances");
        manager->customerPrefabInstances = Child(root.get(), "CustomerPrefabInstances");
        engine::Node* zones = Child(root.get(), "Zones");
        engine::Node* icons = Child(root.get(), "OrderIconTemplates");
        icons->SetActive(false);
        for (size_t i = 0; i < restaurant->zones.size(); ++i) {
            const ZoneDataSO* zone = restaurant->zones[i];
            manager->zones.push_back(Child(zones, "Zone" + std::to_string(i))->AddComponent<Zone>());
            auto icon = engine::Resources::Build(OrderIconTemplatePath(zone->plate->plateType));
            manager->customerMenuPlates.push_back(icon ? icon->GetComponent<CustomerMenuPlate>() : nullptr);
            if (icon) engine::Instantiate(std::move(icon), icons);
        }
        if (wire) wire(*manager, root.get());
        roots.push_back(std::move(root));
        return roots;
    });
}

// Sells the plate holding the line's ingredients; on a sale a copy of the icon flies from the plate to the claimed
// line. The claimed icon, or null when nobody wanted the plate.
inline CustomerMenuPlate* SellLine(GameManager& manager, Plate& plate, const RestaurantSO& restaurant,
                                   const CustomerPlate& line) {
    plate.plateData = nullptr;
    for (const ZoneDataSO* zone : restaurant.zones) {
        if (zone && zone->plate && zone->plate->PlateType() == line.PlateType()) plate.plateData = zone->plate;
    }
    plate.plateElements = line.PlateIngredients();
    CustomerMenuPlate* icon = manager.SellPlate(&plate);
    if (icon) {
        CustomerMenuPlate* flying = manager.GetCustomerMenuPlate(line.PlateType());
        if (flying) {
            flying->EnablePlate(plate.plateElements);
            flying->InitMove(icon, plate.GetNode()->Position());
        } else if (icon->Customer()) {
            icon->Customer()->RemovePlate(icon);
        }
        plate.plateElements.clear();
    }
    return icon;
}

// Sells the first unclaimed line of the least patient ready customer; false when there is none.
inline bool ServeOne(GameManager& manager, Plate& plate, const RestaurantSO& restaurant) {
    // By place in the live queue: a sale ends the walk, so nothing changes it while it is read.
    const std::vector<Customer*>& queue = manager.CustomerQueue();
    for (size_t q = 0; q < queue.size(); ++q) {
        Customer* customer = queue[q];
        if (!customer->CustomerReady()) continue;
        const auto& lines = customer->Menu().CustomerPlates();
        const auto& icons = customer->CustomerMenuPlates();
        for (size_t i = 0; i < lines.size() && i < icons.size(); ++i) {
            if (!icons[i]->Customer() && SellLine(manager, plate, restaurant, *lines[i])) return true;
        }
    }
    return false;
}

}  // namespace test_kitchen

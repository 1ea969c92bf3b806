// The Lucky Duck's level set-up and scripted orders.
#include "kitchen/level/lucky_duck_game_manager.h"

#include <algorithm>

#include "data/content/customer_menu.h"
#include "data/content/customer_plate.h"
#include "data/content/lucky_duck_level_so.h"
#include "data/content/plate_data_so.h"
#include "kitchen/customers/game_menu.h"
#include "kitchen/stations/zones/zone.h"
#include "platform/device/log.h"
#include "platform/engine/node.h"

namespace {
void HideWhenUnused(Zone* zone, int cap) {
    // This can only switch a zone off. A cap other than 0 leaves the node as it was, and an unset
    // zone is skipped.
    if (zone && cap == 0) zone->GetNode()->SetActive(false);
}

// The base ingredient, with the chosen one when the entry names another.
std::shared_ptr<CustomerPlate> Line(const Zone* zone, int entry) {
    const PlateDataSO* dish = zone ? zone->PlateData() : nullptr;
    // The entry is used as an index into the dish's ingredients, so it is checked against both
    // ends before any access. A null result makes ScriptedOrder leave that line out.
    if (!dish || dish->ingredients.empty() || entry < 0 || entry >= static_cast<int>(dish->ingredients.size())) {
        Log::Warning("LuckyDuckGameManager: no dish for a scripted order line (entry " + std::to_string(entry) + ")");
        return nullptr;
    }
    // Entry 0 gives the first ingredient alone; entry 2 gives ingredients 0 and 2.
    std::vector<IngredientSO*> ingredients = {dish->ingredients.front()};
    if (entry > 0) ingredients.push_back(dish->ingredients[entry]);
    return std::make_shared<CustomerPlate>(dish->plateType, std::move(ingredients));
}
}  // namespace

void LuckyDuckGameManager::InitLevelData() {
    // The cast also gives null when currentLevel itself is null, which is why the error text below
    // has a "?" for the name.
    _currentLevel = dynamic_cast<LuckyDuckLevelSO*>(currentLevel);
    if (_currentLevel) return;
    Log::Error("LuckyDuckGameManager: invalid type: level " +
               (currentLevel ? currentLevel->AssetName() : std::string("?")) + " is no LuckyDuckLevelSO");
    FailSetup();
}

void LuckyDuckGameManager::InitZones() {
    GameManager::InitZones();
    // The caps come from the typed level, so after a failed InitLevelData the base set-up still
    // runs but nothing is hidden.
    if (!_currentLevel) return;
    if (_currentLevel->maxClientCroqueMonsieur == 0) {
        HideWhenUnused(croqueMonsieurZone, 0);
    } else {
        const auto& choices = _currentLevel->croqueMonsieurIngredients;
        // The zone stays open here; the raclette node alone goes when the level's choices do not
        // list it.
        bool withRaclette =
            std::find(choices.begin(), choices.end(), CroqueMonsieurIngredients::Raclette) != choices.end();
        if (raclette && !withRaclette) raclette->SetActive(false);
    }
    HideWhenUnused(duckZone, _currentLevel->maxClientDuck);
    HideWhenUnused(macaronZone, _currentLevel->maxClientMacaron);
}

std::shared_ptr<CustomerMenu> LuckyDuckGameManager::ScriptedOrder(const LuckyDuckCustomer& customer) const {
    auto order = std::make_shared<CustomerMenu>();
    order->SetTutorialCustomerMenu(true);
    for (CroqueMonsieurIngredients entry : customer.customerCroqueMonsieurIngredients) {
        if (auto line = Line(croqueMonsieurZone, static_cast<int>(entry))) order->AddCustomerPlate(std::move(line));
    }
    for (DuckIngredients entry : customer.customerDuckIngredients) {
        if (auto line = Line(duckZone, static_cast<int>(entry))) order->AddCustomerPlate(std::move(line));
    }
    return order;
}

void LuckyDuckGameManager::InitTutorial() {
    if (_currentLevel && gameMenu) {
        // A reference, so the assignments below replace orders in the menu itself. With 3 scripted
        // customers and 2 orders, orders 0 and 1 are replaced and the third customer ends the loop
        // with a warning.
        auto& orders = gameMenu->restaurantCustomers;
        const auto& scripted = _currentLevel->luckyDuckCustomers;
        for (size_t k = 0; k < scripted.size(); ++k) {
            if (k >= orders.size()) {
                Log::Warning("LuckyDuckGameManager: more scripted customers than orders in " +
                             _currentLevel->AssetName());
                break;
            }
            orders[k] = ScriptedOrder(scripted[k]);
        }
    }
    // Called last so that the base lesson start finds the scripted orders in place. It runs even
    // without a typed level or a menu.
    GameManager::InitTutorial();
}

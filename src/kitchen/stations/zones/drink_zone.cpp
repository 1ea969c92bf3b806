// Drink zones: set-up and the zone's own tap.
#include "kitchen/stations/zones/drink_zone.h"

#include "data/content/tool_so.h"
#include "kitchen/stations/drinks/drink.h"
#include "data/content/plate_data_so.h"
#include "kitchen/stations/station_context.h"
#include "data/content/zone_data_so.h"
#include "platform/engine/node.h"

void DrinkZone::InitZone(ZoneDataSO* zoneData) {
    PlateDataSO* dish = zoneData ? zoneData->plate : nullptr;
    ToolSO* tool = dish ? dish->plateTool : nullptr;
    // Unlike the other zones the level's index itself is compared, and event levels follow the same rule.
    if (!dish || StationContext::CurrentLevelIndex() < zoneData->ZoneUnlockLevel()) {
        plateData = nullptr;
        GetNode()->SetActive(false);
    } else {
        plateData = dish;
        drinks.clear();
        int shown = tool ? tool->GetUpgradableQuantity() : 0;
        for (size_t i = 0; i < plates.size(); ++i) {
            auto* drink = dynamic_cast<Drink*>(plates[i].Get());
            if (!drink) continue;
            drinks.push_back(drink);
            bool visible = static_cast<int>(i) < shown;
            drink->GetNode()->SetActive(visible);
            if (visible) drink->InitPlate(dish, static_cast<int>(i));
        }
    }
    ShowZoneLevels(tool);
}

Drink* DrinkZone::FirstFullDrink() const {
    for (Drink* drink : drinks) {
        if (drink->IsShown() && drink->Enable()) return drink;
    }
    return nullptr;
}

Plate* DrinkZone::GetPlate(::PlateType plateType, const std::vector<IngredientSO*>& /*orderIngredients*/) {
    if (!plateData || plateData->plateType != plateType) return nullptr;
    return FirstFullDrink();
}

void DrinkZone::OnPointerClick(engine::PointerEventData& data) {
    // A press on a drink was that drink's own tap already.
    engine::Node* pressed = data.pressTarget.Get();
    for (engine::Node* n = pressed; n && n != GetNode(); n = n->Parent()) {
        if (n->GetComponent<KitchenElement>()) return;
    }
    if (Drink* drink = FirstFullDrink()) drink->OnPointerDown(data);
}

#pragma once
// A zone of drink stations: every plate of the zone is a drink; as many are shown as the dish's plate tool's
// quantity, and each shown one starts the level refilling. A tap on the zone's area outside the drinks serves the
// first full drink.

#include <vector>

#include "kitchen/stations/zones/zone.h"
#include "platform/ui/pointer_handlers.h"

class Drink;

class DrinkZone : public Zone, public engine::IPointerClickHandler {
public:
    const std::vector<Drink*>& Drinks() const { return drinks; }
    // The first shown full drink, or null.
    Drink* FirstFullDrink() const;

    // Shown from the level whose index reaches the zone's unlock level (event levels too); no cookers or buttons.
    void InitZone(ZoneDataSO* zoneData) override;
    // The first shown full drink when the order is of this zone's dish.
    Plate* GetPlate(::PlateType plateType, const std::vector<IngredientSO*>& orderIngredients) override;
    using Zone::GetPlate;
    // A click on the zone's own area passes the tap to the first full drink.
    void OnPointerClick(engine::PointerEventData& data) override;

private:
    std::vector<Drink*> drinks;
};

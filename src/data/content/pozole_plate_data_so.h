#pragma once
// The pozole: beans with any of salad and meat.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

// Assembled by the base rule, beans first: an order lists them last, but a served plate matches an order in any order.
class PozolePlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // Every subset of Salad, Meat with Frijoles last, in power-set order: [Frijoles], [Salad, Frijoles],
    // [Meat, Frijoles], [Salad, Meat, Frijoles].
    void GeneratePlateCombinations() override;
};

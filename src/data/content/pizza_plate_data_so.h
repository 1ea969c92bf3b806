#pragma once
// The pizza: dough and base with any of four toppings.

#include "data/content/dish_ingredients.h"
#include "data/content/plate_data_so.h"

class PizzaPlateDataSO : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override;
    // Dough, Base with every subset of Salami, Pepper, Olives, Mushrooms, in power-set order (16).
    void GeneratePlateCombinations() override;
    // The dough once, the base on the dough once, then each topping once on both.
    bool AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const override;
};

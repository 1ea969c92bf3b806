#pragma once
// Level tuning of the sushi kitchen's levels. Data only: nothing but the kitchen's own set-up reads the extra fields.

#include <vector>

#include "data/content/level_difficulty_so.h"
#include "kitchen/dish_ingredients.h"

// A scripted customer's order.
struct SushiCustomer {
    std::vector<SushiIngredients> customerSushiIngredients;
    std::vector<RamenIngredients> customerRamenIngredients;
    int customerTea = 0;
};

class SushiLevelSO : public LevelDifficultySO {
public:
    std::vector<SushiCustomer> sushiCustomers;
    int maxClientSushi = 0;
    int maxClientRamen = 0;
    int maxClientTea = 0;
    std::vector<SushiIngredients> sushiIngredients;
    std::vector<RamenIngredients> ramenIngredients;

    void Read(ContentReader& reader) override;
};

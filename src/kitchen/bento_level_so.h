#pragma once
// Level tuning of the bento kitchen's levels. Data only: nothing but the kitchen's own set-up reads the extra fields.

#include <vector>

#include "data/content/level_difficulty_so.h"
#include "kitchen/dish_ingredients.h"

// A scripted customer's order.
struct BentoCustomer {
    std::vector<BentoIngredients> customerBentoIngredients;
    std::vector<IceCreamJapanIngredients> customerIceCreamIngredients;
    int customerDorayaki = 0;
    int customerDrink = 0;
};

class BentoLevelSO : public LevelDifficultySO {
public:
    std::vector<BentoCustomer> bentoCustomers;
    int maxClientBento = 0;
    int maxClientIceCream = 0;
    int maxClientDorayaki = 0;
    int maxClientDrink = 0;
    std::vector<BentoIngredients> bentoIngredients;
    std::vector<IceCreamJapanIngredients> iceCreamIngredients;

    void Read(ContentReader& reader) override;
};

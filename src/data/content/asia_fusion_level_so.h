#pragma once
// Level tuning of the Asian fusion restaurant's levels. Data only: nothing but the kitchen's own set-up reads the extra
// fields.

#include <vector>

#include "data/content/level_difficulty_so.h"
#include "data/content/dish_ingredients.h"

// A scripted customer's order.
struct AsiaFusionCustomer {
    int customerDrink = 0;
    std::vector<FishIngredients> customerFishIngredients;
    std::vector<WokIngredients> customerWokIngredients;
};

class AsiaFusionLevelSO : public LevelDifficultySO {
public:
    std::vector<AsiaFusionCustomer> asiaFusionCustomers;
    int maxClientFish = 0;
    int maxClientWok = 0;
    int maxClientDrink = 0;
    std::vector<::FishIngredients> fishIngredients;
    std::vector<::WokIngredients> wokIngredients;

    // Read-only views of the fields.
    const std::vector<AsiaFusionCustomer>& AsiaFusionCustomers() const { return asiaFusionCustomers; }
    int MaxClientFish() const { return maxClientFish; }
    int MaxClientWok() const { return maxClientWok; }
    int MaxClientDrink() const { return maxClientDrink; }
    const std::vector<::FishIngredients>& FishIngredients() const { return fishIngredients; }
    const std::vector<::WokIngredients>& WokIngredients() const { return wokIngredients; }

    void Read(ContentReader& reader) override;
};

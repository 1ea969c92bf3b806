#pragma once
// Level tuning of the burger restaurant's levels. Data only: nothing but the kitchen's own set-up reads the extra
// fields.

#include <vector>

#include "data/content/level_difficulty_so.h"
#include "data/content/dish_ingredients.h"

// A scripted customer's order.
struct BurgerCustomer {
    int customerCoke = 0;
    int customerCake = 0;
    std::vector<BurgersIngredients> customerBurgersIngredients;
    std::vector<ChickenIngredients> customerChickenIngredients;
};

class BurgersLevelSO : public LevelDifficultySO {
public:
    std::vector<BurgerCustomer> burgerCustomers;
    int maxClientBurgers = 0;
    int maxClientChicken = 0;
    int maxClientCake = 0;
    int maxClientCoke = 0;
    std::vector<::BurgersIngredients> burgersIngredients;
    std::vector<::ChickenIngredients> chickenIngredients;

    // Read-only views of the fields.
    const std::vector<BurgerCustomer>& BurgerCustomers() const { return burgerCustomers; }
    int MaxClientBurgers() const { return maxClientBurgers; }
    int MaxClientChicken() const { return maxClientChicken; }
    int MaxClientCake() const { return maxClientCake; }
    int MaxClientCoke() const { return maxClientCoke; }
    const std::vector<::BurgersIngredients>& BurgersIngredients() const { return burgersIngredients; }
    const std::vector<::ChickenIngredients>& ChickenIngredients() const { return chickenIngredients; }

    void Read(ContentReader& reader) override;
};

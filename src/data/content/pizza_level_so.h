#pragma once
// Level tuning of the pizzeria's levels. Data only: nothing but the kitchen's own set-up reads the extra fields.

#include <vector>

#include "data/content/level_difficulty_so.h"
#include "data/content/dish_ingredients.h"

// A scripted customer's order.
struct PizzaCustomer {
    int customerCoffee = 0;
    int customerTiramisu = 0;
    std::vector<PizzaIngredients> customerPizzaIngredients;
    std::vector<IcecreamIngredients> customerPastaIngredients;
};

class PizzaLevelSO : public LevelDifficultySO {
public:
    std::vector<PizzaCustomer> pizzaCustomers;
    int maxClientPizza = 0;
    int maxClientPasta = 0;
    int maxClientTiramisu = 0;
    int maxClientCoffee = 0;
    std::vector<::PizzaIngredients> pizzaIngredients;
    std::vector<::IcecreamIngredients> pastaIngredients;

    // Read-only views of the fields.
    const std::vector<PizzaCustomer>& PizzaCustomers() const { return pizzaCustomers; }
    int MaxClientPizza() const { return maxClientPizza; }
    int MaxClientPasta() const { return maxClientPasta; }
    int MaxClientTiramisu() const { return maxClientTiramisu; }
    int MaxClientCoffee() const { return maxClientCoffee; }
    const std::vector<::PizzaIngredients>& PizzaIngredients() const { return pizzaIngredients; }
    const std::vector<::IcecreamIngredients>& PastaIngredients() const { return pastaIngredients; }

    void Read(ContentReader& reader) override;
};

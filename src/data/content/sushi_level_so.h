#pragma once
// Level tuning of the sushi kitchen's levels. Data only: nothing but the kitchen's own set-up reads the extra fields.

#include <utility>
#include <vector>

#include "data/content/level_difficulty_so.h"
#include "data/content/dish_ingredients.h"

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
    std::vector<::SushiIngredients> sushiIngredients;
    std::vector<::RamenIngredients> ramenIngredients;

    // Read-only views of the fields; the caps and ingredient lists can also be set.
    const std::vector<SushiCustomer>& SushiCustomers() const { return sushiCustomers; }
    int MaxClientSushi() const { return maxClientSushi; }
    int MaxClientRamen() const { return maxClientRamen; }
    int MaxClientTea() const { return maxClientTea; }
    const std::vector<::SushiIngredients>& SushiIngredients() const { return sushiIngredients; }
    const std::vector<::RamenIngredients>& RamenIngredients() const { return ramenIngredients; }
    void SetMaxClientSushi(int value) { maxClientSushi = value; }
    void SetMaxClientRamen(int value) { maxClientRamen = value; }
    void SetMaxClientTea(int value) { maxClientTea = value; }
    void SetSushiIngredients(std::vector<::SushiIngredients> value) { sushiIngredients = std::move(value); }
    void SetRamenIngredients(std::vector<::RamenIngredients> value) { ramenIngredients = std::move(value); }

    void Read(ContentReader& reader) override;
};

#pragma once
// Level tuning of the tea party's levels; a dish with cap 0 hides its zone. Data only: nothing but the kitchen's own
// set-up reads the extra fields.

#include <vector>

#include "data/content/level_difficulty_so.h"
#include "data/content/dish_ingredients.h"

// A scripted customer's order.
struct AliceCustomer {
    std::vector<BasquetIngredients> customerBasquetIngredients;
    std::vector<MexicanTacoIngredients> customerToastIngredients;
    std::vector<CakeIngredients> customerCakeIngredients;
    int customerDrink = 0;
};

class AliceLevelSO : public LevelDifficultySO {
public:
    std::vector<AliceCustomer> aliceCustomers;
    int maxClientBasquet = 0;
    int maxClientToast = 0;
    int maxClientCake = 0;
    int maxClientDrink = 0;
    std::vector<::BasquetIngredients> basquetIngredients;
    std::vector<::MexicanTacoIngredients> toastIngredients;
    std::vector<::CakeIngredients> cakeIngredients;

    // Read-only views of the fields.
    const std::vector<AliceCustomer>& AliceCustomers() const { return aliceCustomers; }
    int MaxClientBasquet() const { return maxClientBasquet; }
    int MaxClientToast() const { return maxClientToast; }
    int MaxClientCake() const { return maxClientCake; }
    int MaxClientDrink() const { return maxClientDrink; }
    const std::vector<::BasquetIngredients>& BasquetIngredients() const { return basquetIngredients; }
    const std::vector<::MexicanTacoIngredients>& ToastIngredients() const { return toastIngredients; }
    const std::vector<::CakeIngredients>& CakeIngredients() const { return cakeIngredients; }

    void Read(ContentReader& reader) override;
};

#pragma once
// Level tuning of the bento kitchen's levels. Data only: nothing but the kitchen's own set-up reads the extra fields.

#include <utility>
#include <vector>

#include "data/content/level_difficulty_so.h"
#include "data/content/dish_ingredients.h"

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
    std::vector<::BentoIngredients> bentoIngredients;
    std::vector<::IceCreamJapanIngredients> iceCreamIngredients;

    // Read-only views of the fields; the caps and ingredient lists can also be set.
    const std::vector<BentoCustomer>& BentoCustomers() const { return bentoCustomers; }
    int MaxClientBento() const { return maxClientBento; }
    int MaxClientIceCream() const { return maxClientIceCream; }
    int MaxClientDorayaki() const { return maxClientDorayaki; }
    int MaxClientDrink() const { return maxClientDrink; }
    const std::vector<::BentoIngredients>& BentoIngredients() const { return bentoIngredients; }
    const std::vector<::IceCreamJapanIngredients>& IceCreamIngredients() const { return iceCreamIngredients; }
    void SetMaxClientBento(int value) { maxClientBento = value; }
    void SetMaxClientIceCream(int value) { maxClientIceCream = value; }
    void SetMaxClientDorayaki(int value) { maxClientDorayaki = value; }
    void SetMaxClientDrink(int value) { maxClientDrink = value; }
    void SetBentoIngredients(std::vector<::BentoIngredients> value) { bentoIngredients = std::move(value); }
    void SetIceCreamIngredients(std::vector<::IceCreamJapanIngredients> value) {
        iceCreamIngredients = std::move(value);
    }

    void Read(ContentReader& reader) override;
};

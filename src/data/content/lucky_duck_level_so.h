#pragma once
// Level tuning of the Lucky Duck's levels, with scripted customers for its tutorial. Data only: nothing but the
// kitchen's own set-up reads the extra fields.

#include <vector>

#include "data/content/level_difficulty_so.h"
#include "data/content/dish_ingredients.h"

// The Lucky Duck's own dish choices (its kitchen has no dish kind of these).
enum class CroqueMonsieurIngredients { Sandwich, Raclette, Vegerables };
enum class DuckIngredients { Duck, Fruit, Sauce };
template <>
inline const std::vector<std::string>& IngredientNames<CroqueMonsieurIngredients>() {
    static const std::vector<std::string> names = {"Sandwich", "Raclette", "Vegerables"};
    return names;
}
template <>
inline const std::vector<std::string>& IngredientNames<DuckIngredients>() {
    static const std::vector<std::string> names = {"Duck", "Fruit", "Sauce"};
    return names;
}

// A scripted customer's order.
struct LuckyDuckCustomer {
    int customerChampagne = 0;
    std::vector<CroqueMonsieurIngredients> customerCroqueMonsieurIngredients;
    std::vector<DuckIngredients> customerDuckIngredients;
    int customerMacaron = 0;

    const std::vector<CroqueMonsieurIngredients>& CustomerCroqueMonsieurIngredients() const {
        return customerCroqueMonsieurIngredients;
    }
    const std::vector<DuckIngredients>& CustomerDuckIngredients() const { return customerDuckIngredients; }
};

class LuckyDuckLevelSO : public LevelDifficultySO {
public:
    std::vector<LuckyDuckCustomer> luckyDuckCustomers;
    std::vector<::CroqueMonsieurIngredients> preparedSandwichIngredients;
    int maxClientCroqueMonsieur = 0;
    int maxClientDuck = 0;
    int maxClientMacaron = 0;
    int maxClientChampagne = 0;
    std::vector<::CroqueMonsieurIngredients> croqueMonsieurIngredients;
    std::vector<::DuckIngredients> duckIngredients;

    // Read-only views of the fields.
    const std::vector<LuckyDuckCustomer>& LuckyDuckCustomers() const { return luckyDuckCustomers; }
    const std::vector<::CroqueMonsieurIngredients>& PreparedSandwichIngredients() const {
        return preparedSandwichIngredients;
    }
    int MaxClientCroqueMonsieur() const { return maxClientCroqueMonsieur; }
    int MaxClientDuck() const { return maxClientDuck; }
    int MaxClientMacaron() const { return maxClientMacaron; }
    int MaxClientChampagne() const { return maxClientChampagne; }
    const std::vector<::CroqueMonsieurIngredients>& CroqueMonsieurIngredients() const {
        return croqueMonsieurIngredients;
    }
    const std::vector<::DuckIngredients>& DuckIngredients() const { return duckIngredients; }

    void Read(ContentReader& reader) override;
};

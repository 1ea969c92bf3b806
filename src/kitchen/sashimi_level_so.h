#pragma once
// Level tuning of the sashimi kitchen's levels. Data only: nothing but the kitchen's own set-up reads the extra fields.

#include <vector>

#include "data/content/level_difficulty_so.h"
#include "kitchen/dish_ingredients.h"

class SashimiLevelSO : public LevelDifficultySO {
public:
    int maxClientSashimi = 0;
    int maxClientTonkatsu = 0;
    int maxClientTempura = 0;
    int maxClientSake = 0;
    std::vector<SashimiIngredients> sashimiIngredients;
    std::vector<TonkatsuIngredients> tonkatsuIngredients;
    std::vector<TempuraIngredients> tempuraIngredients;

    void Read(ContentReader& reader) override;
};

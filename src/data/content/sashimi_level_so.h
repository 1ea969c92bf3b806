/*
 * Adds to the common level tuning a customer cap for each of four dishes and an ingredient list
 * for the three dishes that are assembled from parts. Read fills the fields from content, the
 * accessors hand them out and the setters replace them afterwards. Caps and lists are independent
 * here: nothing compares them or limits their range.
 */
#pragma once
// Level tuning of the sashimi kitchen's levels. Data only: nothing but the kitchen's own set-up reads the extra fields.

#include <utility>
#include <vector>

#include "data/content/level_difficulty_so.h"
#include "data/content/dish_ingredients.h"

class SashimiLevelSO : public LevelDifficultySO {
public:
    int maxClientSashimi = 0;
    int maxClientTonkatsu = 0;
    int maxClientTempura = 0;
    int maxClientSake = 0;
    // The :: names the enum at global scope; inside this class the plain name belongs to the
    // accessor below.
    std::vector<::SashimiIngredients> sashimiIngredients;
    std::vector<::TonkatsuIngredients> tonkatsuIngredients;
    std::vector<::TempuraIngredients> tempuraIngredients;

    // Read-only views of the fields; the caps and ingredient lists can also be set.
    int MaxClientSashimi() const { return maxClientSashimi; }
    int MaxClientTonkatsu() const { return maxClientTonkatsu; }
    int MaxClientTempura() const { return maxClientTempura; }
    int MaxClientSake() const { return maxClientSake; }
    // Returns the live list, not a copy, so a later set or Read shows through the reference.
    const std::vector<::SashimiIngredients>& SashimiIngredients() const { return sashimiIngredients; }
    const std::vector<::TonkatsuIngredients>& TonkatsuIngredients() const { return tonkatsuIngredients; }
    const std::vector<::TempuraIngredients>& TempuraIngredients() const { return tempuraIngredients; }
    void SetMaxClientSashimi(int value) { maxClientSashimi = value; }
    void SetMaxClientTonkatsu(int value) { maxClientTonkatsu = value; }
    void SetMaxClientTempura(int value) { maxClientTempura = value; }
    void SetMaxClientSake(int value) { maxClientSake = value; }
    // Replaces the whole list; taking it by value lets a caller move its own list in without a
    // copy.
    void SetSashimiIngredients(std::vector<::SashimiIngredients> value) { sashimiIngredients = std::move(value); }
    void SetTonkatsuIngredients(std::vector<::TonkatsuIngredients> value) { tonkatsuIngredients = std::move(value); }
    void SetTempuraIngredients(std::vector<::TempuraIngredients> value) { tempuraIngredients = std::move(value); }

    void Read(ContentReader& reader) override;
};

#pragma once
// A dish: its ingredients (in the order of the dish kind's ingredient enumeration), the
// combinations customers may order, and the order in which a plate accepts ingredients. Each dish
// kind (EggPlateDataSO, DrinkPlateDataSO, ...) lists its combinations and may change the rule.
//
// Adding a dish kind: a file pair deriving from PlateDataSO that overrides IngredientNames and
// GeneratePlateCombinations (and AddIngredientToPlate when its assembly differs from the base
// rule), plus one line in RegisterDishKinds (dish_kinds.cpp).

#include <memory>
#include <vector>

#include "data/content/content_asset.h"
#include "data/content/plate_type.h"

class IngredientSO;
class ToolSO;
class CustomerPlate;

class PlateDataSO : public ContentAsset {
public:
    ::PlateType plateType = ::PlateType::Egg;
    bool cantGarbage = false;  // a plate of this dish cannot be thrown away
    ToolSO* plateTool = nullptr;
    std::vector<IngredientSO*> ingredients;  // position = the ingredient's upgradableIndex
    // The combinations available in the current level; rebuilt by InitPlateData.
    std::vector<std::shared_ptr<CustomerPlate>> possiblePlates;

    ::PlateType PlateType() const { return plateType; }
    bool CantGarbage() const { return cantGarbage; }
    ToolSO* PlateTool() const { return plateTool; }
    const std::vector<IngredientSO*>& Ingredients() const { return ingredients; }

    // The dish kind's ingredient enumeration, member n naming position n of `ingredients`.
    virtual const std::vector<std::string>& IngredientNames() const = 0;
    // Lists every combination customers may order through AddPlateCombination, in order.
    virtual void GeneratePlateCombinations() = 0;
    // The assembly rule, run each time the player adds an ingredient to a plate: true when the
    // ingredient was appended to `plate`, false (plate unchanged) when refused. The base rule: the
    // base ingredient only on an empty plate, any other once and only after the base.
    virtual bool AddIngredientToPlate(IngredientSO* ingredient, std::vector<IngredientSO*>& plate) const;

    // Start-up linking: the ingredients' and the plate tool's indexes.
    void Init(int restaurantIndex, int zoneIndex);
    std::vector<IngredientSO*> GetIngredients() const { return ingredients; }
    // Level set-up: possiblePlates = the generated combinations whose ingredients are available.
    void InitPlateData();
    // Adds one combination (ingredient positions) as a priced CustomerPlate when it is available.
    void AddPlateCombination(const std::vector<int>& ingredientIndexes);
    // In an event level: every ingredient's imposed level is 0 or more; otherwise every
    // ingredient's unlockLevel is at most the current level's number.
    bool AreIngredientsAvailable(const std::vector<int>& ingredientIndexes) const;
    // Each possible plate 20 times, shuffled: the level's menu of variants of this dish.
    std::vector<std::shared_ptr<CustomerPlate>> RandomizePossiblePlates() const;
    // In an event level: the plate tool and the ingredients take the levels the event imposes.
    void UpdateEventPlateData();
    // Every combination the generator lists, whatever is unlocked (content checks and tools).
    std::vector<std::vector<int>> AllCombinations();

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;

protected:
    // The position of the ingredient in this dish, -1 when it is not one of its ingredients.
    int IndexOf(const IngredientSO* ingredient) const;
    // Whether the plate holds the dish's ingredient at this position.
    bool Holds(const std::vector<IngredientSO*>& plate, int position) const;

private:
    std::vector<std::vector<int>>* collecting = nullptr;
};

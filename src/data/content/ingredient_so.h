#pragma once
// An ingredient of a dish. Its level lives in the current restaurant's record at (zone, position in
// the dish's ingredients); during an event level the event's imposed level counts instead.

#include "data/content/upgradable_so.h"
#include "data/content/plate_type.h"

class IngredientSO : public UpgradableSO {
public:
    ::PlateType plateType = ::PlateType::Egg;  // the dish the ingredient belongs to

    ::PlateType PlateType() const { return plateType; }

    int GetUpgradableLevel() const override;
    // Writes the player's level; event levels are never written.
    void SetUpgradableLevel(int level) override;

    // Start-up linking: the indexes, and membership of the ingredient's group.
    void Init(int restaurantIndex, int zoneIndex, int ingredientIndex);
    // In an event level, takes the level the event imposes on this ingredient.
    void UpdateEventIngredientData();
    // Whether the kitchen button shows the ingredient as new: only on the first attempt of the
    // not yet won level that unlocks it.
    bool IsNewIngredient() const;

    // Ingredients upgraded on the world map whose kitchen buttons still play their animation.
    static void MarkUpgraded(const IngredientSO* ingredient);
    static bool HasUpgradeAnim(const IngredientSO* ingredient);
    static void ClearUpgradeAnim(const IngredientSO* ingredient);

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;
};

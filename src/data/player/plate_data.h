#pragma once
// The upgrade levels of one dish in the player's record: its plate tool and each ingredient, in the
// order of the dish's ingredients. All levels start at 0.

#include <vector>

class PlateDataSO;
struct SerializablePlateData;

class PlateData {
public:
    int tool = 0;
    std::vector<int> ingredients;

    // Fresh for the dish: plate tool 0, one 0 per ingredient.
    explicit PlateData(const PlateDataSO* definition);
    explicit PlateData(const SerializablePlateData& stored);

    // Appends 0 until there is a level per ingredient of the dish.
    void UpdatePlate(const PlateDataSO* definition);
    SerializablePlateData Serialize() const;

    // -1 with an error line for a position past the list.
    int GetIngredientLevel(int ingredient) const;
    // Nothing changes, with an error line, for a position past the list.
    void SetIngredientLevel(int ingredient, int level);
    int GetToolLevel() const { return tool; }
    void SetToolLevel(int level) { tool = level; }
};

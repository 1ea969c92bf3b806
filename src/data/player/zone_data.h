#pragma once
// The upgrade levels of one kitchen zone in the player's record: its dish and each of its tools,
// in the order of the zone's tools.

#include <vector>

#include "data/player/plate_data.h"

class ZoneDataSO;
struct SerializableZoneData;

class ZoneData {
public:
    PlateData plate;
    std::vector<int> tools;

    // Fresh for the zone: the dish's levels and one 0 per tool.
    explicit ZoneData(const ZoneDataSO* definition);
    explicit ZoneData(const SerializableZoneData& stored);

    // Brings the dish up to date and appends 0 until there is a level per tool.
    void UpdateZone(const ZoneDataSO* definition);
    SerializableZoneData Serialize() const;

    int GetIngredientLevel(int ingredient) const { return plate.GetIngredientLevel(ingredient); }
    void SetIngredientLevel(int ingredient, int level) { plate.SetIngredientLevel(ingredient, level); }
    // -1 for a tool past the list.
    int GetToolLevel(int tool) const;
    // Nothing changes, with an error line, for a tool past the list.
    void SetToolLevel(int tool, int level);
    int GetPlateToolLevel() const { return plate.GetToolLevel(); }
    void SetPlateToolLevel(int level) { plate.SetToolLevel(level); }
};

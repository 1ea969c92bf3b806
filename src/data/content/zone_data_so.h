#pragma once
// A kitchen zone: one dish and the zone's tools (cookers and the like) by tool index.

#include <vector>

#include "data/content/content_asset.h"

class PlateDataSO;
class ToolSO;
class IngredientSO;

class ZoneDataSO : public ContentAsset {
public:
    PlateDataSO* plate = nullptr;
    std::vector<ToolSO*> tools;

    PlateDataSO* Plate() const { return plate; }
    const std::vector<ToolSO*>& Tools() const { return tools; }

    // Start-up linking: the dish's items, then each tool with its position.
    void Init(int restaurantIndex, int zoneIndex);
    std::vector<IngredientSO*> GetIngredients() const;
    // The dish's plate tool first, then the zone's tools.
    std::vector<ToolSO*> GetTools() const;
    // The level number from which the zone is in use: the lowest unlockLevel of its plate tool and
    // its tools.
    int ZoneUnlockLevel() const;

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;
};

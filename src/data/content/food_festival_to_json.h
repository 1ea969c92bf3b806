#pragma once
// A designers' tool: writes the food festival as the backend's definition text, with its dates, for the title
// data ("FoodFestival"). The game itself never runs it.

#include <string>
#include <vector>

#include "data/content/content_asset.h"
#include "data/content/event_export_dates.h"

class FoodFestivalSO;
class WorldSettingsSO;

class FoodFestivalToJSON : public ContentAsset {
public:
    EventExportDates dates;  // startYear .. endDay
    FoodFestivalSO* foodFestival = nullptr;
    std::vector<WorldSettingsSO*> worldSettings;  // the game's world list, index = world number
    std::string json;                             // the result of the last FillJson

    // Builds the definition (dates at midnight, the festival's remote levels and reward matrix) into `json`.
    // False, with a warning and `json` unchanged, when a date names no day.
    bool FillJson();

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;
};

#pragma once
// A designers' tool: writes a truck tour (food truck or seasonal) as the backend's definition text, with the
// tour's dates, for the title data ("FoodTruck", "Christmas"). The game itself never runs it.

#include <string>
#include <vector>

#include "data/content/content_asset.h"
#include "data/content/event_export_dates.h"

class FoodTruckLevels;
class WorldSettingsSO;

class FoodTruckToJSON : public ContentAsset {
public:
    EventExportDates dates;  // startYear .. endDay
    FoodTruckLevels* foodTruck = nullptr;
    std::vector<WorldSettingsSO*> worldSettings;  // the game's world list, index = world number
    std::string json;                             // the result of the last FillJson

    // Builds the definition (dates at midnight, every level's remote record, the finish reward's twelve numbers)
    // into `json`. False, with a warning and `json` unchanged, when a date names no day.
    bool FillJson();

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;
};

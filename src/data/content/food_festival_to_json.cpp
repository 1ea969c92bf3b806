// The festival export.
#include "data/content/food_festival_to_json.h"

#include "data/content/content_reader.h"
#include "data/content/food_festival_so.h"
#include "data/content/world_settings_so.h"
#include "data/save/play_fab_food_festival.h"
#include "platform/device/log.h"

// Gathers the festival's levels, rewards and dates into one definition and keeps its text in json,
// reading the festival without changing it.
bool FoodFestivalToJSON::FillJson() {
    auto window = dates.Window();
    if (!window || !foodFestival) {
        Log::Warning("Export " + AssetName() + ": no festival or no real start and end days; nothing written");
        return false;
    }
    PlayFabFoodFestival definition;
    definition.startDate = SerializableDateTime(window->first);
    definition.endDate = SerializableDateTime(window->second);
    // Records name a world by its position in this list, so a list in another order than the
    // game's would send levels to the wrong kitchens.
    definition.levels = foodFestival->GetRemoteLevels(worldSettings);
    definition.rewards = SerializableIntMatrix(foodFestival->GetRewardMatrix());
    json = definition.ToJsonText();
    return true;
}

void FoodFestivalToJSON::Read(ContentReader& r) {
    dates.Read(r);
    r.Ref("foodFestival", foodFestival);
    r.RefList("worldSettings", worldSettings);
    // The text is a result of FillJson, so an asset may come without it.
    r.Optional("json", json);
}

void FoodFestivalToJSON::Check(ContentChecker& c) const {
    dates.Check(c);
    c.Require(foodFestival != nullptr, "foodFestival", "names the festival to export");
}

// The truck tour export.
#include "data/content/food_truck_to_json.h"

#include "data/content/content_reader.h"
#include "data/content/daily_login_reward.h"
#include "data/content/food_truck_levels.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/world_settings_so.h"
#include "data/save/play_fab_food_truck.h"
#include "platform/device/log.h"

// Collects a tour into a PlayFabFoodTruck and turns it into text, and reads and checks the fields
// this export needs. FillJson needs both the date window and the tour, and tests them before it
// builds anything. Each level supplies its own record, worked out with the world list, and a
// missing finish reward is written as kCounts zeros. The text is stored in the last step.
bool FoodTruckToJSON::FillJson() {
    auto window = dates.Window();
    if (!window || !foodTruck) {
        Log::Warning("Export " + AssetName() + ": no tour or no real start and end days; nothing written");
        return false;
    }
    PlayFabFoodTruck definition;
    definition.foodTruckType = static_cast<int32_t>(foodTruck->FoodTruckType());
    definition.startDate = SerializableDateTime(window->first);
    definition.endDate = SerializableDateTime(window->second);
    for (const LevelDifficultySO* level : foodTruck->Levels()) {
        if (level) definition.levels.push_back(level->AsRemoteLevel(worldSettings));
    }
    definition.finishReward = foodTruck->FinishReward() ? foodTruck->FinishReward()->AsRewardArray()
                                                        : std::vector<int>(DailyLoginReward::kCounts);
    json = definition.ToJsonText();
    return true;
}

void FoodTruckToJSON::Read(ContentReader& r) {
    // The dates read from the same reader, so their fields sit beside foodTruck in the asset.
    dates.Read(r);
    r.Ref("foodTruck", foodTruck);
    r.RefList("worldSettings", worldSettings);
    r.Optional("json", json);
}

void FoodTruckToJSON::Check(ContentChecker& c) const {
    dates.Check(c);
    c.Require(foodTruck != nullptr, "foodTruck", "names the tour to export");
}

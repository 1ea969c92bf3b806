// Tool levels: the plate tool and the zone tools live in different places of the zone's record.
#include "data/content/tool_so.h"

#include "data/content/content_reader.h"
#include "data/content/event_level.h"
#include "data/content/join_upgradables_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/restaurant_so.h"
#include "data/player/restaurant_data.h"
#include "data/player/root_records.h"
#include "platform/device/log.h"

int ToolSO::GetUpgradableLevel() const {
    // An event level plays with its own tool levels, so the player's record is not consulted;
    // eventLevel must have been filled by UpdateEventToolData before.
    if (RunningEventLevel()) return eventLevel;
    RestaurantData* record = CurrentRestaurantRecord();
    // -1 stands for no record, so callers must not use the result as a table index without testing
    // it.
    if (!record) return -1;
    return plateTool ? record->GetZonePlateToolLevel(zoneIndex) : record->GetZoneToolLevel(zoneIndex, upgradableIndex);
}

// Writes to the player's record only. While an event level runs, GetUpgradableLevel keeps
// answering with eventLevel, whatever is stored here.
void ToolSO::SetUpgradableLevel(int level) {
    RestaurantData* record = CurrentRestaurantRecord();
    if (!record) return;
    if (plateTool) {
        record->SetZonePlateToolLevel(zoneIndex, level);
    } else {
        record->SetZoneToolLevel(zoneIndex, upgradableIndex, level);
    }
}

void ToolSO::Init(int restaurant, int zone, int toolIndex) {
    plateTool = false;
    restaurantIndex = restaurant;
    zoneIndex = zone;
    upgradableIndex = toolIndex;
    // Joining comes last, so the group receives a tool whose place is already set.
    Join();
}

void ToolSO::Init(int restaurant, int zone) {
    plateTool = true;
    // The plate tool is found by its zone alone; -1 marks that it has no index among the zone
    // tools.
    upgradableIndex = -1;
    restaurantIndex = restaurant;
    zoneIndex = zone;
    Join();
}

void ToolSO::Join() {
    if (joinUpgradables) joinUpgradables->AddUpgradables(this);
}

// Finds this tool by asset name among the restaurant's tools and takes the event's level at the
// same position, so both lists must have the same order. Without an event level or a restaurant,
// eventLevel keeps its value.
void ToolSO::UpdateEventToolData() {
    RootRecords* root = RootRecords::Get();
    const LevelDifficultySO* level = root ? root->CurrentLevel() : nullptr;
    if (!level || !level->eventLevel) return;
    const EventLevel& event = *level->eventLevel;
    RestaurantSO* restaurant = event.Restaurant();
    if (!restaurant) return;
    const std::vector<int>& levels = event.ToolLevels();
    auto all = restaurant->GetAllTools();
    for (size_t k = 0; k < all.size(); ++k) {
        // Null entries are skipped but still count as positions, which keeps k in step with the
        // event's list.
        if (all[k] && all[k]->AssetName() == AssetName()) {
            if (k < levels.size()) {
                // The event counts levels from 1 and eventLevel from 0: a listed 3 is stored as 2.
                eventLevel = levels[k] - 1;
            } else {
                Log::Warning("Event level has no tool level for position " + std::to_string(k));
            }
        }
    }
}

bool ToolSO::IsNewTool() const {
    const EventLevel* event = RunningEventLevel();
    if (!event) return false;
    return event->GetNewTool(*this);
}

void ToolSO::Read(ContentReader& r) {
    // The tool adds no content fields: its place comes from Init and its event level from
    // UpdateEventToolData.
    UpgradableSO::Read(r);
}

void ToolSO::Check(ContentChecker& c) const {
    CheckTables(c, {"quantityAmount"});
}

// Kitchen zones.
#include "data/content/zone_data_so.h"

#include <algorithm>
#include <climits>

#include "data/content/content_reader.h"
#include "data/content/tool_so.h"
#include "data/content/plate_data_so.h"

// Hands a zone's restaurant and zone numbers down to its dish and tools, and gathers what the zone
// holds. ZoneUnlockLevel works on the list from GetTools, so the dish's plate tool counts there
// beside the zone's own tools.
void ZoneDataSO::Init(int restaurantIndex, int zoneIndex) {
    if (plate) plate->Init(restaurantIndex, zoneIndex);
    for (size_t t = 0; t < tools.size(); ++t) tools[t]->Init(restaurantIndex, zoneIndex, static_cast<int>(t));
}

std::vector<IngredientSO*> ZoneDataSO::GetIngredients() const {
    return plate ? plate->GetIngredients() : std::vector<IngredientSO*>{};
}

std::vector<ToolSO*> ZoneDataSO::GetTools() const {
    std::vector<ToolSO*> list;
    if (plate && plate->plateTool) list.push_back(plate->plateTool);
    list.insert(list.end(), tools.begin(), tools.end());
    return list;
}

// The search starts at INT_MAX, which is also the answer for a zone with no tools. Tools unlocked
// at 4 and 2 give 2.
int ZoneDataSO::ZoneUnlockLevel() const {
    int lowest = INT_MAX;
    for (const ToolSO* tool : GetTools()) lowest = std::min(lowest, tool->unlockLevel);
    return lowest;
}

void ZoneDataSO::Read(ContentReader& r) {
    r.Ref("plate", plate);
    r.RefList("tools", tools);
}

void ZoneDataSO::Check(ContentChecker& c) const {
    c.Require(plate != nullptr, "plate", "a zone needs its dish");
}

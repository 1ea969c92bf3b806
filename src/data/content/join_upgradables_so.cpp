// Shared levels of grouped items.
#include "data/content/join_upgradables_so.h"

#include <algorithm>
#include <string>

#include "data/content/content_reader.h"
#include "data/content/ingredient_so.h"
#include "data/content/tool_so.h"
#include "data/player/restaurant_data.h"
#include "platform/device/log.h"

namespace {
// The member's runtime type decides which part of the record holds its level. A null member, or
// one that is neither ingredient nor tool, fails both casts and yields -1.
int MemberLevel(const RestaurantData& record, const UpgradableSO* member) {
    if (auto* ingredient = dynamic_cast<const IngredientSO*>(member)) {
        return record.GetIngredientLevel(ingredient->zoneIndex, ingredient->upgradableIndex);
    }
    if (auto* tool = dynamic_cast<const ToolSO*>(member)) {
        // An index of -1 marks the zone's plate tool, which is addressed by zone alone. Passing -1
        // on as a tool position would ask for the wrong entry.
        return tool->upgradableIndex == -1 ? record.GetZonePlateToolLevel(tool->zoneIndex)
                                           : record.GetZoneToolLevel(tool->zoneIndex, tool->upgradableIndex);
    }
    return -1;
}
}  // namespace

void JoinUpgradablesSO::AddUpgradables(UpgradableSO* upgradable) {
    if (!upgradable) return;
    if (std::find(upgradables.begin(), upgradables.end(), upgradable) != upgradables.end()) {
        // A second entry would make the group's level writes and upgrade screens count the member twice.
        Log::Warning("JoinUpgradablesSO " + AssetName() + " already holds " + upgradable->AssetName());
        return;
    }
    // Appending keeps the first enrolled member at the front, and that member is the one
    // GetUpgradableLevel reads. Changing the order of enrolment changes which level the group
    // reports.
    upgradables.push_back(upgradable);
}

int JoinUpgradablesSO::GetUpgradableLevel() const {
    if (upgradables.empty()) {
        Log::Error("JoinUpgradablesSO " + AssetName() + " has no members");
        return -1;
    }
    RestaurantData* record = CurrentRestaurantRecord();
    // Reading one member is enough as long as levels change through SetUpgradableLevel, which
    // gives all ingredients and tools of the group the same value. A level written to a single
    // member directly would make the group disagree with it.
    return record ? MemberLevel(*record, upgradables.front()) : -1;
}

void JoinUpgradablesSO::SetUpgradableLevel(int level) {
    RestaurantData* record = CurrentRestaurantRecord();
    if (!record) return;
    // Each member is written to its own place in the record, so a group may span several zones.
    // With no record, the method has already returned and nothing is stored.
    for (UpgradableSO* member : upgradables) {
        if (auto* ingredient = dynamic_cast<IngredientSO*>(member)) {
            record->SetIngredientLevel(ingredient->zoneIndex, ingredient->upgradableIndex, level);
        } else if (auto* tool = dynamic_cast<ToolSO*>(member)) {
            // The same -1 rule as in MemberLevel; the two must stay in step, or a level would be
            // written to one place and read from another.
            if (tool->upgradableIndex == -1) {
                record->SetZonePlateToolLevel(tool->zoneIndex, level);
            } else {
                record->SetZoneToolLevel(tool->zoneIndex, tool->upgradableIndex, level);
            }
        }
    }
}

void JoinUpgradablesSO::Read(ContentReader& r) {
    UpgradableSO::Read(r);
    r.Field("isIngredient", isIngredient);
}

void JoinUpgradablesSO::Check(ContentChecker& c) const {
    CheckTables(c, {});
    c.Require(!upgradables.empty(), "upgradables",
              "a group needs at least one member (no ingredient or tool of any world names it)");
    for (UpgradableSO* member : upgradables) {
        // The flag picks the cast, so with isIngredient set a tool fails, and without it an
        // ingredient fails.
        bool fits =
            isIngredient ? dynamic_cast<IngredientSO*>(member) != nullptr : dynamic_cast<ToolSO*>(member) != nullptr;
        c.Require(fits, "isIngredient",
                  "member " + member->AssetName() + " is a " + member->Kind() + ", the group joins " +
                      (isIngredient ? "ingredients" : "tools"));
        // The group's level is written to every member, whose own tables are then read at it.
        c.Require(member->MaxIngredientLevel() >= MaxIngredientLevel(), "levelUpCosts",
                  "member " + member->AssetName() + " reaches level " + std::to_string(member->MaxIngredientLevel()) +
                      ", the group reaches level " + std::to_string(MaxIngredientLevel()));
    }
}

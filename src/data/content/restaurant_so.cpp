// Restaurants: linking and the full ingredient and tool lists.
#include "data/content/restaurant_so.h"

#include <set>

#include "data/content/content_reader.h"
#include "data/content/ingredient_so.h"
#include "data/content/join_upgradables_so.h"
#include "data/content/level_so.h"
#include "data/content/plate_data_so.h"
#include "data/content/tool_so.h"
#include "data/content/zone_data_so.h"

// Links a restaurant to its world, levels and zones, and flattens the zones' items into
// restaurant-wide lists. Read fills the fields, Check applies the rules, and
// InitRestaurantSettings passes the back-links and indexes down. GetAllIngredients and GetAllTools
// join the zones in order, and the positions in those lists are what the recommendations store.
// Reordering zones, or the items in them, therefore changes which item a stored recommendation
// means.
void RestaurantSO::InitRestaurantSettings(WorldSettingsSO* world, int index) {
    worldSettings = world;
    for (LevelSO* level : restaurantLevels) level->InitLevelSettings(this);
    for (size_t z = 0; z < zones.size(); ++z) zones[z]->Init(index, static_cast<int>(z));
}

std::vector<IngredientSO*> RestaurantSO::GetIngredients(int zoneIndex) const {
    // A negative index is answered with an empty list too. The sign is tested first, and the size
    // is cast to int to keep the comparison signed.
    if (zoneIndex < 0 || zoneIndex >= static_cast<int>(zones.size())) return {};
    return zones[zoneIndex]->GetIngredients();
}

std::vector<ToolSO*> RestaurantSO::GetTools(int zoneIndex) const {
    if (zoneIndex < 0 || zoneIndex >= static_cast<int>(zones.size())) return {};
    return zones[zoneIndex]->GetTools();
}

std::vector<IngredientSO*> RestaurantSO::GetAllIngredients() const {
    std::vector<IngredientSO*> all;
    for (size_t z = 0; z < zones.size(); ++z) {
        // Lists are joined without removing repeats, so an item that two zones return takes two
        // positions. With 4 ingredients in the first zone and 3 in the second, position 5 is the
        // second zone's second ingredient.
        auto list = GetIngredients(static_cast<int>(z));
        all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

// Built the same way as the ingredient list but numbered separately, so a position in one list
// means nothing in the other.
std::vector<ToolSO*> RestaurantSO::GetAllTools() const {
    std::vector<ToolSO*> all;
    for (size_t z = 0; z < zones.size(); ++z) {
        auto list = GetTools(static_cast<int>(z));
        all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

std::vector<::PlateType> RestaurantSO::GetAllPlateTypes() const {
    std::vector<::PlateType> types;
    for (const ZoneDataSO* zone : zones) {
        // A zone without a dish adds nothing, so a position in this result can differ from the
        // zone index.
        if (zone->plate) types.push_back(zone->plate->plateType);
    }
    return types;
}

namespace {
void ReadRecommendations(ContentReader& r, const char* key, std::vector<UpgradeRecommendation>& out) {
    // Reading replaces an earlier order instead of adding to it.
    out.clear();
    r.Array(key, [&out](ContentReader& e) {
        UpgradeRecommendation rec;
        e.Field("UpgradeIndex", rec.UpgradeIndex);
        e.Field("UpgradeLevel", rec.UpgradeLevel);
        out.push_back(rec);
    });
}

// One template serves ingredients and tools; it needs MaxIngredientLevel() and AssetName() from
// both.
template <class Item>
void CheckRecommendations(ContentChecker& c, const char* key, const std::vector<UpgradeRecommendation>& list,
                          const std::vector<Item*>& items) {
    for (size_t i = 0; i < list.size(); ++i) {
        std::string field(key);
        field.append("[").append(std::to_string(i)).append("]");
        const auto& rec = list[i];
        // Require also returns whether the rule held. A bad position is skipped at once, because
        // the level rule below indexes `items` with it.
        if (!c.Require(rec.UpgradeIndex >= 0 && rec.UpgradeIndex < static_cast<int>(items.size()),
                       field + ".UpgradeIndex",
                       "must be a position in the restaurant's list of " + std::to_string(items.size()))) {
            continue;
        }
        const Item* item = items[rec.UpgradeIndex];
        // Levels count from 1 here: an item with a maximum of 3 accepts 1, 2 and 3, while the
        // struct's default of 0 is refused.
        c.Require(rec.UpgradeLevel >= 1 && rec.UpgradeLevel <= item->MaxIngredientLevel(), field + ".UpgradeLevel",
                  "must be a level 1 to " + std::to_string(item->MaxIngredientLevel()) + " of " + item->AssetName());
    }
}
}  // namespace

void RestaurantSO::Read(ContentReader& r) {
    r.Field("localizationKey", localizationKey);
    r.Field("sceneName", sceneName);
    r.Field("eventSceneName", eventSceneName);
    r.Field("restaurantUnderConstruction", restaurantUnderConstruction);
    r.Field("keysToUnlock", keysToUnlock);
    r.RefList("restaurantLevels", restaurantLevels);
    r.Field("dishAmount", dishAmount);
    r.Field("likeAmount", likeAmount);
    r.Field("foodIcons", foodIcons);
    r.RefList("zones", zones);
    ReadRecommendations(r, "recommendedIngredientsOrder", recommendedIngredientsOrder);
    ReadRecommendations(r, "recommendedToolsOrder", recommendedToolsOrder);
    // The key may be left out, and `plannedDishes` then stays as it is. The names are read as
    // numbers through PlateTypeNames() and cast to the enum afterwards.
    if (r.Has("plannedDishes")) {
        std::vector<int> dishes;
        r.EnumList("plannedDishes", dishes, PlateTypeNames());
        plannedDishes.clear();
        for (int d : dishes) plannedDishes.push_back(static_cast<::PlateType>(d));
    }
}

// An item that unlocks after the last level never takes part. A grouped item is shown and upgraded through its
// group, so the group's unlock level is the one that must fall within the levels.
void RestaurantSO::CheckUnlockLevels(ContentChecker& c, int levels) const {
    std::set<const UpgradableSO*> checked;
    auto check = [&](const UpgradableSO* item) {
        if (!item) return;
        // From here on the group stands in for the item, both in the set of checked items and in
        // the message.
        if (item->joinUpgradables) item = item->joinUpgradables;
        // insert() reports false for something already in the set, so a group with several
        // members, or an item used in two zones, is checked and reported once.
        if (!checked.insert(item).second) return;
        // The last level still counts: with 20 levels an unlock level of 20 passes and 21 is
        // refused.
        c.Require(item->unlockLevel <= levels, "zones",
                  item->AssetName() + " unlocks at level " + std::to_string(item->unlockLevel) + ", after the " +
                      std::to_string(levels) + " levels of the restaurant, so it never takes part");
    };
    for (const IngredientSO* ingredient : GetAllIngredients()) check(ingredient);
    for (const ToolSO* tool : GetAllTools()) check(tool);
}

void RestaurantSO::Check(ContentChecker& c) const {
    c.Require(!sceneName.empty(), "sceneName", "a restaurant needs its kitchen scene");
    c.Require(keysToUnlock >= 0, "keysToUnlock", "cannot be negative");
    c.Require(dishAmount >= 0 && likeAmount >= 0, "dishAmount", "dish and like amounts cannot be negative");
    // The two states have opposite rules for planned dishes: under construction they may stand in
    // for zones, while an open restaurant must have none. The level count and unlock levels are
    // checked for an open restaurant alone.
    if (restaurantUnderConstruction) {
        c.Require(!plannedDishes.empty() || !zones.empty(), "plannedDishes",
                  "a restaurant under construction names the dishes it will serve");
    } else {
        c.Require(!zones.empty(), "zones", "an open restaurant needs at least one kitchen zone");
        c.Require(!restaurantLevels.empty(), "restaurantLevels", "an open restaurant needs at least one level");
        c.Require(plannedDishes.empty(), "plannedDishes", "only a restaurant under construction plans dishes");
        int levels = static_cast<int>(restaurantLevels.size());
        c.Require(levels <= kMaxLevels, "restaurantLevels",
                  std::to_string(levels) + " levels; the level grid holds " + std::to_string(kMaxLevels));
        CheckUnlockLevels(c, levels);
    }
    // Recommendations are checked in both states. Without zones the item lists are empty, so any
    // recommendation is refused.
    CheckRecommendations(c, "recommendedIngredientsOrder", recommendedIngredientsOrder, GetAllIngredients());
    CheckRecommendations(c, "recommendedToolsOrder", recommendedToolsOrder, GetAllTools());
}

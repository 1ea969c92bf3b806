// Event parts: imposed upgrade levels, the "new" answers of the kitchen buttons and remote retuning.
#include "data/content/event_level.h"

#include <algorithm>

#include "data/content/content_reader.h"
#include "data/content/daily_login_reward.h"
#include "data/content/food_festival_so.h"
#include "data/content/food_truck_levels.h"
#include "data/content/ingredient_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/tool_so.h"
#include "data/content/world_settings_so.h"
#include "data/player/new_player_data.h"
#include "data/player/root_records.h"
#include "data/save/serializable_event_level.h"
#include "platform/device/log.h"

namespace {
// Ties an event level to its kitchen by position: entry k of a level array belongs to item k of
// the restaurant's full ingredient or tool list. UpdateUpgradablesLevels copies the entries into
// the items, while the "new" answers find the part in its set and compare it with the level
// before. Content checks and remote definitions both go through LevelsProblem, so they accept the
// same arrays. ApplyRemoteConfig writes its fields only after RemoteProblem has found nothing.
template <class Item>
int PositionIn(const std::vector<Item*>& list, const Item* item) {
    auto it = std::find(list.begin(), list.end(), item);
    // A null item answers -1 even when the list has an empty slot that the search would match.
    return it == list.end() || !item ? -1 : static_cast<int>(it - list.begin());
}

// The -1 covers both an item that PositionIn did not find and an array too short for the position.
// It stays distinct from 0, which is a real entry.
int EntryAt(const std::vector<int>& levels, int position) {
    return position >= 0 && position < static_cast<int>(levels.size()) ? levels[static_cast<size_t>(position)] : -1;
}

// Why `levels` cannot be the imposed levels of `items`, or empty. `key` names the array in the message.
template <class Item>
std::string LevelsProblem(const std::string& key, const std::vector<int>& levels, const std::vector<Item*>& items,
                          const std::string& kitchen, const char* itemsName) {
    // The sizes must agree before the loop, which indexes levels by the positions of items.
    if (levels.size() != items.size()) {
        return key + " has " + std::to_string(levels.size()) + " entries for the " + std::to_string(items.size()) +
               " " + itemsName + " of " + kitchen;
    }
    for (size_t k = 0; k < items.size(); ++k) {
        // Item levels count from 0 and entries from 1, hence the plus 1: a MaxIngredientLevel of 2
        // allows entries 0 to 3. An empty slot allows only 0.
        int top = items[k] ? items[k]->MaxIngredientLevel() + 1 : 0;
        if (levels[k] < 0 || levels[k] > top) {
            return key + "[" + std::to_string(k) + "] = " + std::to_string(levels[k]) + " is not a level of " +
                   (items[k] ? items[k]->AssetName() : std::string("an empty slot")) + " (0 to " + std::to_string(top) +
                   ")";
        }
    }
    return {};
}

// Writes through the item pointers, so the const method that calls this still changes the
// kitchen's items. An item without an entry keeps the eventLevel it had before.
template <class Item>
void Impose(const std::vector<Item*>& items, const std::vector<int>& levels, const std::string& owner,
            const char* key) {
    for (size_t k = 0; k < items.size(); ++k) {
        if (!items[k]) continue;
        if (k < levels.size()) {
            // Entry 3 becomes level 2, entry 1 becomes level 0, and entry 0 becomes -1, which
            // leaves the item out.
            items[k]->eventLevel = levels[k] - 1;
        } else {
            Log::Warning("Event level " + owner + " has no " + key + " entry for position " + std::to_string(k));
        }
    }
}
}  // namespace

void EventLevel::UpdateUpgradablesLevels() const {
    // Without a restaurant there are no lists to match the entries against, so the items keep
    // their earlier levels.
    if (!restaurant) {
        Log::Warning("Event level " + AssetName() + " has no restaurant; no upgrade levels imposed");
        return;
    }
    Impose(restaurant->GetAllIngredients(), ingredientLevels, AssetName(), "ingredientLevels");
    Impose(restaurant->GetAllTools(), toolLevels, AssetName(), "toolLevels");
}

int EventLevel::GetIngredientLevel(const IngredientSO* ingredient) const {
    if (!restaurant) return -1;
    return EntryAt(ingredientLevels, PositionIn(restaurant->GetAllIngredients(), ingredient));
}

int EventLevel::GetToolLevel(const ToolSO* tool) const {
    if (!restaurant) return -1;
    return EntryAt(toolLevels, PositionIn(restaurant->GetAllTools(), tool));
}

// Every failure here gives an empty list, which NewAt reads as "not in the set" and answers with
// false.
std::vector<LevelDifficultySO*> EventLevel::SetLevels(EVENT_TYPE kind) const {
    RootRecords* root = RootRecords::Get();
    if (!root) return {};
    NewPlayerData* player = root->PlayerData();
    const FoodTruckLevelSet* truck = nullptr;
    switch (kind) {
        case EVENT_TYPE::FOOD_FESTIVAL: {
            // The cast gives null for a missing festival as well as for a set of another type, so
            // one test below covers both.
            auto* festival = dynamic_cast<const FoodFestivalSO*>(root->FoodFestival());
            int group = root->FoodFestivalRestaurant();
            if (!festival || group < 0 || group >= festival->GroupCount()) return {};
            return festival->FoodFestivalLevels()[static_cast<size_t>(group)].levels;
        }
        // The tours are reached through the player's records, which answer with the root's set of their type.
        case EVENT_TYPE::FOODTRUCK:
            truck = player ? player->FoodTruckData().FoodTruckLevels() : root->FoodTruck();
            break;
        case EVENT_TYPE::SEASONAL:
            truck = player ? player->SeasonalEventData().FoodTruckLevels() : root->SeasonalEvent();
            break;
    }
    // A type outside the three cases leaves truck null, and the cast passes null on, so the answer
    // is an empty list.
    auto* levels = dynamic_cast<const FoodTruckLevels*>(truck);
    return levels ? levels->Levels() : std::vector<LevelDifficultySO*>{};
}

// The first variant that points at this part fixes its place in the set. In the first level the
// answer comes before position is tested, so there even an item outside the kitchen counts as new.
bool EventLevel::NewAt(int position, const std::vector<LevelDifficultySO*>& levels, bool ingredients) const {
    auto it = std::find_if(levels.begin(), levels.end(),
                           [this](const LevelDifficultySO* level) { return level && level->eventLevel == this; });
    if (it == levels.end()) return false;
    if (it == levels.begin()) return true;  // everything is new in the first level of a set
    const EventLevel* previous = (*(it - 1))->eventLevel;
    if (!previous) return false;
    const std::vector<int>& mine = ingredients ? ingredientLevels : toolLevels;
    const std::vector<int>& theirs = ingredients ? previous->ingredientLevels : previous->toolLevels;
    // The two parts may have arrays of different lengths, so the position must lie inside both.
    // The -1 of an item that was not found also ends here.
    if (position < 0 || position >= static_cast<int>(mine.size()) || position >= static_cast<int>(theirs.size())) {
        return false;
    }
    // A drop counts as much as a rise: entry 2 after 3 is new, entry 3 after 3 is not.
    return mine[static_cast<size_t>(position)] != theirs[static_cast<size_t>(position)];
}

bool EventLevel::GetNewIngredient(const IngredientSO& ingredient) const {
    int position = restaurant ? PositionIn(restaurant->GetAllIngredients(), &ingredient) : -1;
    return NewAt(position, SetLevels(type), true);
}

bool EventLevel::GetNewTool(const ToolSO& tool) const {
    if (type != EVENT_TYPE::SEASONAL) return false;
    int position = restaurant ? PositionIn(restaurant->GetAllTools(), &tool) : -1;
    return NewAt(position, SetLevels(EVENT_TYPE::SEASONAL), false);
}

// Each test makes the next one possible: the world index must hold before its restaurants are
// read, and the restaurant before its item lists. The first problem found is returned, and kitchen
// is written only when there is none.
std::string EventLevel::RemoteProblem(const SerializableEventLevel& remote, const std::vector<WorldSettingsSO*>& worlds,
                                      RestaurantSO** kitchen) const {
    if (remote.t < 0 || remote.t >= kEventTypeCount) return "t = " + std::to_string(remote.t) + " is no event type";
    if (remote.w < 0 || remote.w >= static_cast<int>(worlds.size()) || !worlds[static_cast<size_t>(remote.w)]) {
        return "w = " + std::to_string(remote.w) + " names none of the " + std::to_string(worlds.size()) + " worlds";
    }
    const WorldSettingsSO& world = *worlds[static_cast<size_t>(remote.w)];
    const auto& restaurants = world.Restaurants();
    if (remote.r < 0 || remote.r >= static_cast<int>(restaurants.size()) ||
        !restaurants[static_cast<size_t>(remote.r)]) {
        return "r = " + std::to_string(remote.r) + " names none of the " + std::to_string(restaurants.size()) +
               " restaurants of " + world.AssetName();
    }
    RestaurantSO* target = restaurants[static_cast<size_t>(remote.r)];
    if (target->zones.empty()) return target->AssetName() + " has no kitchen yet";
    std::string problem = LevelsProblem("i", remote.i, target->GetAllIngredients(), target->AssetName(), "ingredients");
    // The tools are looked at only when the ingredients fit, so a message about the ingredients is
    // not overwritten.
    if (problem.empty()) problem = LevelsProblem("to", remote.to, target->GetAllTools(), target->AssetName(), "tools");
    if (!problem.empty()) return problem;
    if (kitchen) *kitchen = target;
    return {};
}

bool EventLevel::ApplyRemoteConfig(const SerializableEventLevel& remote, const std::vector<WorldSettingsSO*>& worlds) {
    RestaurantSO* target = nullptr;
    std::string problem = RemoteProblem(remote, worlds, &target);
    if (!problem.empty()) {
        Log::Warning("Remote event part refused for " + AssetName() + ": " + problem + "; the authored part stays");
        return false;
    }
    // RemoteProblem has already limited t to 0 through kEventTypeCount - 1, so the cast lands on a
    // named member.
    type = static_cast<EVENT_TYPE>(remote.t);
    plateLevel = remote.p;
    restaurant = target;
    // The part keeps its reward object, which is retuned in place; rw is dropped when the part has
    // no reward.
    if (remote.rw && reward) reward->RemoteConfig(*remote.rw);
    ingredientLevels = remote.i;
    toolLevels = remote.to;
    // Sized from the array just taken, so the rule in Check of one flag per ingredient entry still
    // holds.
    newIngredients.assign(ingredientLevels.size(), false);
    return true;
}

void EventLevel::Read(ContentReader& r) {
    r.Enum("type", type, EventTypeNames());
    r.Field("plateLevel", plateLevel);
    r.Ref("restaurant", restaurant);
    r.Ref("reward", reward);
    r.Field("ingredientLevels", ingredientLevels);
    r.Field("toolLevels", toolLevels);
    r.Field("newIngredients", newIngredients);
}

void EventLevel::Check(ContentChecker& c) const {
    // The checks below read the restaurant, so a missing one must end the method here.
    if (!c.Require(restaurant != nullptr, "restaurant", "an event level needs the restaurant whose kitchen it uses")) {
        return;
    }
    if (!c.Require(!restaurant->zones.empty(), "restaurant", restaurant->AssetName() + " has no kitchen yet")) return;
    std::string problem = LevelsProblem("ingredientLevels", ingredientLevels, restaurant->GetAllIngredients(),
                                        restaurant->AssetName(), "ingredients");
    c.Require(problem.empty(), "ingredientLevels", problem);
    problem = LevelsProblem("toolLevels", toolLevels, restaurant->GetAllTools(), restaurant->AssetName(), "tools");
    c.Require(problem.empty(), "toolLevels", problem);
    // Compared with the authored array rather than the kitchen's list, so a wrong ingredient count
    // is reported above and does not by itself cause a second message here.
    c.Require(newIngredients.size() == ingredientLevels.size(), "newIngredients",
              "needs one flag per entry of ingredientLevels (" + std::to_string(ingredientLevels.size()) + "), has " +
                  std::to_string(newIngredients.size()));
}

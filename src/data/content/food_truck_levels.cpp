// Truck tours: the remote definition's precedence, level retuning and the new-ingredient flags.
#include "data/content/food_truck_levels.h"

#include <algorithm>
#include <map>

#include "data/content/content_reader.h"
#include "data/content/daily_login_reward.h"
#include "data/content/event_level.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/restaurant_so.h"
#include "platform/device/log.h"

// Applies a tour's remote definition to its levels and finish reward in memory, works out which
// ingredients are new along the chain, adds up the rewards, and reads and checks the asset. A
// definition goes from ApplyRemoteConfig through ApplyRemoteLevels into the levels, and
// CheckNewIngredients runs after that because it depends on the ingredient levels they now hold.
// Queries by level number go through EventPart, so a bad number gives a plain "no" instead of a
// bad access. configuredRemotely is the state that decides whether a later definition is still
// accepted.
const std::vector<std::string>& FoodTruckLevels::FoodTruckTypeNames() {
    static const std::vector<std::string> names = {"NONE", "BASIC", "SEASONAL"};
    return names;
}

const std::vector<std::string>& FoodTruckLevels::StateNames() {
    static const std::vector<std::string> names = {"NONE", "LOCAL", "PLAYFAB"};
    return names;
}

namespace {
// Gives null for a negative number, a number past the end and an empty slot; a level without an
// event part also yields null. With three levels, 0 to 2 are looked up and 3 is not.
const EventLevel* EventPart(const std::vector<LevelDifficultySO*>& levels, int level) {
    if (level < 0 || level >= static_cast<int>(levels.size()) || !levels[static_cast<size_t>(level)]) return nullptr;
    return levels[static_cast<size_t>(level)]->eventLevel;
}
}  // namespace

bool FoodTruckLevels::IsCheckpointLevel(int level) const {
    const EventLevel* part = EventPart(levels, level);
    return part && part->PlateLevel();
}

bool FoodTruckLevels::HasReward(int level) const {
    const EventLevel* part = EventPart(levels, level);
    return part && part->Reward();
}

void FoodTruckLevels::ApplyRemoteConfig(const PlayFabFoodTruck& definition, STATE source) {
    if (source == STATE::NONE) return;
    // This is the one refused pair besides NONE: a PLAYFAB definition passes whatever came before
    // it, so it replaces a LOCAL one or an earlier PLAYFAB one.
    if (source == STATE::LOCAL && configuredRemotely == STATE::PLAYFAB) {
        Log::Info("Tour " + AssetName() + ": the kept definition is ignored, the backend's was applied in this run");
        return;
    }
    ApplyRemoteLevels(definition.levels);
    if (finishReward) {
        finishReward->RemoteConfig(definition.finishReward);
    } else {
        Log::Warning("Tour " + AssetName() + " has no finish reward to configure");
    }
    // Set even when the finish reward is missing or fewer records than levels arrived: it tells
    // which source was used last, not that every level was changed.
    configuredRemotely = source;
}

void FoodTruckLevels::ApplyRemoteLevels(const std::vector<RemoteLevel>& records) {
    if (records.size() > levels.size()) {
        Log::Warning("Tour " + AssetName() + ": " + std::to_string(records.size()) + " remote levels for " +
                     std::to_string(levels.size()) + " levels; the extra ones are ignored");
    }
    // With 5 records for 8 levels, levels 0 to 4 take theirs and levels 5 to 7 keep their values.
    size_t count = std::min(records.size(), levels.size());
    for (size_t k = 0; k < count; ++k) {
        // An empty slot uses up its record, so the later records still meet the level with their
        // own index.
        if (levels[k]) levels[k]->ApplyRemoteLevel(records[k]);
    }
    CheckNewIngredients();
}

// Example for one restaurant: levels with entries {1,0,0}, then {2,1,0}, get the flags
// {true,true,true}, then {false,true,true}.
void FoodTruckLevels::CheckNewIngredients() {
    // One running list per restaurant: an ingredient stays new until a level has given it a level above 0.
    std::map<const RestaurantSO*, std::vector<bool>> running;
    for (LevelDifficultySO* level : levels) {
        EventLevel* part = level ? level->eventLevel : nullptr;
        if (!part) continue;
        const std::vector<int>& entries = part->IngredientLevels();
        auto [it, first] = running.try_emplace(part->Restaurant());
        // The restaurant's first level in the chain fixes the length of the running list.
        if (first) it->second.assign(entries.size(), true);
        std::vector<bool>& flags = it->second;
        std::vector<bool> copy = flags;
        // A level's flags must be as long as its own entries; entries beyond the running list
        // count as not new.
        copy.resize(entries.size(), false);
        // Handed over before the loop below clears anything, so the level that introduces an
        // ingredient still sees it as new.
        part->SetNewIngredients(std::move(copy));
        for (size_t p = 0; p < entries.size() && p < flags.size(); ++p) {
            if (entries[p] > 0) flags[p] = false;
        }
    }
}

std::vector<int> FoodTruckLevels::GetAllRewards() const {
    // Without a finish reward the sum starts from kCounts zeros. The length of this first array is
    // also the length of the result.
    std::vector<int> all = finishReward ? finishReward->AsRewardArray() : std::vector<int>(DailyLoginReward::kCounts);
    Log::Info("VREL allRewards " + std::to_string(all.size()));
    for (size_t k = 0; k < levels.size(); ++k) {
        const EventLevel* part = EventPart(levels, static_cast<int>(k));
        if (!part || !part->Reward()) continue;
        std::vector<int> reward = part->Reward()->AsRewardArray();
        Log::Info("VREL levelRewards " + std::to_string(k) + " - " + std::to_string(reward.size()));
        // Adds position by position: {10,0} plus {5,1} gives {15,1}.
        for (size_t j = 0; j < all.size() && j < reward.size(); ++j) all[j] += reward[j];
    }
    return all;
}

void FoodTruckLevels::Read(ContentReader& r) {
    r.Enum("foodtruckType", foodtruckType, FoodTruckTypeNames());
    r.RefList("levels", levels);
    r.Ref("finishReward", finishReward);
    r.Enum("configuredRemotely", configuredRemotely, StateNames());
}

void FoodTruckLevels::Check(ContentChecker& c) const {
    c.Require(foodtruckType != FOODTRUCK_TYPE::NONE, "foodtruckType", "a tour is BASIC or SEASONAL");
    c.Require(!levels.empty(), "levels", "a tour needs at least one level");
    c.Require(finishReward != nullptr, "finishReward", "a tour needs the reward for finishing it");
    // A tour of type NONE is measured against FOODTRUCK here, besides the error it already got
    // above.
    EVENT_TYPE expected = foodtruckType == FOODTRUCK_TYPE::SEASONAL ? EVENT_TYPE::SEASONAL : EVENT_TYPE::FOODTRUCK;
    for (size_t k = 0; k < levels.size(); ++k) {
        std::string field = "levels[" + std::to_string(k) + "]";
        const EventLevel* part = EventPart(levels, static_cast<int>(k));
        // The continue keeps a null part from being dereferenced in the type check below.
        if (!c.Require(part != nullptr, field, "must be an event level (a variant with an eventLevel)")) continue;
        c.Require(part->Type() == expected, field,
                  part->AssetName() + " is a " + EventTypeNames()[static_cast<size_t>(part->Type())] +
                      " level, the tour needs " + EventTypeNames()[static_cast<size_t>(expected)] + " levels");
    }
}

#pragma once
// The event part of an event level: which restaurant's kitchen the level uses, the reward for winning it, and the
// upgrade level every ingredient and tool of that kitchen has during the level, whatever the player bought.
// Levels are written 1-based here (by position in the restaurant's full ingredient and tool lists); 0 makes the
// item read level -1, which leaves it out of the kitchen.

#include <string>
#include <utility>
#include <vector>

#include "data/content/content_asset.h"
#include "data/content/event_type.h"

class DailyLoginReward;
class IngredientSO;
class LevelDifficultySO;
class RestaurantSO;
class ToolSO;
class WorldSettingsSO;
struct SerializableEventLevel;

class EventLevel : public ContentAsset {
public:
    EVENT_TYPE type = EVENT_TYPE::FOODTRUCK;
    bool plateLevel = false;  // the level introduces a dish of the event (a truck tour's checkpoint)
    RestaurantSO* restaurant = nullptr;
    DailyLoginReward* reward = nullptr;  // none for levels that give nothing of their own
    std::vector<int> ingredientLevels;   // one per entry of the restaurant's GetAllIngredients
    std::vector<int> toolLevels;         // one per entry of the restaurant's GetAllTools
    // Per ingredient position: no earlier level of the same restaurant in the set has it above 0.
    std::vector<bool> newIngredients;

    EVENT_TYPE Type() const { return type; }
    void SetType(EVENT_TYPE value) { type = value; }
    bool PlateLevel() const { return plateLevel; }
    void SetPlateLevel(bool value) { plateLevel = value; }
    RestaurantSO* Restaurant() const { return restaurant; }
    void SetRestaurant(RestaurantSO* value) { restaurant = value; }
    DailyLoginReward* Reward() const { return reward; }
    void SetReward(DailyLoginReward* value) { reward = value; }
    const std::vector<int>& IngredientLevels() const { return ingredientLevels; }
    const std::vector<int>& ToolLevels() const { return toolLevels; }
    const std::vector<bool>& NewIngredients() const { return newIngredients; }
    void SetNewIngredients(std::vector<bool> value) { newIngredients = std::move(value); }

    // Level set-up: every ingredient and tool of the restaurant takes its imposed level (entry minus 1).
    void UpdateUpgradablesLevels() const;
    // The 1-based entry of the ingredient's first position in the full list, -1 when the kitchen has none.
    int GetIngredientLevel(const IngredientSO* ingredient) const;
    int GetToolLevel(const ToolSO* tool) const;
    // New in this level: every item in the first level of its set, later only when its level differs from the
    // level before. Tools are new only in seasonal levels.
    bool GetNewIngredient(const IngredientSO& ingredient) const;
    bool GetNewTool(const ToolSO& tool) const;

    // Why a remote event part cannot be applied over `worlds`, or empty. An index that names no world or
    // restaurant, a kitchen without zones, level arrays not one entry per item, or a level outside an item's
    // tables are refused. `kitchen`, when given, receives the restaurant the part names.
    std::string RemoteProblem(const SerializableEventLevel& remote, const std::vector<WorldSettingsSO*>& worlds,
                              RestaurantSO** kitchen = nullptr) const;
    // Takes a remote event part (the restaurant from `worlds`); the reward takes `rw` when both exist and the
    // new-ingredient flags are cleared. A part with a RemoteProblem is refused with a warning: false, nothing
    // changed.
    bool ApplyRemoteConfig(const SerializableEventLevel& remote, const std::vector<WorldSettingsSO*>& worlds);

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;

private:
    // The variants of the set the level is played in, in play order (the festival's group being played); empty
    // when the root controller holds no such set.
    std::vector<LevelDifficultySO*> SetLevels(EVENT_TYPE kind) const;
    // Steps shared by the two "new" answers: `position` in the full list, `entries` of this part.
    bool NewAt(int position, const std::vector<LevelDifficultySO*>& levels, bool ingredients) const;
};

#pragma once
// A restaurant of a world: its kitchen scene, its level slots in play order and its kitchen zones in
// order (a zone's position is its zone index), with the upgrade screen's recommendation orders.

#include <string>
#include <vector>

#include "data/content/content_asset.h"
#include "data/content/plate_type.h"

class LevelSO;
class ZoneDataSO;
class WorldSettingsSO;
class IngredientSO;
class ToolSO;

// One recommended upgrade: the item's position in the restaurant's full ingredient or tool list
// and the level to recommend.
struct UpgradeRecommendation {
    int UpgradeIndex = 0;
    int UpgradeLevel = 0;
};

class RestaurantSO : public ContentAsset {
public:
    static constexpr int kMaxLevels = 40;  // places of the level grid

    std::string localizationKey;
    std::string sceneName;       // the kitchen scene of its levels
    std::string eventSceneName;  // the kitchen scene when it serves an event level
    bool restaurantUnderConstruction = false;
    int keysToUnlock = 0;
    std::vector<LevelSO*> restaurantLevels;
    int dishAmount = 0;                  // coins counted per dish in levels whose goal is dishes
    int likeAmount = 0;                  // coins counted per like in levels whose goal is likes
    std::vector<std::string> foodIcons;  // sprite ids
    std::vector<ZoneDataSO*> zones;
    std::vector<UpgradeRecommendation> recommendedIngredientsOrder;
    std::vector<UpgradeRecommendation> recommendedToolsOrder;
    // The dishes a restaurant still under construction will serve; its zones come when it is built.
    std::vector<::PlateType> plannedDishes;
    WorldSettingsSO* worldSettings = nullptr;  // set at start-up
    int restaurantIndex = 0;                   // never written: the index is passed down at start-up

    const std::vector<LevelSO*>& Levels() const { return restaurantLevels; }
    const std::vector<UpgradeRecommendation>& RecommendedIngredients() const { return recommendedIngredientsOrder; }
    const std::vector<UpgradeRecommendation>& RecommendedTools() const { return recommendedToolsOrder; }
    WorldSettingsSO* WorldSettings() const { return worldSettings; }
    void SetWorldSettings(WorldSettingsSO* world) { worldSettings = world; }

    // Start-up linking: back-links of the level slots, indexes of every zone's items.
    void InitRestaurantSettings(WorldSettingsSO* world, int restaurantIndex);

    // The zone's dish's ingredients; empty for a zone index past the list.
    std::vector<IngredientSO*> GetIngredients(int zoneIndex) const;
    // The zone's dish's plate tool first, then the zone's tools.
    std::vector<ToolSO*> GetTools(int zoneIndex) const;
    // Zone after zone: the positions event levels and recommendations use.
    std::vector<IngredientSO*> GetAllIngredients() const;
    std::vector<ToolSO*> GetAllTools() const;
    std::vector<::PlateType> GetAllPlateTypes() const;

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;

private:
    void CheckUnlockLevels(ContentChecker& checker, int levels) const;
};

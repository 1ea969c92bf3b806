#pragma once
// What content definitions and the achievements read of the root controller: the live player record, the level
// being played, the worlds and the event sets of this run. The root sits above the data, so it installs its answer
// when it wakes and takes it back when it goes; without it there is no record, no level and no sets.

#include <vector>

class FoodFestivalLevelSet;
class FoodTruckLevelSet;
class GameSettingsSO;
class LevelDifficultySO;
class NewPlayerData;
class WorldSettingsSO;

class RootRecords {
public:
    virtual ~RootRecords() = default;

    virtual NewPlayerData* PlayerData() = 0;
    // Null when the content has none.
    virtual const GameSettingsSO* GameSettings() = 0;
    virtual LevelDifficultySO* CurrentLevel() = 0;
    virtual const std::vector<WorldSettingsSO*>& WorldSettings() = 0;
    // The festival in play and the group of its restaurants this run plays.
    virtual FoodFestivalLevelSet* FoodFestival() = 0;
    virtual int FoodFestivalRestaurant() = 0;
    virtual FoodTruckLevelSet* FoodTruck() = 0;
    virtual FoodTruckLevelSet* SeasonalEvent() = 0;

    // The installed root (not owned; cleared by the reset registry), or null.
    static void Set(RootRecords* root);
    static void ClearIf(const RootRecords* root);
    static RootRecords* Get();
    // The live player record, or null without a root or a record.
    static NewPlayerData* Player();
};

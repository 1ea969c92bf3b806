#pragma once
// What a player record reads of the root controller it was made for: the game settings and worlds that size a
// new record, and the event level sets its truck and festival records follow. The root controller sits above the
// data and implements this; a record made without one (tests, tools) reads no settings, no worlds and no sets.

#include <vector>

class FoodFestivalLevelSet;
class FoodTruckLevelSet;
class GameSettingsSO;
class WorldSettingsSO;

class RecordRoot {
public:
    virtual ~RecordRoot() = default;

    // Null when the content has none.
    virtual GameSettingsSO* GameSettings() const = 0;
    // The worlds, index = world number.
    virtual const std::vector<WorldSettingsSO*>& WorldSettings() const = 0;
    // The level sets of the timed events; null until the event content is loaded.
    virtual FoodTruckLevelSet* FoodTruck() const = 0;
    virtual FoodFestivalLevelSet* FoodFestival() const = 0;
    virtual FoodTruckLevelSet* SeasonalEvent() const = 0;
};

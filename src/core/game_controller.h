#pragma once
// The persistent root of the game: the player record, the world list and the level being played.
// Exactly one lives; a later copy destroys its own node. For now only what the content and the
// kitchen read and write.

#include <memory>
#include <string>
#include <vector>

#include "kitchen/lose_reason.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

class NewPlayerData;
class GameSettingsSO;
class WorldAssetBundleSO;
class WorldSettingsSO;
class LevelDifficultySO;
class RestaurantSO;
class FoodTruckLevelSet;
class FoodFestivalLevelSet;
class NotificationManager;

class GameController : public engine::Component {
public:
    static engine::InstanceSlot<GameController> Instance;

    // Content: the game's tuning (save slots, hearts, prices, ...).
    GameSettingsSO* gameSettings = nullptr;
    // Content: the worlds, index = world number.
    std::vector<WorldSettingsSO*> worldSettings;
    // Play state: the level and difficulty being played and its restaurant.
    LevelDifficultySO* currentLevel = nullptr;
    RestaurantSO* currentRestaurant = nullptr;
    // Why the level being played was lost; None while it is not (written by the level manager).
    LoseReason loseReason = LoseReason::None;
    // The art set of the current world (the generic coin of the objective icons).
    WorldAssetBundleSO* currentWorldAssetBundle = nullptr;
    // The customer templates the next kitchen level may spawn.
    std::vector<std::string> AllowedCustomers;
    // Pre-level boosts chosen for the next level (coin multiplier, instant cook, no burn)...
    bool enableMultipleCost = false;
    bool enableInstantCook = false;
    bool enableNoBurn = false;
    // ...and those boosts in use in the running level, spent when it ends.
    bool blockMultipleCost = false;
    bool blockInstantCook = false;
    bool blockNoBurn = false;
    // Content: the level sets of the timed events; none until the event content is loaded.
    FoodTruckLevelSet* foodTruck = nullptr;
    FoodFestivalLevelSet* foodFestival = nullptr;
    FoodTruckLevelSet* seasonalEvent = nullptr;
    // Play state: the festival restaurant (group) of the festival level being played.
    int foodFestivalRestaurant = 0;
    // The notification scheduler the player record asks for mutes and the cakes reminder; none until the core
    // services are set up.
    NotificationManager* notificationManager = nullptr;

    GameController();
    ~GameController() override;

    NewPlayerData* PlayerData() const { return playerData.get(); }
    void SetPlayerData(std::unique_ptr<NewPlayerData> data);

    // The level being played replays a level that already has three stars.
    bool IsFarmLevel() const { return isFarmLevel; }
    void SetIsFarmLevel(bool farm) { isFarmLevel = farm; }

protected:
    // Becomes the live instance and survives scene changes, or destroys itself as a duplicate.
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<NewPlayerData> playerData;
    bool isFarmLevel = false;
};

#pragma once
// Base of every kitchen item the player upgrades with coins: its per-level tables (tip, quantity,
// cooking time, time to burn) and the cost of each step. The player's levels are not kept here:
// each kind reads and writes them in the record of the player's current restaurant.

#include <initializer_list>
#include <string>
#include <vector>

#include "data/content/content_asset.h"

class JoinUpgradablesSO;
class EventLevel;
class RestaurantData;

class UpgradableSO : public ContentAsset {
public:
    enum class BONUS_TYPE { TIP, QUANTITY, TIME };

    // Content; levels are 0-based and each table in use has levelUpCosts + 1 entries.
    std::string localizationKey;
    int unlockLevel = 0;  // 1-based level number within the restaurant
    std::vector<BONUS_TYPE> bonusType;
    std::vector<int> tipsAmount;
    std::vector<int> quantityAmount;
    std::vector<int> timeAmount;
    std::vector<int> overcookTimeAmount;
    std::vector<int> levelUpCosts;  // entry L: coins from level L to L + 1
    JoinUpgradablesSO* joinUpgradables = nullptr;
    // Set by the start-up linking.
    int restaurantIndex = 0;
    int zoneIndex = 0;
    int upgradableIndex = 0;  // -1 for a dish's plate tool
    // The level an event level imposes; read only while such a level runs.
    int eventLevel = 0;

    // The player's current level of the item, -1 when the record has none.
    virtual int GetUpgradableLevel() const;
    virtual void SetUpgradableLevel(int level);

    int MaxIngredientLevel() const { return static_cast<int>(levelUpCosts.size()); }
    // The tables at the current level; 0 (with a warning) when the level has no entry.
    int GetUpgradeableTime() const;
    int GetUpgradeableOvercookTime() const;
    int GetUpgradableQuantity() const;

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;

    static const std::vector<std::string>& BonusTypeNames();

protected:
    // Tables named by bonusType, non-empty tables and `required` must cover every level.
    void CheckTables(ContentChecker& checker, std::initializer_list<const char*> required) const;
    int AtCurrentLevel(const std::vector<int>& table, const char* tableName) const;

    // The event part of the level being played while a level runs, else null.
    static const EventLevel* RunningEventLevel();
    // The record of the player's current restaurant, or null when there is none.
    static RestaurantData* CurrentRestaurantRecord();
};

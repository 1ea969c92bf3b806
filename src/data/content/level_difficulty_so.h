#pragma once
// The tuning of one playable level: customers, patience, time, goals, restrictions and the order
// mix. Base of the per-world level kinds, which only add fields. Remote tuning may change these
// values in memory; nothing else writes them after loading.

#include <vector>

#include "data/content/content_asset.h"

class LevelSO;
class TutorialLevelSO;
class EventLevel;
class WorldSettingsSO;
class ZoneDataSO;
struct RemoteLevel;

class LevelDifficultySO : public ContentAsset {
public:
    bool ticketLevel = false;  // winning this variant earns a key
    float levelStartTime = 0;  // seconds before the first customer
    int numberCustomers = 0;   // customers of a customer-count level (99 for a timed level)
    float time = 0;            // level length in seconds; 0 makes a customer-count level
    int maxConcurrentCustomers = 0;
    float customerMovementSpeed = 0;
    float customersWaitTime = 0;    // a customer's patience in seconds
    float increaseTimePercent = 0;  // patience given back per dish received, percent of the wait time
    float queueTime = 0;            // seconds between two arrivals (1 when 0)
    int coins = 0;                  // goals; 0 means not a goal of the level
    int dishes = 0;
    int likes = 0;
    int combos = 0;
    bool customersCantGo = false;  // restrictions
    bool noBurn = false;
    bool noGarbage = false;
    int levelCoins = 0;  // worth of all the level's orders
    int levelDish = 0;   // dishes in all the level's orders
    float onePlate = 0;  // weights of one-, two- and three-dish orders
    float twoPlate = 0;
    float threePlate = 0;
    std::vector<int> maxPlates;           // per zone, the most dishes of that zone one order may hold
    TutorialLevelSO* tutorial = nullptr;  // the scripted lesson of this variant, else null
    EventLevel* eventLevel = nullptr;     // content, optional: the event part of an event level
    LevelSO* level = nullptr;             // set at start-up

    static constexpr int kMaxConcurrentCustomers = 4;  // seats of a kitchen
    static constexpr int kOrderIcons = 24;             // order icons pooled per zone
    static constexpr int kMaxDishesPerOrder = 3;

    float CustomersMovementSpeed() const { return customerMovementSpeed; }
    LevelSO* Level() const { return level; }
    bool IsLevelTutorial() const { return tutorial != nullptr; }
    bool IsTimedLevel() const { return time != 0; }

    void InitLevelDifficultySettings(LevelSO* slot) { level = slot; }

    // Copies the record's tuning (tl .. mp) and hands `el` to the event part when both exist (its restaurant
    // found in the root controller's world list). A record without `mp`, with an `mp` of another length than
    // the kitchen's zones, with tuning no level can run, or with an event part the kitchen cannot take, is
    // refused with a warning and changes nothing. True when applied.
    virtual bool ApplyRemoteLevel(const RemoteLevel& record);
    // The variant's tuning as a remote record, with its event part placed in `worlds`; rs, lvl and df stay 0.
    RemoteLevel AsRemoteLevel(const std::vector<WorldSettingsSO*>& worlds) const;

    void Read(ContentReader& reader) override;
    void Check(ContentChecker& checker) const override;

    // The 1-based number of the variant's level in its restaurant, 0 when not linked.
    int LevelNumber() const;

private:
    // The lesson fits the level: seats for its customers placed at once, no more scripted customers than the
    // level has, and every scripted dish one the kitchen makes at this level.
    void CheckTutorial(ContentChecker& checker, const std::vector<ZoneDataSO*>& zones, int levelNumber) const;
};

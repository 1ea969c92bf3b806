#pragma once
// The level's class-level events that the player's records follow (quests, achievements, the game event, the
// piggy bank, the fan-page count), and what those records may ask of the pieces the events carry. The events
// belong to the kitchen's classes under their own names (GameManager::OnGameWin is LevelEvents::OnGameWin); they
// are declared here so that the records never include kitchen code. The kitchen installs LevelFacts when it makes
// its first level piece; until then a plate has no dish, a customer counts as served and no level runs.

#include <optional>

#include "platform/engine/event.h"
#include "platform/engine/math.h"

class Cooker;
class Customer;
class Plate;
class PlateDataSO;
enum class POWERUPS;

struct LevelEvents {
    static engine::StaticEvent<Plate*> OnPlateSell;
    static engine::StaticEvent<> OnGameWin;
    static engine::StaticEvent<> OnGameLose;
    static engine::StaticEvent<POWERUPS, bool> OnPowerUpUsed;
    static engine::StaticEvent<> OnCustomerLike;
    static engine::StaticEvent<int, engine::Vec3> OnCustomerServed;
    static engine::StaticEvent<Customer*> OnCustomerGo;
    static engine::StaticEvent<Cooker*> OnBurnCooker;
    static engine::StaticEvent<engine::Vec2> OnGarbageCooker;
    static engine::StaticEvent<engine::Vec2> OnPlateToGarbage;
    static engine::StaticEvent<int, int> OnCombo;
};

// The running level's counters that achievements credit on a win.
struct LevelTally {
    int currentCoins = 0;
    int thirtySeconds = 0;
    int threeClients = 0;
    int extraChance = 0;
    int cocktails = 0;
    int freeze = 0;
};

class LevelFacts {
public:
    virtual ~LevelFacts() = default;

    // The dish a sold plate held; null when it held none.
    virtual const PlateDataSO* SoldDish(const Plate& plate) const = 0;
    // Whether a leaving customer was served.
    virtual bool Served(const Customer& customer) const = 0;
    // The running level's counters; nothing outside a level.
    virtual std::optional<LevelTally> RunningLevel() const = 0;

    // The installed answers (not owned; of static storage, so kept across engines), or null.
    static void Set(const LevelFacts* facts);
    static const LevelFacts* Get();

    // The same questions with the answers above when nothing is installed.
    static const PlateDataSO* DishOf(const Plate* plate);
    static bool CustomerServed(const Customer* customer);
    static std::optional<LevelTally> Running();
};

#pragma once
// The controller of one kitchen level, once per kitchen scene. It sets the level up from the level and
// restaurant the root controller holds, pools the customers and the order icons, runs the spawn loop and, on
// timed levels, the clock, keeps the customers ordered by patience, sells plates to them, counts coins, dishes,
// likes and combos, spends the boosts, offers continues through the level interface (a routine clears
// finishLevel, opens a window at time scale 0 and waits until the window sets it) and ends the level won or lost.
// What happens is announced through the class-level events below.

#include <memory>
#include <string>
#include <vector>

#include "data/content/powerups.h"
#include "data/player/level_events.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

class Cooker;
class Customer;
class CustomerMenu;
class CustomerMenuPlate;
class CustomerPlate;
class GameController;
class LevelInterface;
class GameMenu;
class IngredientSO;
class LevelDifficultySO;
class Plate;
class RestaurantSO;
class UpgradableSO;
class Zone;
enum class LoseReason;
enum class PlateType;
enum class RestaurantStepType;

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

class GameManager : public engine::Component {
public:
    // The running level's manager; empty outside a level.
    static engine::InstanceSlot<GameManager> Instance;
    // A plate was sold, after its coins were added (the combo counter answers at once).
    static inline engine::StaticEvent<Plate*>& OnPlateSell = LevelEvents::OnPlateSell;
    static engine::StaticEvent<> OnProductBurn;                               // a product burnt
    static engine::StaticEvent<> OnGameStart;                                 // the spawn loop begins
    static inline engine::StaticEvent<>& OnGameWin = LevelEvents::OnGameWin;  // before the win window
    static inline engine::StaticEvent<>& OnGameLose =
        LevelEvents::OnGameLose;                // after the lose window opened, or on quitting
    static engine::StaticEvent<> OnGameFinish;  // last step of the level's end
    static inline engine::StaticEvent<POWERUPS, bool>& OnPowerUpUsed =
        LevelEvents::OnPowerUpUsed;                  // a boost spent, and whether the level counts as won
    static engine::StaticEvent<> OnNoBurnActivated;  // the no-burn boost was put in use

    static constexpr int kOrderIconsPerZone = 24;

    // Scene content (the code only reads it).
    engine::Node* canvas = nullptr;       // the level interface goes under it
    engine::Node* closeBanner = nullptr;  // the last customer of a customer level is on its way
    std::shared_ptr<const engine::AudioClip> backgroundMusic;
    engine::Node* foodTruckBg = nullptr;
    engine::Node* foodFestivalBg = nullptr;
    engine::Node* seasonalBg = nullptr;
    std::vector<engine::Node*> customerSpawn;            // the two doors
    std::vector<engine::Node*> customerHolder;           // one per seat; a seat is free while it has no child
    std::vector<engine::Node*> tableHolder;              // one table per seat
    engine::Node* menuParent = nullptr;                  // order bubbles while shown, served icons
    engine::Node* customerInstances = nullptr;           // the hidden pooled customers
    engine::Node* customerPrefabInstances = nullptr;     // the pooled order icons and the interface's feedback objects
    std::vector<Zone*> zones;                            // in the order of the restaurant's zones
    std::vector<CustomerMenuPlate*> customerMenuPlates;  // one template icon per zone

    // Run-time state.
    std::vector<std::string> customers;
    std::vector<std::vector<std::shared_ptr<CustomerPlate>>> levelPlates;
    std::unique_ptr<GameMenu> gameMenu;
    std::vector<std::vector<CustomerMenuPlate*>> platesInstances;
    std::vector<int> platesCount;
    std::vector<Customer*> customerQueue;  // present customers, least patience first
    bool finishLevel = false;              // set by the windows to release a waiting routine
    float currentTime = 0;                 // remaining seconds of a timed level
    int queueCount = 0;                    // customers spawned in the wave: the next order's index
    int queueLength = 0;                   // customers to spawn in the wave
    int queueConcurrentMaxSize = 0;        // seats in use
    int customersInQueue = 0;              // customers still to leave in the wave
    double levelStartTime = 0;             // start of the clock, moved forward to stop or extend it
    int currentCoins = 0;
    int currentDishes = 0;
    int currentLikes = 0;
    int currentComboCoins = 0;
    int currentComboCounter = 0;
    int thirtySeconds = 0;
    int threeClients = 0;
    int tenSeconds = 0;
    int oneClient = 0;
    int extraChance = 0;
    int cocktails = 0;
    int freeze = 0;
    LevelDifficultySO* currentLevel = nullptr;
    GameController* gameController = nullptr;
    engine::Ref<LevelInterface> gameInterface;
    float customersTime = 0;  // time spent waiting for the last customers once the clock reached zero

    GameManager();
    ~GameManager() override;

    LevelDifficultySO* CurrentLevel() const { return currentLevel; }
    int CurrentCoins() const { return currentCoins; }
    void SetCurrentCoins(int coins) { currentCoins = coins; }
    int CurrentDishes() const { return currentDishes; }
    int CurrentLikes() const { return currentLikes; }
    int CurrentComboCoins() const { return currentComboCoins; }
    const std::vector<Customer*>& CustomerQueue() const { return customerQueue; }
    engine::Node* MenuParent() const { return menuParent; }
    const std::vector<engine::Node*>& TableHolder() const { return tableHolder; }
    engine::Node* CustomerPrefabInstances() const { return customerPrefabInstances; }
    void SetFinishLevel(bool finish) { finishLevel = finish; }
    // The level has ended (won or lost); a second end is refused.
    bool LevelEnded() const { return levelEnded; }

    // Set-up, in the order the level runs it.
    void InitLevel();
    // Restaurant kinds: their own level kind (base: nothing).
    virtual void InitLevelData() {}
    // The dish variants orders may use, per zone.
    virtual void GenerateLevelMenu();
    // Each scene zone with the restaurant's zone of its index.
    virtual void InitZones();
    // Starts the scripted lesson and places its first customers.
    virtual void InitTutorial();

    // Spawning and the pools.
    Customer* EnableCustomer();
    int EmptyQueuePosition() const;
    engine::Vec3 DespawnPoint(int seat) const;
    void ReturnCustomerPrefab(engine::Node* icon);
    // A free order icon of that dish, shown; null when all are in use. With a holder, the icon moves under it
    // before it shows, so under a hidden holder it wakes once, when the holder shows, and not first in the pool.
    CustomerMenuPlate* GetCustomerMenuPlate(PlateType type, engine::Node* holder = nullptr);

    // Scoring.
    CustomerMenuPlate* SellPlate(Plate* plate);
    void EarnAmount(int amount, Customer* customer);
    bool IsGameWin() const;

    // The end.
    void CheckEndGame();
    void WinGame();
    void LoseGame();
    void OnQuitGame();

    // Boosts.
    void BlockPowerUps();
    void WastePowerUps();
    Customer* CustomerCake();
    void PauseCustomers();
    void FreezeCustomers();
    bool AreCustomerReady() const;

    // Continues bought in the continue windows.
    void AddTimeToLevel(float seconds, bool fromPwup);
    void AddCustomerLevel(int customersToAdd, bool fromPwup);

    // Tutorial queries, each answered by the first zone that answers.
    Plate* GetPlate(const CustomerMenuPlate* icon) const;
    Cooker* GetCooker(const CustomerMenuPlate* icon) const;
    engine::Node* GetIngredient(const IngredientSO* ingredient) const;
    bool CanCook(const CustomerMenuPlate* icon) const;
    engine::RectTransform* UnblockKitchenElement(const UpgradableSO* upgradable, RestaurantStepType step) const;
    void BlockKitchenElements() const;
    void UnblockKitchenElements() const;

protected:
    // A restaurant kind's set-up step found the level unusable: the level does not start.
    void FailSetup() { setupFailed = true; }
    bool SetupFailed() const { return setupFailed; }

    // Registers itself, creates the level interface, counts an attempt and sets the level up.
    void Awake() override;
    // Listens to the customers, the combo bar, the leave window and the stations.
    void OnEnable() override;
    void OnDisable() override;
    // The level's first run: boosts in use, zones, tutorial, the spawn loop and the clock.
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine GameFlow();
    engine::Routine LevelTime();
    engine::Routine RestrictionLose(LoseReason reason, bool restricted, int lesson, Cooker* cooker,
                                    engine::Vec2 position);
    void OnCustomerDished(CustomerMenuPlate* icon);
    void OnCustomerGone(Customer* customer);
    void OnCustomerExit(Customer* customer);
    void OnCustomerLike();
    void OnCombo(int combo, int comboCoins);
    void OnGarbagePlate(engine::Vec2 position);
    void OnGarbage(engine::Vec2 position);
    void OnBurnCooker(Cooker* cooker);
    void SortQueue();
    void NewGameMenu(int customerCount);
    const CustomerMenu* OrderAt(int index) const;
    bool TutorialShown() const;
    bool TimedLevel() const;
    RestaurantSO* Restaurant() const;
    void ShowTimer(int seconds);
    // Opens the continue window that fits the lose reason.
    void OfferContinue();
    void SetLoseReason(LoseReason reason);
    LoseReason CurrentLoseReason() const;

    bool levelEnded = false;
    bool setupFailed = false;  // the level's orders could not be made
    int shownSeconds = -1;
    engine::SubscriptionSet subscriptions;
};

#pragma once
// The orders of a level, decided when it starts (and again when a continue adds customers): how many plates
// of which dish every customer orders and which variant of each dish, so that the level's goal can be reached:
// a plate count for a dishes goal, a coin total for a coins goal, or only the order sizes otherwise. Scripted
// tutorial customers come first with their fixed orders. Every draw is the engine's uniform integer; the shuffles
// use the shared shuffle source.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/content/lose_reason.h"
#include "data/content/plate_type.h"

class CustomerMenu;
class CustomerPlate;
class LevelDifficultySO;

// Per zone, the variants of its dish that orders may use (each combination 20 times, shuffled).
using LevelPlates = std::vector<std::vector<std::shared_ptr<CustomerPlate>>>;

class GameMenu {
public:
    // Bound of the plate and coin adjustment loops, and of every draw loop that could otherwise run on.
    static constexpr int MAX_ITERATIONS = 2000;

    // Generates every order at once: `customers` orders in all (the tutorial's scripted ones included) for a
    // level whose orders hold `dishes` plates and are worth `coins` (its levelDish and levelCoins).
    GameMenu(const LevelDifficultySO* level, int customers, int dishes, int coins, const LevelPlates& levelPlates);

    // The orders in arrival order: order k goes to the k-th customer of the wave. Orders are shared with the
    // customers that take them, so replacing the GameMenu leaves the seated customers' orders alive.
    std::vector<std::shared_ptr<CustomerMenu>> restaurantCustomers;
    const std::vector<std::shared_ptr<CustomerMenu>>& RestaurantCustomers() const { return restaurantCustomers; }

    // "Can't Generate Generic Level" or "Can't Generate Plate Level" when the level's orders cannot be made at
    // all, which ends the level's set-up; empty otherwise. The list still holds one (empty) order per customer.
    const std::string& GenerationError() const { return generationError; }

private:
    struct Grid;  // plates per customer and zone
    using Variants = std::vector<std::shared_ptr<CustomerPlate>>;
    using PlatesByType = std::map<::PlateType, const Variants*>;

    void InitLevelCustomers();
    int Zones() const { return static_cast<int>(levelPlates.size()); }
    int SumOfCaps() const;
    bool HasPlateProbabilityConfigured() const;
    std::vector<int> MaxPlateProbability() const;
    void LogCantGenerate() const;

    bool CanGenerateGenericLevel() const;
    bool GenerateGenericLevel(int count, Grid& grid, std::string& error) const;
    void AssignPlatesToCustomer(const Grid& grid);

    bool CanGenerateLevelByPlateQuantity(int count, int target) const;
    bool GenerateLevelByPlateQuantity(int count, int target, Grid& grid, std::string& error) const;
    void AdjustTotalPlates(Grid& grid, int target, int margin) const;
    static int GetDishMargin(int target);

    void GenerateLevelByCoins(int count, int target);
    void AdjustMenuCoins(int target);
    void AdjustMenuCoinsUp(int target, int& total, const PlatesByType& platesByType);
    void AdjustMenuCoinsDown(int target, int upper, int& total, const PlatesByType& platesByType);
    static std::shared_ptr<CustomerPlate> TryReplacePlate(const CustomerPlate& line, const PlatesByType& platesByType,
                                                          bool upward);
    static int GetCoinsMargin(int target);
    int GetMenuCoinsTotal() const;
    PlatesByType BuildPlatesByType() const;
    void ClearCustomerMenus();
    void GenerateLevelByCoinsLegacy(int count, int target);
    std::vector<int> CalculateMaxLevelCoins() const;

    const LevelDifficultySO* currentLevel = nullptr;
    int customers = 0;                      // orders to generate, the tutorial's taken off
    int dishes = 0;                         // plates target, the tutorial's plates taken off
    int coins = 0;                          // coins target, the tutorial's prices taken off
    std::vector<int> maxQuantityPlateType;  // per zone, the most plates of its dish in one order
    LevelPlates levelPlates;
    LoseReason loseReason = LoseReason::None;  // of the level being played when the orders were made
    bool tutorialOrders = false;               // the scripted customers' orders come first
    std::string generationError;
};

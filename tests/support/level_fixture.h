#pragma once
// A kitchen level running headless: content (the small test set, edited per test, or the game's own), the root
// controller with a player standing at the level, the kitchen's and the interface's templates, and a kitchen
// scene built in code (two doors, up to four seats with their tables, the bubble and pool holders, one zone and
// one template order icon per restaurant zone). The engine's manual clock runs at 60 frames per second from
// 1000 s with seeded random sources; `events` records every class-level event of the kitchen. Plates are sold
// through GameManager::SellPlate with exactly the ordered ingredients, and their icon flies to the customer as a
// plate's would.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "support/game_content_fixture.h"
#include "support/kitchen_event_log.h"

class Customer;
class CustomerMenuPlate;
class CustomerPlate;
class GameInterface;
class GameManager;
class LevelDifficultySO;
class Plate;
class RestaurantSO;

namespace engine {
class Node;
}

class LevelTest : public GameContentTest {
protected:
    struct Setup {
        std::string level = "Diner.L1.0";                     // the difficulty variant to play
        int levelIndex = 0;                                   // the player's level in the restaurant (unlocks)
        bool gameContent = false;                             // the game's content/ instead of the small set
        std::function<void(nlohmann::json&)> edit = nullptr;  // changes to the small set before it loads
        int seats = 4;
        int tables = -1;  // tables under the seats; one per seat when negative
        bool farm = false;
        bool multiplyCoins = false;
        bool instantCook = false;
        bool noBurn = false;
        std::function<void(GameController&)> prepare = nullptr;  // last changes to the play state
        // A restaurant's own level manager instead of the general one, and its scene references.
        std::function<GameManager*(engine::Node*)> manager = nullptr;
        std::function<void(GameManager&, engine::Node*)> wireManager = nullptr;
    };

    static constexpr const char* kScene = "TestKitchen";

    LevelTest();
    ~LevelTest() override;

    // Loads everything and the kitchen scene; returns in the frame the scene came to life (its Awake and Start ran),
    // false when it could not (the test has failed then).
    bool StartLevel(const Setup& setup);

    GameManager& Manager() const;
    GameInterface& Interface() const;
    LevelDifficultySO& Level() const { return *level; }
    // Customers seated with their order shown, least patience first.
    std::vector<Customer*> ReadyCustomers() const;

    // Sells a plate holding the line's ingredients; on a sale its icon flies to the claimed line. The claimed icon,
    // or null when nobody wanted it.
    CustomerMenuPlate* Sell(const CustomerPlate& line);
    // Sells the first unclaimed line of the least patient ready customer; false when there is none.
    bool ServeOne();
    // Serves every ready customer's lines as soon as they show, for up to `seconds`, until `done` holds.
    bool ServeUntil(const std::function<bool()>& done, double seconds);
    // Steps frames until the condition holds, at most `seconds` of real time; whether it holds.
    bool RunUntil(const std::function<bool()>& condition, double seconds);
    // The player taps the screen (tutorial lessons), in the next frame.
    void Tap();

    KitchenEventLog events;
    LevelDifficultySO* level = nullptr;
    RestaurantSO* restaurant = nullptr;
    engine::Node* kitchen = nullptr;
    Plate* plate = nullptr;

private:
    void Load(const Setup& setup);
};

// The orders-hold-the-goals check shared by the level table's tool and the content test.
#include "level_orders.h"

#include <algorithm>
#include <memory>

#include "core/game_controller.h"
#include "data/content/content_database.h"
#include "data/content/customer_menu.h"
#include "data/content/customer_plate.h"
#include "data/content/game_content.h"
#include "data/content/game_settings_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/content/plate_data_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_settings_so.h"
#include "data/content/zone_data_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "platform/device/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"

// Runs the order generator over a fixed range of seeds and reports the levels whose orders cannot
// meet their goals. CheckRestaurantOrders loads the content, finds the restaurant, builds the dish
// variants of each level and hands every difficulty to OrdersOverSeeds, whose tally Fault turns
// into a line of text or into nothing. The work goes through engine-wide state: the random
// sources, the content root and the console echo. The last two are put back on return, the random
// sources are not.
std::string LevelOrders::Fault(const LevelDifficultySO& level) const {
    if (shortSeeds == 0) return {};
    return level.AssetName() + ": on " + std::to_string(shortSeeds) + " of " + std::to_string(seeds) +
           " seeds the orders fall short of the goals (coins " + std::to_string(level.coins) + ", dishes " +
           std::to_string(level.dishes) + ", likes " + std::to_string(level.likes) + "); they hold at least " +
           std::to_string(leastWorth) + " coins and " + std::to_string(leastPlates) + " dishes";
}

// Counts a seed as short when any goal is missed and keeps the lowest totals seen. With seeds at 0
// an untimed level is never short, and both lowest totals stay at 1 << 20.
LevelOrders OrdersOverSeeds(const LevelDifficultySO& level, const LevelPlates& plates, int seeds) {
    LevelOrders orders;
    orders.seeds = seeds;
    if (level.IsTimedLevel()) {
        // Replaces the large starting values, which would otherwise read as real totals;
        // shortSeeds stays 0, so Fault gives no line.
        orders.leastWorth = orders.leastPlates = 0;
        return orders;
    }
    for (int seed = 1; seed <= seeds; ++seed) {
        // Must come before the menu is built, since the menu draws its orders from these sources.
        // Seeds run from 1 in order, so a shortfall can be repeated.
        engine::Random::SeedAll(static_cast<uint64_t>(seed));
        GameMenu menu(&level, level.numberCustomers, level.levelDish, level.levelCoins, plates);
        int worth = 0;
        int dishes = 0;
        for (const auto& order : menu.RestaurantCustomers()) {
            for (const auto& line : order->CustomerPlates()) worth += line->BasePlatePrice();
            dishes += static_cast<int>(order->CustomerPlates().size());
        }
        // The two minimums are kept apart and may come from different seeds.
        orders.leastWorth = std::min(orders.leastWorth, worth);
        orders.leastPlates = std::min(orders.leastPlates, dishes);
        // One missed goal is enough, and a seed counts once however many it misses: orders worth
        // 320 with 9 dishes fall short of goals of 300 coins and 10 dishes. Likes are held against
        // the number of customers, which is the same for each seed, so too few customers make all
        // seeds short.
        if (worth < level.coins || dishes < level.dishes || level.numberCustomers < level.likes) ++orders.shortSeeds;
    }
    return orders;
}

std::vector<std::string> CheckRestaurantOrders(const std::filesystem::path& contentFolder,
                                               const std::string& restaurantName, int seeds) {
    // The content outlives the engine, whose scenes (the root controller) read it on the way out.
    ContentDatabase db;
    engine::Engine engine;
    // Every order logs its generation: thousands of lines nobody reads here.
    bool echo = Log::ConsoleEcho();
    // The old setting is read first, so that the guard below can restore it.
    Log::SetConsoleEcho(false);
    // A destructor does the restoring because the function has several returns, the one for
    // refused content among them.
    struct EchoBack {
        bool on;
        ~EchoBack() { Log::SetConsoleEcho(on); }
    } echoBack{echo};

    // Saved before the switch to the folder under check; RootBack sets it again on every way out.
    std::filesystem::path previousRoot = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(contentFolder);
    struct RootBack {
        std::filesystem::path root;
        ~RootBack() { engine::Resources::SetContentRoot(root); }
    } rootBack{previousRoot};

    if (!LoadGameContent(db, contentFolder)) return {contentFolder.string() + ": content refused: " + db.ErrorReport()};
    auto* controller = engine::Node::Create("GameController")->AddComponent<GameController>();
    controller->worldSettings = GameWorlds(db);
    controller->gameSettings = db.Get<GameSettingsSO>("GameSettings");
    controller->SetPlayerData(std::make_unique<NewPlayerData>(controller));
    PlayerProgressData& progress = *controller->PlayerData()->progress;

    std::vector<std::string> faults;
    for (size_t w = 0; w < controller->worldSettings.size(); ++w) {
        const auto& restaurants = controller->worldSettings[w]->restaurants;
        for (size_t r = 0; r < restaurants.size(); ++r) {
            RestaurantSO* restaurant = restaurants[r];
            // Empty slots are passed over but still counted in r, because the index itself goes to
            // SetRestaurant.
            if (!restaurant || restaurant->AssetName() != restaurantName) continue;
            // World and restaurant are set once, the level index on each pass below, all before
            // the dishes of that level are made.
            progress.SetCurrentWorldIndex(static_cast<int>(w), true);
            progress.SetRestaurant(static_cast<int>(r), restaurant);
            for (size_t l = 0; l < restaurant->restaurantLevels.size(); ++l) {
                // The dishes a new player meets at this level: its unlocked ingredients at their first prices.
                progress.SetCurrentLevelIndex(static_cast<int>(l));
                LevelPlates plates;
                for (ZoneDataSO* zone : restaurant->zones) {
                    // Added before the null test so that plates keeps one entry per zone: zones A,
                    // null, B give three entries with the middle one empty.
                    plates.emplace_back();
                    if (!zone || !zone->plate) continue;
                    zone->plate->InitPlateData();
                    // Made once per level and shared by its difficulties, outside the seeded loop,
                    // so within a level only the orders change from seed to seed.
                    plates.back() = zone->plate->RandomizePossiblePlates();
                }
                const LevelSO* slot = restaurant->restaurantLevels[l];
                if (!slot) continue;
                for (LevelDifficultySO* level : slot->levelDifficulty) {
                    if (!level) continue;
                    controller->currentLevel = level;
                    std::string fault = OrdersOverSeeds(*level, plates, seeds).Fault(*level);
                    if (!fault.empty()) faults.push_back(fault);
                }
            }
            // Stops at the first restaurant of that name. An empty list means that none of its
            // levels fell short.
            return faults;
        }
    }
    // A name that is not found is itself a fault; an empty list would make a misspelled name look
    // like a pass.
    return {restaurantName + ": no world of " + contentFolder.string() + " has this restaurant"};
}

// Order generation over many seeded levels: order sizes follow the weights and never break a dish cap, a
// dishes goal gets its plate count and a coins goal its worth, scripted tutorial orders come first, and levels
// whose caps cannot hold the orders end short with a warning (or fail the set-up) instead of hanging.
#include "kitchen/customers/game_menu.h"

#include <functional>

#include <nlohmann/json.hpp>

#include "data/content/customer_menu.h"
#include "data/content/customer_plate.h"
#include "data/content/ingredient_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/plate_data_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/tutorial_customer_so.h"
#include "data/content/tutorial_level_so.h"
#include "data/content/zone_data_so.h"
#include "support/game_content_fixture.h"
#include "support/mini_content.h"

namespace {

using nlohmann::json;
using Orders = std::vector<std::shared_ptr<CustomerMenu>>;

// Seeds 0 to 299, one generated level for each. Enough for rare draws to turn up and for the
// measured shares to settle close to the weights.
constexpr int kLevels = 300;

int Plates(const CustomerMenu& order, PlateType type) {
    int n = 0;
    for (const auto& line : order.CustomerPlates()) n += line->PlateType() == type ? 1 : 0;
    return n;
}
// `from` skips that many orders at the front, so a caller can leave out the scripted ones and
// count only what was generated.
int TotalPlates(const Orders& orders, size_t from = 0) {
    int n = 0;
    for (size_t k = from; k < orders.size(); ++k) n += static_cast<int>(orders[k]->CustomerPlates().size());
    return n;
}
// Sums base prices only, the measure in which the coin targets of these tests are given. `from`
// works as in `TotalPlates`.
int Worth(const Orders& orders, size_t from = 0) {
    int n = 0;
    for (size_t k = from; k < orders.size(); ++k) {
        for (const auto& line : orders[k]->CustomerPlates()) n += line->BasePlatePrice();
    }
    return n;
}

// The mini kitchen at its third level: five egg variants worth 5, 7, 8, 12 and 13, and juice worth 4. The level
// "Diner.L3.0" is retuned by each test; "Diner.L3.1" carries a lesson with two scripted customers.
class GameMenuTest : public GameContentTest {
protected:
    // The lesson is added to the content before anything is loaded, since the database is filled
    // from these files. The plate lists come last, because they are built from the loaded zones of
    // the restaurant that was entered.
    void SetUp() override {
        json content = MiniContent();
        auto& assets = content["assets"];
        // Shorthand for one scripted line: a plate type and the names of the ingredients on it.
        auto plate = [](const char* type, json ingredients) {
            return json{{"plateType", type}, {"ingredients", ingredients}};
        };
        assets.push_back({{"name", "Lesson"},
                          {"kind", "TutorialLevelSO"},
                          {"cantBurn", true},
                          {"easyCombo", true},
                          {"tutorialPlates", json::array()},
                          {"instanceCustomers", 1},
                          {"blockCustomers", true},
                          {"lowTimer", false},
                          {"tutorialCustomers", {"Scripted1", "Scripted2"}},
                          {"tutorialSteps", {"Hello"}}});
        assets.push_back({{"name", "Scripted1"},
                          {"kind", "TutorialCustomerSO"},
                          {"tutorialPlates", {plate("Egg", {"Egg", "Cheese"}), plate("OrangeJuice", {"Orange"})}}});
        assets.push_back(
            {{"name", "Scripted2"}, {"kind", "TutorialCustomerSO"}, {"tutorialPlates", {plate("Egg", {"Egg"})}}});
        assets.push_back({{"name", "Hello"},
                          {"kind", "TutorialRestaurantStepSO"},
                          {"restaurantStepType", "Click"},
                          {"customerMenuCircle", false},
                          {"stepText", "Tutorial.Hello"},
                          {"chefPosition", {{"x", 0}, {"y", 0}}},
                          {"reverse", false},
                          {"enableHand", false},
                          {"flipHand", false},
                          {"handRotation", 0}});
        // Only this variant carries the lesson. "Diner.L3.0" stays without one, so tests that use
        // it get generated orders alone.
        MiniAsset(content, "Diner.L3.1")["tutorial"] = "Lesson";
        LoadTexts(MiniContentFiles(content));
        StartPlayer();
        EnterRestaurant(0, 0, 2);
        for (ZoneDataSO* zone : db.Get<RestaurantSO>("Diner")->zones) {
            // The plate data is set up before its variants are drawn. The lists are stored in zone
            // order, and the dish caps are matched to them by position.
            zone->plate->InitPlateData();
            plates.push_back(zone->plate->RandomizePossiblePlates());
        }
        level = db.Get<LevelDifficultySO>("Diner.L3.0");
        // An empty function only applies the defaults, so a test that does not tune the level
        // still starts from known values.
        Tune({});
    }

    // The level without goals or weights, then the given changes.
    void Tune(const std::function<void(LevelDifficultySO&)>& change) {
        // Resets the fields listed here so that calls within one test do not build on each other.
        // It touches `level` alone; tests that use the lesson variant set that one's fields
        // themselves.
        level->time = 0;
        level->coins = 0;
        level->dishes = 0;
        level->onePlate = level->twoPlate = level->threePlate = 0;
        level->maxPlates = {2, 1};
        if (change) change(*level);
    }
    // The targets are passed as arguments, and the level's own goal fields only decide which
    // generator runs. That is why tests set `dishes` or `coins` to 1 and hand over the real amount
    // here.
    GameMenu Make(int customers, int levelDish = 0, int levelCoins = 0, const LevelDifficultySO* which = nullptr) {
        return GameMenu(which ? which : level, customers, levelDish, levelCoins, plates);
    }
    // Every order within 3 plates and the caps.
    void ExpectWithinCaps(const Orders& orders, const std::vector<int>& caps) {
        // `caps` needs two entries, in the order of the zones: eggs first, then juice. The limit
        // of three holds for the whole order, even where the caps add up to more.
        for (const auto& order : orders) {
            EXPECT_LE(order->CustomerPlates().size(), 3u);
            EXPECT_LE(Plates(*order, PlateType::Egg), caps[0]);
            EXPECT_LE(Plates(*order, PlateType::OrangeJuice), caps[1]);
        }
    }

    // One list of variants per dish, with the same index as `maxPlates`.
    LevelPlates plates;
    LevelDifficultySO* level = nullptr;
};

// How one generator is reached: `tune` sets the goal and weights that select it, and the numbers
// are the arguments for `Make`.
struct TuningCase {
    const char* name;
    std::function<void(LevelDifficultySO&)> tune;
    int customers;
    int levelDish;
    int levelCoins;
};

// GoogleTest finds this by argument lookup and prints the case's name; without it the struct would
// appear as raw bytes.
void PrintTo(const TuningCase& c, std::ostream* os) {
    *os << c.name;
}

class GameMenuCapsTest : public GameMenuTest, public ::testing::WithParamInterface<TuningCase> {};

TEST_P(GameMenuCapsTest, EveryGeneratorKeepsTheDishCapsAndThreePlatesPerOrder) {
    Tune(GetParam().tune);
    for (int seed = 0; seed < kLevels; ++seed) {
        // Seeding before each level makes it depend on the seed alone, so a failure can be
        // repeated from the number reported below.
        engine::Random::SeedAll(seed);
        GameMenu menu = Make(GetParam().customers, GetParam().levelDish, GetParam().levelCoins);
        ASSERT_EQ(menu.RestaurantCustomers().size(), static_cast<size_t>(GetParam().customers));
        EXPECT_TRUE(menu.GenerationError().empty());
        ExpectWithinCaps(menu.RestaurantCustomers(), level->maxPlates);
        // The helper uses EXPECT, which does not stop the test. This ends it at the first bad
        // level and names the seed.
        if (HasFailure()) FAIL() << "seed " << seed;
    }
    // An empty text is contained in every line, so this asks for a warning of any wording across
    // all the seeds.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
}

INSTANTIATE_TEST_SUITE_P(
    Generators, GameMenuCapsTest,
    ::testing::Values(
        TuningCase{"Generic", [](LevelDifficultySO& l) { l.onePlate = 1, l.twoPlate = 1, l.threePlate = 1; }, 6, 0, 0},
        TuningCase{"GenericWithoutWeights", [](LevelDifficultySO&) {}, 6, 0, 0},
        TuningCase{"ByPlatesAdjusted", [](LevelDifficultySO& l) { l.dishes = 1, l.onePlate = 1, l.threePlate = 2; }, 7,
                   10, 0},
        TuningCase{"ByPlatesFallback",
                   [](LevelDifficultySO& l) {
                       // With one egg and one juice per order, five orders have ten places for the
                       // nine plates: tight, but possible.
                       l.dishes = 1, l.maxPlates = {1, 1};
                   },
                   5, 9, 0},
        TuningCase{"ByCoinsAdjusted",
                   [](LevelDifficultySO& l) {
                       // A cap of 0 takes juice out entirely, so the worth has to be reached with
                       // one or two eggs per order.
                       l.coins = 1, l.onePlate = 2, l.twoPlate = 1, l.maxPlates = {2, 0};
                   },
                   6, 0, 70},
        TuningCase{"ByCoinsLegacy", [](LevelDifficultySO& l) { l.coins = 1; }, 4, 0, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameMenuTest, OrderSizesFollowTheWeights) {
    struct Case {
        float one, two, three;
        double shareOfOne, shareOfThree;
    };
    // Weights are relative: 0.5 on its own gives only orders of three. With all weights at zero,
    // half the orders have one plate and none has three, so the other half have two.
    const Case cases[] = {{2, 1, 0, 2.0 / 3, 0}, {1, 1, 1, 1.0 / 3, 1.0 / 3}, {0, 0, 0.5f, 0, 1}, {0, 0, 0, 0.5, 0}};
    for (const Case& c : cases) {
        Tune([&](LevelDifficultySO& l) { l.onePlate = c.one, l.twoPlate = c.two, l.threePlate = c.three; });
        int orders = 0, ones = 0, threes = 0;
        for (int seed = 0; seed < kLevels; ++seed) {
            engine::Random::SeedAll(seed);
            GameMenu menu = Make(4);
            for (const auto& order : menu.RestaurantCustomers()) {
                ++orders;
                ones += order->CustomerPlates().size() == 1 ? 1 : 0;
                threes += order->CustomerPlates().size() == 3 ? 1 : 0;
            }
        }
        SCOPED_TRACE(testing::Message() << "weights " << c.one << " " << c.two << " " << c.three);
        // The 1200 orders of each case put the random spread at about 0.014, so a tolerance of
        // 0.05 leaves more than three times that.
        EXPECT_NEAR(static_cast<double>(ones) / orders, c.shareOfOne, 0.05);
        EXPECT_NEAR(static_cast<double>(threes) / orders, c.shareOfThree, 0.05);
    }
}

TEST_F(GameMenuTest, ADishesGoalGetsItsPlateCount) {
    struct Case {
        const char* name;
        float one, two;
        int customers, levelDish, atLeast, atMost;
    };
    // The customers' own draws miss these targets, so the orders must be adjusted. Weights 2 and 1
    // give about 11 plates for eight customers and have to rise to 20, while two plates each make
    // 16 and have to come down to 9 or 10. Without weights the count is exact.
    const Case cases[] = {
        {"WithoutWeightsExactly", 0, 0, 5, 7, 7, 7},
        {"WithWeightsWithinTheMargin", 2, 1, 8, 20, 20, 22},
        {"WithWeightsFromAbove", 0, 1, 8, 9, 9, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tune([&](LevelDifficultySO& l) { l.dishes = 1, l.onePlate = c.one, l.twoPlate = c.two; });
        for (int seed = 0; seed < kLevels; ++seed) {
            engine::Random::SeedAll(seed);
            GameMenu menu = Make(c.customers, c.levelDish);
            int total = TotalPlates(menu.RestaurantCustomers());
            ASSERT_GE(total, c.atLeast) << "seed " << seed;
            ASSERT_LE(total, c.atMost) << "seed " << seed;
            ExpectWithinCaps(menu.RestaurantCustomers(), level->maxPlates);
        }
    }
}

// Coin goals on a kitchen of one dish with made-up prices: the adjustment swaps variants of the same dish.
TEST_F(GameMenuTest, ACoinsGoalEndsWithinItsMarginOrWarnsBelowIt) {
    // `below` says whether the generator must warn that it stayed under the target.
    struct Case {
        const char* name;
        std::vector<int> prices;  // the dish's variants
        int target, atLeast, atMost;
        bool below;
    };
    // Ten customers with one plate each make ten lines. Prices 7 and 10 reach 100 only if every
    // line becomes the dear variant, and prices 5 and 6 end at 60 at best. The upper limit of 110
    // is the target plus 10 %.
    const Case cases[] = {
        {"BroughtDown", {10, 13}, 100, 100, 110, false},
        // 50 + 35 per dear line: 120 cannot come down to 110 without falling below 100, so it stays.
        {"NeverBroughtBelowTheTarget", {5, 40}, 100, 120, 120, false},
        {"BroughtUp", {7, 10}, 100, 100, 100, false},
        {"ManyVariants", {5, 7, 8, 12, 13}, 100, 100, 110, false},
        {"OutOfReach", {5, 6}, 100, 60, 60, true},
    };
    // Owns the made-up ingredients. The plates hold plain pointers to them, so this list lives
    // outside the loop and outlasts every menu.
    std::vector<std::unique_ptr<IngredientSO>> made;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelPlates dish(1);
        for (int price : c.prices) {
            made.push_back(std::make_unique<IngredientSO>());
            made.back()->tipsAmount = {price};
            auto line = std::make_shared<CustomerPlate>(PlateType::Egg, std::vector<IngredientSO*>{made.back().get()});
            // The same line is shared 20 times, twice what the ten orders need, so the generator
            // cannot run out of any one price.
            for (int copy = 0; copy < 20; ++copy) dish[0].push_back(line);
        }
        // A single cap, because this kitchen has a single dish.
        Tune([](LevelDifficultySO& l) { l.coins = 1, l.onePlate = 1, l.maxPlates = {1}; });
        for (int seed = 0; seed < 50; ++seed) {
            engine::Random::SeedAll(seed);
            // Cleared for each seed, otherwise a warning from an earlier level would satisfy or
            // break the check below.
            log.Clear();
            GameMenu menu(level, 10, 0, c.target, dish);
            int worth = Worth(menu.RestaurantCustomers());
            ASSERT_GE(worth, c.atLeast) << "seed " << seed;
            ASSERT_LE(worth, c.atMost) << "seed " << seed;
            // Expects the warning exactly when the case is out of reach, so a needless warning
            // fails the test as well.
            EXPECT_EQ(log.Contains(LogLevel::Warning,
                                   "GenerateLevelByCoins: coins below target after adjustments. "
                                   "target=100 total=60"),
                      c.below);
        }
    }
}

TEST_F(GameMenuTest, ACoinsGoalOnTheRealKitchenEndsWithinItsMargin) {
    Tune([](LevelDifficultySO& l) { l.coins = 1, l.onePlate = 1, l.twoPlate = 1, l.maxPlates = {2, 0}; });
    for (int seed = 0; seed < kLevels; ++seed) {
        engine::Random::SeedAll(seed);
        GameMenu menu = Make(6, 0, 60);
        int worth = Worth(menu.RestaurantCustomers());
        ASSERT_GE(worth, 60) << "seed " << seed;
        ASSERT_LE(worth, 66) << "seed " << seed;  // margin: the larger of 5 and 10 %
    }
    // Without weights the older generator fills pools up to the worth.
    Tune([](LevelDifficultySO& l) { l.coins = 1; });
    for (int seed = 0; seed < kLevels; ++seed) {
        engine::Random::SeedAll(seed);
        GameMenu menu = Make(4, 0, 40);
        // Only the lower limit is checked, since this generator fills up to the worth and may
        // overshoot it.
        ASSERT_GE(Worth(menu.RestaurantCustomers()), 40) << "seed " << seed;
        for (const auto& order : menu.RestaurantCustomers()) ASSERT_FALSE(order->IsComplete()) << "seed " << seed;
    }
}

TEST_F(GameMenuTest, ScriptedCustomersComeFirstAndTheirOrdersAreTakenOffTheTargets) {
    LevelDifficultySO* lesson = db.Get<LevelDifficultySO>("Diner.L3.1");
    // Set directly, because `Tune` changes only the plain level and not the lesson variant.
    lesson->maxPlates = {2, 1};
    lesson->onePlate = 0, lesson->twoPlate = 1, lesson->threePlate = 0;  // two plates per generated order
    auto* first = db.Get<TutorialCustomerSO>("Scripted1");
    auto* second = db.Get<TutorialCustomerSO>("Scripted2");
    struct Case {
        const char* name;
        int coins, dishes;
    };
    for (const Case& c : {Case{"CoinsGoal", 1, 0}, Case{"DishesGoal", 0, 1}}) {
        SCOPED_TRACE(c.name);
        // Exactly one of the two is 1 in each case. It selects the generator; the amounts come
        // from the call to `Make`.
        lesson->coins = c.coins, lesson->dishes = c.dishes;
        for (int seed = 0; seed < 100; ++seed) {
            engine::Random::SeedAll(seed);
            // 6 plates worth 60 in all; the scripted ones hold 3 plates worth 8 + 4 + 5.
            GameMenu menu = Make(5, 6, 60, lesson);
            const Orders& orders = menu.RestaurantCustomers();
            ASSERT_EQ(orders.size(), 5u);
            // Compares pointers: the level must use the very order that the scripted customer
            // hands out, not an equal copy.
            EXPECT_EQ(orders[0], first->GetPlates());
            EXPECT_EQ(orders[1], second->GetPlates());
            EXPECT_TRUE(orders[0]->IsTutorialCustomerMenu() && orders[1]->IsTutorialCustomerMenu());
            ASSERT_EQ(orders[0]->CustomerPlates().size(), 2u);
            EXPECT_EQ(orders[0]->CustomerPlates()[0]->PlateIngredients(), first->TutorialPlates()[0].Ingredients());
            EXPECT_EQ(orders[0]->CustomerPlates()[1]->PlateType(), PlateType::OrangeJuice);
            EXPECT_EQ(orders[1]->CustomerPlates().size(), 1u);
            for (size_t k = 2; k < orders.size(); ++k) EXPECT_FALSE(orders[k]->IsTutorialCustomerMenu());
            if (c.coins) {
                // The generated orders owe 60 - 17 = 43. Ten per cent of that is less than 5, so
                // the margin is 5 and the worth may reach 48.
                EXPECT_GE(Worth(orders, 2), 60 - 17);
                EXPECT_LE(Worth(orders, 2), 60 - 17 + 5);
            } else {
                // Three generated orders of two plates make six, but only three are still owed.
                // The count must come down to 3, or 4 with the margin, so the scripted plates are
                // really taken off.
                EXPECT_GE(TotalPlates(orders, 2), 6 - 3);
                EXPECT_LE(TotalPlates(orders, 2), 6 - 3 + 1);
            }
            if (HasFailure()) FAIL() << "seed " << seed;
        }
    }
}

TEST_F(GameMenuTest, ReplaysAndContinuesMakeNoScriptedOrders) {
    LevelDifficultySO* lesson = db.Get<LevelDifficultySO>("Diner.L3.1");
    lesson->maxPlates = {2, 1};
    struct Case {
        const char* name;
        bool farm;
        LoseReason reason;
    };
    // Either condition is enough to leave the lesson out: a farm level with no lost game behind
    // it, or a lost game on a level that is not a farm level.
    for (const Case& c : {Case{"Replay", true, LoseReason::None}, Case{"Continue", false, LoseReason::Customers}}) {
        SCOPED_TRACE(c.name);
        // Both values are written in each round, so the first case's farm flag does not carry over
        // into the second.
        controller->SetIsFarmLevel(c.farm);
        controller->loseReason = c.reason;
        GameMenu menu = Make(3, 6, 60, lesson);
        ASSERT_EQ(menu.RestaurantCustomers().size(), 3u);
        for (const auto& order : menu.RestaurantCustomers()) {
            EXPECT_FALSE(order->IsTutorialCustomerMenu());
            EXPECT_FALSE(order->IsComplete());
        }
    }
}

TEST_F(GameMenuTest, ATimedLevelOrdersForNinetyNineCustomersWhateverItsGoal) {
    // A time limit and a dishes goal are set together to show that the time limit decides which
    // generator runs.
    Tune([](LevelDifficultySO& l) { l.time = 90, l.dishes = 10, l.onePlate = 1; });
    GameMenu menu = Make(99, 10);
    ASSERT_EQ(menu.RestaurantCustomers().size(), 99u);
    // Generic orders: one plate each, not the ten plates the goal would have asked for.
    EXPECT_EQ(TotalPlates(menu.RestaurantCustomers()), 99);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "FINAL: 99"));
}

struct LessonCase {
    const char* variant;
    int levelIndex;
    // The ingredients of a line are joined with commas and no spaces, as the test builds them from
    // the asset names.
    std::vector<std::vector<std::string>> scripted;  // ingredients of each line of each scripted order
    int restFrom, restTo;                            // worth (coins goal) or plates (dishes goal) of the rest
};

void PrintTo(const LessonCase& c, std::ostream* os) {
    *os << c.variant;
}

// Builds on the content fixture directly and not on the mini kitchen, because it loads the game's
// own folder.
class GameMenuLessonsTest : public GameContentTest, public ::testing::WithParamInterface<LessonCase> {};

// The donut café's lessons as shipped: the scripted orders open the level and the rest reach the goal.
TEST_P(GameMenuLessonsTest, TheScriptedOrdersOpenTheLevelAndTheRestReachTheGoal) {
    const LessonCase& c = GetParam();
    LoadGameFolder();
    StartPlayer();
    EnterRestaurant(0, 0, c.levelIndex);
    LevelPlates plates;
    for (ZoneDataSO* zone : db.Get<RestaurantSO>("DonutCafe")->zones) {
        zone->plate->InitPlateData();
        plates.push_back(zone->plate->RandomizePossiblePlates());
    }
    const auto* level = db.Get<LevelDifficultySO>(c.variant);
    for (int seed = 0; seed < 50; ++seed) {
        engine::Random::SeedAll(seed);
        // Unlike in the tests above, the customer count and both targets are read from the level
        // asset, so a change to that content can move the limits in the cases.
        GameMenu menu(level, level->numberCustomers, level->levelDish, level->levelCoins, plates);
        const Orders& orders = menu.RestaurantCustomers();
        ASSERT_EQ(orders.size(), static_cast<size_t>(level->numberCustomers));
        for (size_t k = 0; k < c.scripted.size(); ++k) {
            ASSERT_TRUE(orders[k]->IsTutorialCustomerMenu());
            std::vector<std::string> lines;
            for (const auto& line : orders[k]->CustomerPlates()) {
                std::string names;
                // Joins the asset names in the order in which they lie on the plate, so a
                // different order of the same ingredients fails.
                for (const IngredientSO* i : line->PlateIngredients())
                    names += (names.empty() ? "" : ",") + i->AssetName();
                lines.push_back(names);
            }
            EXPECT_EQ(lines, c.scripted[k]);
        }
        // The rest is measured in the unit of the level's goal: plates for a dishes goal, worth
        // for any other. The scripted orders are skipped.
        int rest = level->dishes > 0 ? TotalPlates(orders, c.scripted.size()) : Worth(orders, c.scripted.size());
        EXPECT_GE(rest, c.restFrom);
        EXPECT_LE(rest, c.restTo);
        // Checks that the lesson does not fill the whole level: at least the last order must be a
        // generated one.
        EXPECT_FALSE(orders.back()->IsTutorialCustomerMenu());
        if (HasFailure()) FAIL() << "seed " << seed;
    }
}

// "DonutCafe." is ten characters long, so the six after it give "Level1" or "Level3", a test name
// without the dots that GoogleTest does not allow. Equal limits in the coins case mean that the
// rest must be worth exactly 12.
INSTANTIATE_TEST_SUITE_P(
    DonutCafe, GameMenuLessonsTest,
    ::testing::Values(
        // Coins goal: 24 in all, two scripted eggs worth 6 each.
        LessonCase{"DonutCafe.Level1.D1", 0, {{"DonutCafe.Egg"}, {"DonutCafe.Egg"}}, 24 - 12, 24 - 12},
        // Dishes goal: 9 plates in all, two scripted, a margin of 1.
        LessonCase{"DonutCafe.Level3.D1", 2, {{"DonutCafe.Egg,DonutCafe.Cheese", "DonutCafe.Orange"}}, 7, 8}),
    [](const auto& info) { return std::string(info.param.variant).substr(10, 6); });

// A level that cannot hold what it asks for. `plates` is the exact total still expected, and an
// empty `warning` or `error` means that no such text is named for the case.
struct ShortCase {
    const char* name;
    std::function<void(LevelDifficultySO&)> tune;
    LoseReason reason;
    int customers, levelDish;
    int plates;           // in all orders
    const char* warning;  // or the error line when `error` is set
    const char* error;
};

void PrintTo(const ShortCase& c, std::ostream* os) {
    *os << c.name;
}

class GameMenuShortTest : public GameMenuTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(GameMenuShortTest, EndsShortWithALogLineInsteadOfHanging) {
    Tune(GetParam().tune);
    // Any reason other than `None` makes this a continued level, which keeps its short orders with
    // a warning where a fresh one reports an error.
    controller->loseReason = GetParam().reason;
    GameMenu menu = Make(GetParam().customers, GetParam().levelDish);
    // Falling short does not drop customers: each still has an order, even if it holds no plates.
    ASSERT_EQ(menu.RestaurantCustomers().size(), static_cast<size_t>(GetParam().customers));
    EXPECT_EQ(TotalPlates(menu.RestaurantCustomers()), GetParam().plates);
    // A negative cap is raised to 0 for the check, since no order can hold fewer than zero plates.
    ExpectWithinCaps(menu.RestaurantCustomers(), {std::max(level->maxPlates[0], 0), level->maxPlates[1]});
    // Compared in every case, so an empty expectation also proves that generation reported no
    // error.
    EXPECT_EQ(menu.GenerationError(), GetParam().error);
    // Looks at the first character: an empty string begins with its terminator, which counts as
    // false, and the log check is skipped.
    if (*GetParam().error) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().error));
        EXPECT_TRUE(log.Contains(LogLevel::Info, "Can't Generate Generic Level Diner.L3.0 - LevelDifficultySO"));
    }
    if (*GetParam().warning) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().warning)) << GetParam().warning;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Generators, GameMenuShortTest,
    ::testing::Values(
        ShortCase{"ContinueWhoseCapsCannotHoldTheOrders",
                  [](LevelDifficultySO& l) {
                      // Two plates are drawn for each order, but the caps allow one egg and no
                      // juice. Three orders therefore end with one plate each, 3 in all.
                      l.twoPlate = 1, l.maxPlates = {1, 0};
                  },
                  LoseReason::Customers, 3, 0, 3,
                  "GenerateGenericLevel: the dish caps of Diner.L3.0 hold 1 plates per order, fewer than drawn; 3 "
                  "orders left short",
                  ""},
        ShortCase{"ContinueWithoutAnyCap",
                  [](LevelDifficultySO& l) {
                      // With both caps at 0 nothing can be placed, so both orders stay empty and
                      // only the warning tells of it.
                      l.onePlate = 1, l.maxPlates = {0, 0};
                  },
                  LoseReason::Time, 2, 0, 0, "orders left short", ""},
        ShortCase{"MorePlatesThanThreePerOrder",
                  [](LevelDifficultySO& l) {
                      // The caps would allow four plates, but an order stops at three. Five orders
                      // hold 15 of the 20 plates.
                      l.dishes = 1, l.maxPlates = {2, 2};
                  },
                  LoseReason::None, 5, 20, 15,
                  "GenerateLevelByPlateQuantity: Diner.L3.0 can hold 15 of the 20 plates (3 per order within the dish "
                  "caps); the orders stay short",
                  ""},
        ShortCase{"WeightsTheCapsCannotHoldFallBackToPlateCount",
                  [](LevelDifficultySO& l) {
                      // Orders of three do not fit caps that add up to two, so the weights are
                      // given up. Filling by plate count still works: four orders offer eight
                      // places for the six plates.
                      l.dishes = 1, l.threePlate = 1, l.maxPlates = {1, 1};
                  },
                  LoseReason::None, 4, 6, 6, "GenerateLevelByPlateQuantity fallback: Can't Generate Generic Level", ""},
        ShortCase{"WeightsTheCapsCannotHoldFallBackToLegacyCoins",
                  [](LevelDifficultySO& l) {
                      // No coin target is passed, so it is 0. The older generator still gives each
                      // of the two customers one plate.
                      l.coins = 1, l.threePlate = 1, l.maxPlates = {1, 1};
                  },
                  LoseReason::None, 2, 0, 2, "GenerateLevelByCoins fallback: Can't Generate Generic Level", ""},
        ShortCase{"DirectGenericThatCannotBeMade",
                  [](LevelDifficultySO& l) {
                      // The same weights and caps as in the fallback cases, but with no goal there
                      // is no other generator to turn to, so the set-up ends with an error and
                      // empty orders.
                      l.threePlate = 1, l.maxPlates = {1, 1};
                  },
                  LoseReason::None, 3, 0, 0, "", "Can't Generate Generic Level"},
        ShortCase{"PlateCountWithoutAnyCap",
                  [](LevelDifficultySO& l) {
                      // No dish may be used at all, so none of the four plates can be placed, and
                      // this is an error and not a short level.
                      l.dishes = 1, l.maxPlates = {0, 0};
                  },
                  LoseReason::None, 3, 4, 0, "", "Can't Generate Plate Level"},
        ShortCase{"NegativeCapCountsAsNone",
                  [](LevelDifficultySO& l) {
                      // The egg cap of -2 rules eggs out without upsetting the count. Each of the
                      // three orders takes its one plate from the juice.
                      l.onePlate = 1, l.maxPlates = {-2, 1};
                  },
                  LoseReason::None, 3, 0, 3, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

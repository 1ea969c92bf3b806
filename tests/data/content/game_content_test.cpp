// The game's content as shipped: it loads and links, and every world, restaurant, level and
// difficulty keeps the rules a playable level needs. Broken content is refused with the file, the
// field and the rule.
#include "data/content/game_content.h"

#include <fstream>
#include <random>
#include <set>

#include <nlohmann/json.hpp>

#include "data/content/customers_so.h"
#include "data/content/drink_plate_data_so.h"
#include "data/content/ingredient_so.h"
#include "data/content/join_upgradables_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/content/plate_data_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/tool_so.h"
#include "data/content/tutorial_customer_so.h"
#include "data/content/tutorial_level_so.h"
#include "data/content/zone_data_so.h"
#include "support/game_content_fixture.h"
#include "support/mini_content.h"

namespace {

// The database is loaded anew from the shipped folder for each test, so nothing one test does to
// it reaches the next.
class ShippedContentTest : public GameContentTest {
protected:
    void SetUp() override { LoadGameFolder(); }
};

// An item with n upgrade costs has n + 1 levels, counting the one it starts at, and a table is
// read by level. Three costs therefore need four entries. An empty table passes, as it stands for
// a bonus the item does not have; callers check the tables that may not be empty themselves.
void ExpectTablesCover(const UpgradableSO& item) {
    size_t needed = item.levelUpCosts.size() + 1;
    for (const auto* table : {&item.tipsAmount, &item.quantityAmount, &item.timeAmount, &item.overcookTimeAmount}) {
        EXPECT_TRUE(table->empty() || table->size() >= needed) << item.AssetName();
    }
}

// Walks from worlds down to restaurants, zones and difficulty variants. ASSERT is used where the
// following lines would index or follow a bad value, EXPECT elsewhere, so that one run reports as
// many broken assets as possible.
TEST_F(ShippedContentTest, EveryLevelOfEveryWorldFollowsTheRules) {
    auto worlds = GameWorlds(db);
    ASSERT_EQ(worlds.size(), 4u);
    auto* customers = db.Get<CustomersSO>("Customers");
    ASSERT_NE(customers, nullptr);
    int variants = 0;
    for (size_t w = 0; w < worlds.size(); ++w) {
        ASSERT_FALSE(worlds[w]->restaurants.empty());
        // The number of customer kinds differs from world to world and is looked up by the world's
        // position in the list.
        int allowed = static_cast<int>(customers->GetCustomers(static_cast<int>(w)).size());
        for (RestaurantSO* restaurant : worlds[w]->restaurants) {
            SCOPED_TRACE(restaurant->AssetName());
            // The link back to the parent must agree with the list the restaurant was reached
            // through; the same is checked below for levels and their variants.
            EXPECT_EQ(restaurant->worldSettings, worlds[w]);
            // Having no zones is allowed only while the restaurant is still marked as under
            // construction.
            EXPECT_TRUE(!restaurant->zones.empty() || restaurant->restaurantUnderConstruction);
            for (const ZoneDataSO* zone : restaurant->zones) {
                ASSERT_NE(zone->plate, nullptr);
                // IngredientNames gives the fixed set for this kind of dish, so a dish may not
                // leave one out or add another.
                EXPECT_EQ(zone->plate->ingredients.size(), zone->plate->IngredientNames().size());
                for (const IngredientSO* i : zone->plate->ingredients) {
                    ExpectTablesCover(*i);
                    // The check above accepts an empty table; an ingredient must have its tips at
                    // each level, so the size is tested again without that exception.
                    EXPECT_GE(i->tipsAmount.size(), i->levelUpCosts.size() + 1) << i->AssetName();
                }
                for (const ToolSO* t : zone->GetTools()) {
                    ExpectTablesCover(*t);
                    // In the same way a tool cannot do without its quantities, even though its
                    // other tables may be empty.
                    EXPECT_GE(t->quantityAmount.size(), t->levelUpCosts.size() + 1) << t->AssetName();
                    // Only tools that belong to a group have this link, and the group has upgrade
                    // tables of its own.
                    if (t->joinUpgradables) ExpectTablesCover(*t->joinUpgradables);
                }
            }
            for (size_t l = 0; l < restaurant->restaurantLevels.size(); ++l) {
                const LevelSO* slot = restaurant->restaurantLevels[l];
                EXPECT_EQ(slot->restaurant, restaurant);
                ASSERT_EQ(slot->levelDifficulty.size(), 3u) << slot->AssetName();
                for (const LevelDifficultySO* v : slot->levelDifficulty) {
                    SCOPED_TRACE(v->AssetName());
                    // Counted so that the end of the test can tell whether the loops really
                    // visited something.
                    ++variants;
                    EXPECT_EQ(v->level, slot);
                    EXPECT_GE(v->maxConcurrentCustomers, 1);
                    // A kitchen has 4 seats. The next check is the stricter one in a world that
                    // allows fewer than 4 customer kinds.
                    EXPECT_LE(v->maxConcurrentCustomers, 4);
                    EXPECT_LE(v->maxConcurrentCustomers, allowed);
                    EXPECT_LE(v->maxConcurrentCustomers * 3, 24);
                    EXPECT_GT(v->customersWaitTime, 0);
                    EXPECT_GT(v->customerMovementSpeed, 0);
                    // The caps are matched to the zones by position, and the loop below indexes
                    // one list with the other's size, so a difference has to stop the test here.
                    ASSERT_EQ(v->maxPlates.size(), restaurant->zones.size());
                    // Level numbers start at 1 while the list starts at 0.
                    int number = static_cast<int>(l) + 1;
                    for (size_t z = 0; z < restaurant->zones.size(); ++z) {
                        const ZoneDataSO* zone = restaurant->zones[z];
                        bool drink = dynamic_cast<const DrinkPlateDataSO*>(zone->plate) != nullptr;
                        // A drink zone shows one level later than a food zone with the same unlock
                        // level. With an unlock level of 3, a food zone is hidden at levels 1 and
                        // 2, but a drink zone at levels 1, 2 and 3.
                        bool hidden = drink ? number <= zone->ZoneUnlockLevel() : number < zone->ZoneUnlockLevel();
                        if (hidden) {
                            // A cap above 0 here would allow a dish whose zone is not in the
                            // kitchen yet.
                            EXPECT_EQ(v->maxPlates[z], 0) << "zone " << z;
                        }
                    }
                }
            }
        }
    }
    // Without a lower bound the test would also pass on worlds with hardly any levels. Ten levels
    // with three variants each reach it.
    EXPECT_GE(variants, 30);
}

TEST_F(ShippedContentTest, TheDonutCafeStartsGentlyAndGrowsIntoEveryKindOfLevel) {
    auto* cafe = db.Get<RestaurantSO>("DonutCafe");
    // Checked before the pointer is used: the first restaurant of the first world is the one a new
    // player meets.
    ASSERT_EQ(GameWorlds(db)[0]->restaurants[0], cafe);
    EXPECT_EQ(cafe->sceneName, "Restaurant1");
    ASSERT_GE(cafe->restaurantLevels.size(), 10u);
    const LevelDifficultySO* first = cafe->restaurantLevels[0]->levelDifficulty[0];
    // A time of 0 means that the level has no time limit; the loop below counts a level as timed
    // only above 0.
    EXPECT_EQ(first->time, 0);
    EXPECT_LE(first->numberCustomers, 5);
    EXPECT_GE(first->customersWaitTime, 35);
    EXPECT_EQ(first->maxPlates, (std::vector<int>{1, 0}));  // eggs only
    // Each flag turns true once any variant of any level has the feature, so the features may be
    // spread over the whole restaurant and need not meet in one level.
    bool timed = false, drinks = false, noBurn = false, noGarbage = false, cantGo = false;
    bool coins = false, dishes = false, likes = false;
    for (const LevelSO* slot : cafe->restaurantLevels) {
        for (const LevelDifficultySO* v : slot->levelDifficulty) {
            timed = timed || v->time > 0;
            // The second cap belongs to the juice zone, the one that is still 0 in the first
            // level.
            drinks = drinks || v->maxPlates[1] > 0;
            noBurn = noBurn || v->noBurn;
            noGarbage = noGarbage || v->noGarbage;
            cantGo = cantGo || v->customersCantGo;
            coins = coins || v->coins > 0;
            dishes = dishes || v->dishes > 0;
            likes = likes || v->likes > 0;
        }
    }
    EXPECT_TRUE(timed && drinks && noBurn && noGarbage && cantGo && coins && dishes && likes);
    std::vector<int> unlocks;
    for (const IngredientSO* i : cafe->GetAllIngredients()) unlocks.push_back(i->unlockLevel);
    // The list follows the zones and not the unlock levels: Orange unlocks at level 3 but comes
    // last, because the juice zone stands behind the egg zone.
    EXPECT_EQ(unlocks, (std::vector<int>{1, 2, 4, 5, 7, 3}));  // Egg, Cheese, Bacon, Bread, Avocado, Orange
    // Bread is a button topping: the egg zone cooks with its pans alone.
    std::vector<std::string> tools;
    for (const ToolSO* t : cafe->GetAllTools()) tools.push_back(t->AssetName());
    // The plate or glass of a zone counts as a tool too and comes before the zone's other tools.
    EXPECT_EQ(tools, (std::vector<std::string>{"DonutCafe.EggPlate", "DonutCafe.Pan", "DonutCafe.JuiceGlass",
                                               "DonutCafe.Juicer"}));
}

// The keys of the shipped localization table (its first column).
std::set<std::string> LocalizationKeys() {
    // If the table cannot be opened the set stays empty, and each chef line in the lesson test is
    // then reported as having no text.
    std::ifstream in(GameContentFolder() / "Localization.csv");
    std::set<std::string> keys;
    // A line without a comma is taken whole, because find then returns npos and substr reads to
    // the end of the line.
    for (std::string line; std::getline(in, line);) keys.insert(line.substr(0, line.find(',')));
    return keys;
}

// Plays a lesson's steps on paper: stations are used in cooking order, a customer is only served while seated with
// something left to serve, one only comes in when a seat is free, and every scripted customer the lesson seats is
// served in full before it ends. Every chef line has a text.
TEST_F(ShippedContentTest, EveryLessonCanBePlayedThroughOnItsLevel) {
    using T = RestaurantStepType;
    const std::set<std::string> texts = LocalizationKeys();
    int lessons = 0;
    for (const LevelDifficultySO* v : db.All<LevelDifficultySO>()) {
        const TutorialLevelSO* lesson = v->tutorial;
        // Most checks here concern the lesson together with its level, so variants without a
        // lesson are skipped and not counted.
        if (!lesson) continue;
        SCOPED_TRACE(v->AssetName() + " " + lesson->AssetName());
        ++lessons;
        const auto& scripted = lesson->TutorialCustomers();
        std::vector<int> seated;  // lines left per seated customer, in arrival order
        size_t arrived = 0;
        // A failed ASSERT leaves only this lambda, not the test: the customer is not seated, the
        // failure is recorded and the replay goes on with the next step.
        auto arrive = [&] {
            ASSERT_LT(static_cast<int>(seated.size()), v->maxConcurrentCustomers) << "no free seat";
            ASSERT_LT(arrived, scripted.size()) << "a customer without a scripted order would come in";
            // Customers come in strictly in the order of the script, and the number kept is how
            // many dishes each still waits for.
            seated.push_back(scripted[arrived++]->GetPlatesQuantity());
        };
        // These customers are there before the first step and take seats and scripted orders just
        // like those added by a step.
        for (int k = 0; k < lesson->InstanceCustomers(); ++k) arrive();
        int cooking = 0;      // products put on a cooker and not yet taken off
        bool landed = false;  // one finished and not tapped: a cooker that releases by itself put it on a plate
        for (const TutorialRestaurantStepSO* step : lesson->TutorialSteps()) {
            SCOPED_TRACE(step->AssetName());
            // A step without a bubble needs no text. For the others StepText is a key, which must
            // be in the first column of the table.
            EXPECT_TRUE(!step->ShowsChefBubble() || texts.count(step->StepText())) << step->StepText();
            switch (step->RestaurantStepType()) {
                case T::AddCustomer:
                    arrive();
                    break;
                case T::ClickCookerButton:
                    ++cooking;
                    break;
                // Waiting takes nothing off the cooker, so cooking stays as it is; landed only
                // notes that a finished product is there to be settled by a tap or a sale.
                case T::WaitCooker:
                    ASSERT_GT(cooking, 0) << "nothing on a cooker";
                    landed = true;
                    break;
                // The tap takes the product off, and clearing landed keeps the next sale from
                // taking it off a second time.
                case T::ClickCooker:
                    ASSERT_GT(cooking, 0) << "nothing cooked";
                    --cooking;
                    landed = false;
                    break;
                case T::Sell:
                    ASSERT_FALSE(seated.empty()) << "nobody to serve";
                    // With button, wait, sale, cooking goes to 1, landed is set and the sale
                    // brings cooking back to 0. With a tap between wait and sale, the tap has
                    // already brought it to 0 and cleared landed, so the sale leaves it alone.
                    if (landed) --cooking;
                    landed = false;
                    // The customer who came first is served first. Once nothing is left to serve
                    // the entry goes, which frees the seat for a later AddCustomer step.
                    if (--seated.front() == 0) seated.erase(seated.begin());
                    break;
                default:
                    break;
            }
        }
        EXPECT_TRUE(seated.empty()) << "the lesson ends with a customer still waiting";
        // Each product started must have been taken off or sold, so a lesson cannot end with food
        // left on a cooker.
        EXPECT_EQ(cooking, 0);
    }
    // The loop would pass without a single lesson, so their number is checked, and then the two
    // levels that must have one.
    EXPECT_GE(lessons, 2);
    EXPECT_NE(db.Get<LevelDifficultySO>("DonutCafe.Level1.D1")->tutorial, nullptr);
    EXPECT_NE(db.Get<LevelDifficultySO>("DonutCafe.Level3.D1")->tutorial, nullptr);
}

// A private copy of the content folder that a test may break.
class ContentCopy {
public:
    ContentCopy() {
        std::random_device random;
        // The random suffix keeps test processes that run at the same time out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() / ("cookgame-content-" + std::to_string(random()));
        // The copy has to be recursive because the restaurants' files lie in subfolders.
        std::filesystem::copy(GameContentFolder(), dir, std::filesystem::copy_options::recursive);
    }
    ~ContentCopy() {
        // With an error code remove_all reports a failure instead of throwing; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Replaces whole fields of one asset: update swaps each named key for the new value, so an
    // array is replaced and not merged. If no asset has the name, the content is written back as
    // it was and the test then fails because loading succeeds.
    void Edit(const std::string& file, const std::string& asset, const nlohmann::json& fields) {
        std::ifstream in(dir / file);
        // The document must be read completely before the file is opened for writing below, since
        // that empties it.
        nlohmann::json doc = nlohmann::json::parse(in);
        for (auto& a : doc["assets"]) {
            if (a["name"] == asset) a.update(fields);
        }
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the loader opens it.
        std::ofstream(dir / file) << doc.dump(2);
    }
    std::filesystem::path dir;
};

struct BrokenCase {
    const char* name;
    const char* file;
    const char* asset;
    // The fields to replace, as the text of a JSON object.
    const char* fields;
    const char* expected;  // "file: asset.field: rule"
};

class BrokenContentTest : public EngineTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContentTest, IsRefusedNamingTheFileTheFieldAndTheRule) {
    ContentCopy copy;
    copy.Edit(GetParam().file, GetParam().asset, nlohmann::json::parse(GetParam().fields));
    ContentDatabase db;
    EXPECT_FALSE(LoadGameContent(db, copy.dir));
    // The expected text is searched for inside the report, so a case may leave out the file or the
    // end of the message.
    EXPECT_NE(db.ErrorReport().find(GetParam().expected), std::string::npos) << db.ErrorReport();
    // One broken field empties the database altogether; nothing may go on with the part that was
    // sound.
    EXPECT_EQ(db.Count(), 0u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().expected));
}

// Each case breaks one field of the real content. The Egg has three upgrade costs and so needs
// four tips, but gets two. In MoreCustomersThanTheWorldAllows the edit is in customers.json while
// the error names levels.json, because the limit is compared where it is used. Of the
// out-of-bounds numbers, 3600 and 2000000 meet the field's own limit, while 1e308, 1000000000 and
// 2000000000 are already refused as numbers.
INSTANTIATE_TEST_SUITE_P(
    Content, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"TipTableTooShort", "restaurants/donut_cafe/ingredients.json", "DonutCafe.Egg",
                   R"({"tipsAmount": [6, 8]})",
                   "restaurants/donut_cafe/ingredients.json: DonutCafe.Egg.tipsAmount: needs one entry per level "
                   "(levelUpCosts + 1 = 4), has 2"},
        BrokenCase{"FifthConcurrentCustomer", "restaurants/donut_cafe/levels.json", "DonutCafe.Level4.D2",
                   R"({"maxConcurrentCustomers": 5})",
                   "restaurants/donut_cafe/levels.json: DonutCafe.Level4.D2.maxConcurrentCustomers: must be 1 to 4"},
        BrokenCase{"MoreCustomersThanTheWorldAllows", "customers.json", "Customers",
                   R"({"maxCustomersWorld": [2, 5, 6, 8]})",
                   "restaurants/donut_cafe/levels.json: DonutCafe.Level2.D3.maxConcurrentCustomers: must be at most "
                   "the 2 customer kinds World0 allows"},
        BrokenCase{"DrinkBeforeItsZoneShows", "restaurants/donut_cafe/levels.json", "DonutCafe.Level2.D1",
                   R"({"maxPlates": [2, 1]})",
                   "DonutCafe.Level2.D1.maxPlates[1]: zone 1 (DonutCafe.OrangeJuice) is hidden at level 2"},
        // Durations and counts without which nothing is bounded: a level that never starts, a queue without end.
        BrokenCase{"LevelThatNeverStarts", "restaurants/donut_cafe/levels.json", "DonutCafe.Level4.D2",
                   R"({"levelStartTime": 1e308})",
                   "DonutCafe.Level4.D2.levelStartTime: must be a finite number from -10000000 to 60"},
        BrokenCase{"LevelStartingAfterAnHour", "restaurants/donut_cafe/levels.json", "DonutCafe.Level4.D2",
                   R"({"levelStartTime": 3600})",
                   "DonutCafe.Level4.D2.levelStartTime: must be at most 60 (seconds), is 3600"},
        BrokenCase{"ABillionCustomers", "restaurants/donut_cafe/levels.json", "DonutCafe.Level4.D2",
                   R"({"numberCustomers": 1000000000})",
                   "DonutCafe.Level4.D2.numberCustomers: must be a finite number from -10000000 to 1000"},
        BrokenCase{"HeartsThatNeverRecover", "settings/game_settings.json", "GameSettings",
                   R"({"heartRecoveryTime": 2000000})",
                   "GameSettings.heartRecoveryTime: must be at most 86400 (seconds), is 2000000"},
        BrokenCase{"AnUpgradeBeyondEveryBalance", "restaurants/donut_cafe/tools.json", "DonutCafe.Pan",
                   R"({"levelUpCosts": [120, 500, 2000000000]})",
                   "DonutCafe.Pan.levelUpCosts[2]: must be a finite number from -10000000 to 10000000"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RuleCase {
    const char* name;
    // A function rather than a field and a value, because some rules break only when several
    // assets change together or new ones are added.
    std::function<void(nlohmann::json&)> breakIt;
    const char* expected;
};

// These cases work on the small content set held in memory, so they need no folder and do not
// depend on how the shipped game is tuned.
class ContentRuleTest : public EngineTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ContentRuleTest, RefusesContentThatBreaksARule) {
    // The test changes its own copy, so the cases can run in any order.
    nlohmann::json content = MiniContent();
    GetParam().breakIt(content);
    ContentDatabase db;
    // The kinds have to be registered before the texts are loaded, as each asset names its kind.
    RegisterContentKinds(db);
    EXPECT_FALSE(db.LoadTexts(MiniContentFiles(content)));
    EXPECT_NE(db.ErrorReport().find(GetParam().expected), std::string::npos) << db.ErrorReport();
}

// Overwrites the field as a whole and creates it if it is not there. A braced list such as {8}
// arrives as a JSON array with one entry, and nullptr as a JSON null, which clears a link.
void Set(nlohmann::json& content, const char* asset, const char* key, nlohmann::json value) {
    MiniAsset(content, asset)[key] = std::move(value);
}

// Adds World0's art with three pictures for every item of the mini set (each has three levels) and returns it.
nlohmann::json& MiniArt(nlohmann::json& content) {
    // The names are the item's name with 0, 1 and 2 added, one for each level from the starting
    // one up.
    auto pictures = [](const std::string& item) {
        return nlohmann::json{{"upgradableSprites", {item + "0", item + "1", item + "2"}}};
    };
    // Pictures carry no link to their item and are matched by position, so the items must be
    // passed in the order of the mini restaurant's own lists: zones[1].tools[0] is the Juicer.
    auto zone = [&](const char* plateTool, std::vector<const char*> ingredients, std::vector<const char*> tools) {
        nlohmann::json z = {{"plate", {{"plate", pictures(plateTool)}, {"ingredients", nlohmann::json::array()}}},
                            {"tools", nlohmann::json::array()}};
        for (const char* i : ingredients) z["plate"]["ingredients"].push_back(pictures(i));
        for (const char* t : tools) z["tools"].push_back(pictures(t));
        return z;
    };
    nlohmann::json zones = {zone("EggPlate", {"Egg", "Cheese", "Bacon", "Bread", "Avocado"}, {"Pan", "Toaster"}),
                            zone("Glass", {"Orange"}, {"Juicer", "IceBox"})};
    content["assets"].push_back({{"name", "World0Art"},
                                 {"kind", "WorldAssetBundleSO"},
                                 {"worldBGM", "Music/World0"},
                                 {"worldGenericCoin", "Coins/Generic"},
                                 {"worldShinyCoin", "Coins/Shiny"},
                                 {"tipCoin", "Coins/Tip"},
                                 {"restaurantIcons", {{{"zones", zones}}}}});
    // The reference points into the assets array and stays valid only until another asset is
    // added, so callers use it at once.
    return content["assets"].back();
}

// Each case changes the mini set just enough to break one rule and expects the message for that
// rule. Since only a part of the report is searched, a case still passes if its change breaks a
// second rule as well.
INSTANTIATE_TEST_SUITE_P(
    Content, ContentRuleTest,
    ::testing::Values(
        RuleCase{"ToolWithoutQuantities", [](auto& c) { Set(c, "Pan", "quantityAmount", nlohmann::json::array()); },
                 "Pan.quantityAmount: needs one entry per level"},
        RuleCase{"BonusTableMissing", [](auto& c) { Set(c, "Egg", "bonusType", {"TIME"}); },
                 "Egg.timeAmount: needs one entry per level"},
        RuleCase{"DrinkWithoutRefillTime", [](auto& c) { Set(c, "Glass", "timeAmount", {8}); },
                 "Glass.timeAmount: needs one entry per level"},
        RuleCase{"GroupWithoutMembers",
                 [](auto& c) {
                     // Members name their group, not the other way round, so both have to let go
                     // of it before the group is empty.
                     Set(c, "Bacon", "joinUpgradables", nullptr);
                     Set(c, "Avocado", "joinUpgradables", nullptr);
                 },
                 "Diner.Toppings.upgradables: a group needs at least one member"},
        RuleCase{"GroupOfTheWrongKind", [](auto& c) { Set(c, "Diner.Toppings", "isIngredient", false); },
                 "Diner.Toppings.isIngredient: member Bacon is a IngredientSO, the group joins tools"},
        RuleCase{"TwoVariants",
                 [](auto& c) {
                     Set(c, "Diner.L2", "levelDifficulty", {"Diner.L2.0", "Diner.L2.1"});
                 },
                 "Diner.L2.levelDifficulty: a level holds exactly 3 difficulty variants, has 2"},
        RuleCase{"CapsOfTheWrongLength", [](auto& c) { Set(c, "Diner.L1.1", "maxPlates", {2}); },
                 "Diner.L1.1.maxPlates: needs one entry per zone of Diner (2), has 1"},
        RuleCase{"CapOnAHiddenZone",
                 [](auto& c) {
                     // With the pan and the plate both moved to level 3 the egg zone first shows
                     // at level 2, so level 1 may no longer have a cap for it.
                     Set(c, "Pan", "unlockLevel", 3);
                     Set(c, "EggPlate", "unlockLevel", 3);
                 },
                 "Diner.L1.0.maxPlates[0]: zone 0 (Diner.Eggs) is hidden at level 1 (it unlocks at level 2)"},
        RuleCase{"CapOnADishWithNothingUnlocked", [](auto& c) { Set(c, "Orange", "unlockLevel", 5); },
                 "Diner.L3.0.maxPlates[1]: zone 1 (Diner.Juice) has no combination unlocked at level 3"},
        RuleCase{"CapsTooSmallForTheLargestOrder", [](auto& c) { Set(c, "Diner.L1.2", "threePlate", 1.0); },
                 "Diner.L1.2.maxPlates: the caps of the shown zones add up to 2, below the 3 dishes"},
        RuleCase{"FifthSeat", [](auto& c) { Set(c, "Diner.L3.2", "maxConcurrentCustomers", 5); },
                 "Diner.L3.2.maxConcurrentCustomers: must be 1 to 4 (a kitchen has 4 seats), is 5"},
        RuleCase{"MoreThanTheWorldsCustomerKinds", [](auto& c) { Set(c, "Customers", "maxCustomersWorld", {1}); },
                 "Diner.L1.0.maxConcurrentCustomers: must be at most the 1 customer kinds World0 allows"},
        RuleCase{"NoPatience", [](auto& c) { Set(c, "Diner.L1.0", "customersWaitTime", 0); },
                 "Diner.L1.0.customersWaitTime: must be above 0"},
        RuleCase{"StandingCustomers", [](auto& c) { Set(c, "Diner.L1.0", "customerMovementSpeed", -1); },
                 "Diner.L1.0.customerMovementSpeed: must be above 0"},
        RuleCase{"DishMissingAnIngredient",
                 [](auto& c) {
                     // Avocado, the last of the five, is left out.
                     Set(c, "Diner.Eggs", "ingredients", {"Egg", "Cheese", "Bacon", "Bread"});
                 },
                 "Diner.Eggs.ingredients: a EggPlateDataSO has 5 ingredients in this order: Egg, Cheese, Bacon, "
                 "Bread, Avocado; has 4"},
        RuleCase{"IngredientOfAnotherDish", [](auto& c) { Set(c, "Cheese", "plateType", "OrangeJuice"); },
                 "Diner.Eggs.ingredients[1]: Cheese belongs to OrangeJuice, the dish is Egg"},
        RuleCase{"ItemInTwoPlaces",
                 [](auto& c) {
                     // The pan stays in the egg zone's list and is added to the juice zone as
                     // well. The message names both places, with their positions.
                     Set(c, "Diner.JuiceZone", "tools", {"Juicer", "Pan"});
                 },
                 "mini.json: Pan: is used in two places (Diner.EggZone.tools[0] and Diner.JuiceZone.tools[1])"},
        RuleCase{"WorldOutOfTheList", [](auto& c) { Set(c, "World0", "name", "Earth"); },
                 "Earth.name: worlds are named World0, World1, ..."},
        RuleCase{"RecommendationPastTheList",
                 [](auto& c) {
                     // Positions start at 0, so in a list of 6 the last valid one is 5.
                     Set(c, "Diner", "recommendedToolsOrder", {{{"UpgradeIndex", 6}, {"UpgradeLevel", 1}}});
                 },
                 "Diner.recommendedToolsOrder[0].UpgradeIndex: must be a position in the restaurant's list of 6"},
        RuleCase{"RecommendationPastTheTopLevel",
                 [](auto& c) {
                     // Index 0 is the Egg. It has two upgrades, so the levels to recommend are 1
                     // and 2, and 3 lies just past the top.
                     Set(c, "Diner", "recommendedIngredientsOrder", {{{"UpgradeIndex", 0}, {"UpgradeLevel", 3}}});
                 },
                 "Diner.recommendedIngredientsOrder[0].UpgradeLevel: must be a level 1 to 2 of Egg"},
        RuleCase{"UnlockLevelZero", [](auto& c) { Set(c, "Cheese", "unlockLevel", 0); },
                 "Cheese.unlockLevel: must be a level number (1 or more)"},
        RuleCase{"NegativeUpgradeCost",
                 [](auto& c) {
                     // Only the second cost is negative, and the message must point at that entry.
                     Set(c, "Juicer", "levelUpCosts", {150, -300});
                 },
                 "Juicer.levelUpCosts[1]: a cost cannot be negative"},
        RuleCase{"ItemUnlockingAfterTheLastLevel", [](auto& c) { Set(c, "Toaster", "unlockLevel", 4); },
                 "Diner.zones: Toaster unlocks at level 4, after the 3 levels of the restaurant, so it never takes "
                 "part"},
        RuleCase{"GroupUnlockingAfterTheLastLevel", [](auto& c) { Set(c, "Diner.Toppings", "unlockLevel", 9); },
                 "Diner.zones: Diner.Toppings unlocks at level 9, after the 3 levels"},
        RuleCase{"GroupMemberWithFewerLevels",
                 [](auto& c) {
                     // One cost gives Bacon two levels, and the tips are cut to two to match.
                     // Bacon is then sound by itself, and what remains is the conflict with its
                     // group, which still goes up to level 2.
                     Set(c, "Bacon", "levelUpCosts", {100});
                     Set(c, "Bacon", "tipsAmount", {4, 5});
                 },
                 "Diner.Toppings.levelUpCosts: member Bacon reaches level 1, the group reaches level 2"},
        RuleCase{"ArtWithoutARestaurant", [](auto& c) { MiniArt(c)["restaurantIcons"] = nlohmann::json::array(); },
                 "World0Art.restaurantIcons[0]: Diner needs the pictures of its 2 zones"},
        RuleCase{
            "ArtMissingAnUpgradeLevel",
            [](auto& c) { MiniArt(c)["restaurantIcons"][0]["zones"][1]["tools"][0]["upgradableSprites"] = {"J0"}; },
            "World0Art.restaurantIcons[0].zones[1].tools[0]: Juicer needs a picture at each of its 3 levels, "
            "has 1"},
        RuleCase{"ArtWithABlankPicture",
                 [](auto& c) {
                     // The second of Avocado's three pictures is blanked. The message says that it
                     // has 1 and not 2, so the pictures are counted only up to the first blank
                     // one.
                     MiniArt(c)["restaurantIcons"][0]["zones"][0]["plate"]["ingredients"][4]["upgradableSprites"][1] =
                         "";
                 },
                 "zones[0].plate.ingredients[4]: Avocado needs a picture at each of its 3 levels, has 1"},
        RuleCase{"OpenRestaurantWithoutLevels",
                 [](auto& c) { Set(c, "Diner", "restaurantLevels", nlohmann::json::array()); },
                 "Diner.restaurantLevels: an open restaurant needs at least one level"},
        RuleCase{"MoreLevelsThanTheGrid",
                 [](auto& c) {
                     // Copies of the first level fill the restaurant up to 41.
                     nlohmann::json levels = MiniAsset(c, "Diner")["restaurantLevels"];
                     // The mini restaurant has three levels, so numbers 4 to 41 add 38 and bring
                     // it to 41, one more than the grid holds.
                     for (int l = 4; l <= 41; ++l) {
                         std::string name = "Diner.L" + std::to_string(l);
                         // The copy is made by value before anything is added, because adding to
                         // the assets array may move its entries.
                         nlohmann::json level = MiniAsset(c, "Diner.L1");
                         level["name"] = name;
                         // The copied level still lists the variants of the first one; the list is
                         // emptied and filled with variants of its own, as no two levels should
                         // share them.
                         level["levelDifficulty"] = nlohmann::json::array();
                         for (int d = 0; d < 3; ++d) {
                             nlohmann::json variant = MiniAsset(c, "Diner.L1." + std::to_string(d));
                             variant["name"] = name + "." + std::to_string(d);
                             level["levelDifficulty"].push_back(variant["name"]);
                             c["assets"].push_back(variant);
                         }
                         c["assets"].push_back(level);
                         levels.push_back(name);
                     }
                     // The longer list is written back only now, when each level it names has been
                     // added.
                     Set(c, "Diner", "restaurantLevels", levels);
                 },
                 "Diner.restaurantLevels: 41 levels; the level grid holds 40"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the art cases above: MiniArt's result is accepted as it stands, so those
// cases fail because of the one thing each of them changes.
TEST(ContentRuleTest, ArtWithAPictureAtEveryLevelIsAccepted) {
    nlohmann::json content = MiniContent();
    MiniArt(content);
    ContentDatabase db;
    RegisterContentKinds(db);
    EXPECT_TRUE(db.LoadTexts(MiniContentFiles(content))) << db.ErrorReport();
}

// The flag lifts the rules that an open restaurant needs a level and zones; the other fields are
// still given in full.
TEST(ContentRuleTest, ARestaurantUnderConstructionMayWaitForItsKitchen) {
    nlohmann::json content = MiniContent();
    // The asset alone is not enough: the world has to list the restaurant by name as well.
    MiniAsset(content, "World0")["restaurants"].push_back("Bakery");
    content["assets"].push_back({{"name", "Bakery"},
                                 {"kind", "RestaurantSO"},
                                 {"localizationKey", "Restaurant.Bakery"},
                                 {"sceneName", "Bakery"},
                                 {"eventSceneName", "BakeryEvent"},
                                 {"restaurantUnderConstruction", true},
                                 {"keysToUnlock", 6},
                                 {"restaurantLevels", nlohmann::json::array()},
                                 {"dishAmount", 5},
                                 {"likeAmount", 5},
                                 {"foodIcons", nlohmann::json::array()},
                                 {"zones", nlohmann::json::array()},
                                 {"recommendedIngredientsOrder", nlohmann::json::array()},
                                 {"recommendedToolsOrder", nlohmann::json::array()},
                                 {"plannedDishes", {"Cake"}}});
    ContentDatabase db;
    RegisterContentKinds(db);
    ASSERT_TRUE(db.LoadTexts(MiniContentFiles(content))) << db.ErrorReport();
    EXPECT_EQ(db.Get<RestaurantSO>("Bakery")->plannedDishes, std::vector<PlateType>{PlateType::Cake});
    // The dish types come from the zones, of which there are none yet, so a planned dish must not
    // show up among the dishes that can be cooked.
    EXPECT_TRUE(db.Get<RestaurantSO>("Bakery")->GetAllPlateTypes().empty());
}

}  // namespace

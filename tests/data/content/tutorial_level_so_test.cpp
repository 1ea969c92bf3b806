// Tutorial lessons: a lesson links its dishes, scripted customers and steps; a scripted customer's order is
// made fresh and priced at set-up; lessons whose steps lack a station, whose dishes use a wrong ingredient or
// which do not fit the level they are attached to are refused.
#include "data/content/tutorial_level_so.h"

#include <functional>

#include <nlohmann/json.hpp>

#include "data/content/content_database.h"
#include "data/content/customer_menu.h"
#include "data/content/customer_plate.h"
#include "data/content/game_content.h"
#include "data/content/ingredient_so.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/tool_so.h"
#include "support/game_content_fixture.h"
#include "support/mini_content.h"

namespace {

using nlohmann::json;

// Builds a small tutorial lesson as JSON on top of the mini kitchen and checks how it links, how a
// scripted order is priced and which broken lessons are refused. Step and Plate make the pieces,
// and LessonContent joins them and attaches the lesson to Diner.L3.0. The first two tests load
// that content through the fixture, while each refusal case breaks its own copy and loads it into
// a separate database. A scripted customer has no order until InitTutorialCustomer is called, and
// each call replaces the order.
json Step(const std::string& name, const std::string& type, json more) {
    json step = {{"name", name},
                 {"kind", "TutorialRestaurantStepSO"},
                 {"restaurantStepType", type},
                 {"customerMenuCircle", false},
                 {"stepText", ""},
                 {"chefPosition", {{"x", 120}, {"y", -40}}},
                 {"reverse", false},
                 {"enableHand", true},
                 {"flipHand", false},
                 {"handRotation", 30}};
    // Fields in `more` win over the defaults above and new ones are added: Lesson1Cook replaces
    // stepText and gains kitchenElement.
    step.update(more);
    return step;
}

// Braces at the call make `ingredients` a JSON array, so {"Egg"} is a list with one name and not a
// plain string.
json Plate(const std::string& type, json ingredients) {
    return {{"plateType", type}, {"ingredients", ingredients}};
}

// The mini kitchen with a lesson on its third level: a customer placed at once with egg, and egg with bread.
json LessonContent() {
    json content = MiniContent();
    auto& assets = content["assets"];
    // Lesson1 names its customer and steps before they appear in the array, so the content also
    // exercises links to assets defined later in the file.
    assets.push_back({{"name", "Lesson1"},
                      {"kind", "TutorialLevelSO"},
                      {"cantBurn", true},
                      {"easyCombo", true},
                      {"tutorialPlates", {Plate("Egg", {"Egg"})}},
                      {"instanceCustomers", 1},
                      {"blockCustomers", true},
                      {"lowTimer", false},
                      {"tutorialCustomers", {"Lesson1Customer"}},
                      {"tutorialSteps", {"Lesson1Hello", "Lesson1Cook"}}});
    assets.push_back({{"name", "Lesson1Customer"},
                      {"kind", "TutorialCustomerSO"},
                      {"tutorialPlates", {Plate("Egg", {"Egg"}), Plate("Egg", {"Egg", "Bread"})}}});
    // An empty object and not {}, which would become a JSON null; update throws when it is given
    // anything but an object.
    assets.push_back(Step("Lesson1Hello", "Click", json::object()));
    assets.push_back(Step("Lesson1Cook", "ClickCooker", {{"kitchenElement", "Pan"}, {"stepText", "Tutorial.Cook"}}));
    // Only this variant of level 3 gets the lesson, so Diner.L3.1 can serve as the one without a
    // tutorial.
    MiniAsset(content, "Diner.L3.0")["tutorial"] = "Lesson1";
    return content;
}

class TutorialLevelTest : public GameContentTest {};

TEST_F(TutorialLevelTest, LinksDishesCustomersStepsAndTheLevel) {
    LoadTexts(MiniContentFiles(LessonContent()));
    auto* lesson = db.Get<TutorialLevelSO>("Lesson1");
    EXPECT_EQ(db.Get<LevelDifficultySO>("Diner.L3.0")->tutorial, lesson);
    EXPECT_TRUE(db.Get<LevelDifficultySO>("Diner.L3.0")->IsLevelTutorial());
    EXPECT_FALSE(db.Get<LevelDifficultySO>("Diner.L3.1")->IsLevelTutorial());
    ASSERT_EQ(lesson->TutorialCustomers().size(), 1u);
    const TutorialCustomerSO* customer = lesson->TutorialCustomers()[0];
    EXPECT_EQ(customer->GetPlatesQuantity(), 2);
    const TutorialPlate& withBread = customer->TutorialPlates()[1];
    EXPECT_EQ(withBread.PlateType(), PlateType::Egg);
    // The ingredients must be the database's own objects, in the order the dish lists them.
    EXPECT_EQ(withBread.Ingredients(),
              (std::vector<IngredientSO*>{db.Get<IngredientSO>("Egg"), db.Get<IngredientSO>("Bread")}));

    ASSERT_EQ(lesson->TutorialSteps().size(), 2u);
    const TutorialRestaurantStepSO* hello = lesson->TutorialSteps()[0];
    EXPECT_FALSE(hello->ShowsChefBubble());
    // A Click step may leave kitchenElement out, and it then reads as null. Steps that act on a
    // station are refused without it, as the cases below show.
    EXPECT_EQ(hello->KitchenElement(), nullptr);
    const TutorialRestaurantStepSO* cook = lesson->TutorialSteps()[1];
    EXPECT_EQ(cook->RestaurantStepType(), RestaurantStepType::ClickCooker);
    EXPECT_EQ(cook->KitchenElement(), db.Get<ToolSO>("Pan"));
    EXPECT_FLOAT_EQ(cook->ChefPosition().y, -40.0f);
}

TEST_F(TutorialLevelTest, AScriptedCustomersOrderIsMadeFreshAndPricedAtTheCurrentLevels) {
    LoadTexts(MiniContentFiles(LessonContent()));
    StartPlayer();
    EnterRestaurant(0, 0, 2);
    // Raised before the order is set up, because the prices are taken from the ingredient levels
    // at that moment.
    db.Get<IngredientSO>("Bread")->SetUpgradableLevel(1);
    TutorialCustomerSO* customer = db.Get<TutorialCustomerSO>("Lesson1Customer");
    // Before the first set-up there is no order, and the tip must be 0 instead of failing on the
    // null order.
    EXPECT_EQ(customer->GetPlates(), nullptr);
    EXPECT_EQ(customer->GetPlatesTipAmount(), 0);

    customer->InitTutorialCustomer();
    std::shared_ptr<CustomerMenu> order = customer->GetPlates();
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(order->IsTutorialCustomerMenu());
    ASSERT_EQ(order->CustomerPlates().size(), 2u);
    const CustomerPlate& second = *order->CustomerPlates()[1];
    EXPECT_EQ(second.PlateIngredients(), customer->TutorialPlates()[1].Ingredients());
    EXPECT_EQ(second.PlatePrice(), 5 + 3);  // Egg at level 0, Bread at level 1
    // The base price ignores upgrades: Bread counts 2 here although its level 1 price is 3, giving
    // 7 against a plate price of 8.
    EXPECT_EQ(second.BasePlatePrice(), 5 + 2);
    // The tip amount adds up the plate prices in the order: 5 for the egg alone and 8 for egg with
    // bread, 13 in all.
    EXPECT_EQ(customer->GetPlatesTipAmount(), 5 + 8);

    // A served line leaves this order only; the next set-up starts from the full order again.
    order->RemoveCustomerPlate(order->CustomerPlates()[0].get());
    // The plate worth 5 is gone, so 13 falls to 8. The amount follows the plates still in the
    // order and is not fixed at set-up.
    EXPECT_EQ(customer->GetPlatesTipAmount(), 8);
    customer->InitTutorialCustomer();
    // `order` still holds the earlier menu, so its memory cannot be reused and different pointers
    // really mean a new menu.
    EXPECT_NE(customer->GetPlates(), order);
    EXPECT_EQ(customer->GetPlates()->CustomerPlates().size(), 2u);
    // The earlier menu keeps its one remaining plate, which shows that the two orders share no
    // plate list.
    EXPECT_EQ(order->CustomerPlates().size(), 1u);
}

struct RefusalCase {
    const char* name;
    // Receives the whole content, so one case can change several assets or add new ones.
    std::function<void(json&)> breakIt;
    const char* expected;
};

// The refusal test fills its own database and expects the load to fail. WithParamInterface adds
// the case parameter to a fixture that is not itself parameterised.
class TutorialRefusalTest : public EngineTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TutorialRefusalTest, NamesTheAssetTheFieldAndTheRule) {
    // Built anew for each case, so one break cannot carry over into the next.
    json content = LessonContent();
    GetParam().breakIt(content);
    ContentDatabase db;
    // Every content kind is needed here, not just the lesson kinds, since lessons refer to tools,
    // ingredients and levels.
    RegisterContentKinds(db);
    EXPECT_FALSE(db.LoadTexts(MiniContentFiles(content)));
    EXPECT_NE(db.ErrorReport().find(GetParam().expected), std::string::npos) << db.ErrorReport();
}

void Add(json& content, json asset) {
    content["assets"].push_back(std::move(asset));
}

// The steps named S belong to no lesson, so their rules must hold for a step on its own. Rules
// about seats, unlocks and zones are reported under the level's tutorial field, because they
// depend on the level the lesson is attached to. Case names become test names and must be unique,
// with letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Content, TutorialRefusalTest,
    ::testing::Values(
        RefusalCase{"StationStepWithoutStation",
                    [](json& c) { Add(c, Step("S", "ClickIngredientButton", json::object())); },
                    "mini.json: S.kitchenElement: missing"},
        RefusalCase{"StationStepWithNullStation",
                    [](json& c) {
                        // The key is present, so this is not the "missing" error of the case
                        // before; the null itself is refused because a Sell step needs a station.
                        Add(c, Step("S", "Sell", {{"kitchenElement", nullptr}}));
                    },
                    "S.kitchenElement: this kind of step acts on a station"},
        RefusalCase{"StationOnAStepWithoutOne",
                    [](json& c) {
                        Add(c, Step("S", "WaitFrame", {{"kitchenElement", "Pan"}}));
                    },
                    "S.kitchenElement: only steps on a station"},
        RefusalCase{"StationThatIsNoKitchenItem",
                    [](json& c) {
                        // The name exists in the content, so the lookup succeeds and it is the
                        // kind of the asset that is refused.
                        Add(c, Step("S", "Sell", {{"kitchenElement", "Lesson1Customer"}}));
                    },
                    "S.kitchenElement: \"Lesson1Customer\" is a TutorialCustomerSO, which does not fit here"},
        RefusalCase{"ToolAsIngredient",
                    [](json& c) { MiniAsset(c, "Lesson1Customer")["tutorialPlates"][0]["ingredients"] = {"Pan"}; },
                    "Lesson1Customer.tutorialPlates[0].ingredients[0]: \"Pan\" is a ToolSO, which does not fit here"},
        RefusalCase{"IngredientOfAnotherDish",
                    [](json& c) {
                        // Egg at position 0 fits the dish, so the error must point at position 1.
                        MiniAsset(c, "Lesson1")["tutorialPlates"] = {Plate("Egg", {"Egg", "Orange"})};
                    },
                    "Lesson1.tutorialPlates[0].ingredients[1]: Orange belongs to OrangeJuice, the dish is Egg"},
        RefusalCase{"FourDishes",
                    [](json& c) {
                        MiniAsset(c, "Lesson1Customer")["tutorialPlates"] =
                            json::array({Plate("Egg", {"Egg"}), Plate("Egg", {"Egg"}), Plate("Egg", {"Egg"}),
                                         Plate("Egg", {"Egg"})});
                    },
                    "Lesson1Customer.tutorialPlates: a customer orders 1 to 3 dishes"},
        RefusalCase{"LessonWithoutSteps", [](json& c) { MiniAsset(c, "Lesson1")["tutorialSteps"] = json::array(); },
                    "Lesson1.tutorialSteps: a lesson needs at least one step"},
        RefusalCase{"MoreCustomersAtOnceThanSeats", [](json& c) { MiniAsset(c, "Lesson1")["instanceCustomers"] = 3; },
                    "Diner.L3.0.tutorial: Lesson1 places 3 customers at once, more than the 2 seats of the level"},
        RefusalCase{"MoreScriptedCustomersThanTheLevelHas",
                    [](json& c) {
                        MiniAsset(c, "Diner.L3.0")["numberCustomers"] = 1;
                        // Naming the same customer twice counts as two. With the level cut to 1
                        // customer that is one too many, while instanceCustomers stays at 1 and
                        // keeps the seat rule satisfied.
                        MiniAsset(c, "Lesson1")["tutorialCustomers"] = {"Lesson1Customer", "Lesson1Customer"};
                    },
                    "Diner.L3.0.tutorial: Lesson1 scripts 2 customers, more than the level's 1"},
        RefusalCase{"IngredientNotYetUnlocked",
                    [](json& c) {
                        // The lesson is moved, not shared, so only Diner.L1.0 is checked against
                        // it. The dishes with egg alone pass there, and the first failure is the
                        // customer's second dish, with Bread.
                        MiniAsset(c, "Diner.L3.0").erase("tutorial");
                        MiniAsset(c, "Diner.L1.0")["tutorial"] = "Lesson1";
                    },
                    "Diner.L1.0.tutorial: Lesson1Customer.tutorialPlates[1]: Bread unlocks at level 2, after level 1"},
        RefusalCase{"DrinkBeforeItsZoneShows",
                    [](json& c) {
                        MiniAsset(c, "Diner.L3.0").erase("tutorial");
                        // Bread is already unlocked at level 2, so the lesson's customer passes
                        // and the hidden drink zone is what gets reported.
                        MiniAsset(c, "Diner.L2.0")["tutorial"] = "Lesson1";
                        MiniAsset(c, "Lesson1")["tutorialPlates"] = {Plate("OrangeJuice", {"Orange"})};
                    },
                    "Diner.L2.0.tutorial: Lesson1.tutorialPlates[0]: the OrangeJuice zone is hidden at level 2"},
        RefusalCase{"NoCombinationOfTheDish",
                    [](json& c) {
                        // Both ingredients belong to the Egg dish, so the ownership rule passes
                        // and the pair fails only because the zone has no such combination.
                        MiniAsset(c, "Lesson1")["tutorialPlates"] = {Plate("Egg", {"Egg", "Avocado"})};
                    },
                    "Diner.L3.0.tutorial: Lesson1.tutorialPlates[0]: these ingredients are no combination of "
                    "Diner.Eggs"},
        RefusalCase{"DishTheKitchenDoesNotMake",
                    [](json& c) { MiniAsset(c, "Lesson1")["tutorialPlates"] = {Plate("Burger", {"Egg"})}; },
                    "Diner.L3.0.tutorial: Lesson1.tutorialPlates[0]: the kitchen has no Burger zone"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace

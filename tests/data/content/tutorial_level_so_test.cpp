// Tutorial lessons: a lesson links its dishes, scripted customers and steps, and refuses steps and dishes that
// would leave the in-kitchen tutorial without a station or with a wrong ingredient.
#include "data/content/tutorial_level_so.h"

#include <gtest/gtest.h>

#include "data/content/content_database.h"
#include "data/content/settings_content_kinds.h"

namespace {

// Stand-ins for the kitchen's ingredient and tool definitions.
class IngredientStandIn : public ContentAsset {
public:
    void Read(ContentReader&) override {}
};
class ToolStandIn : public ContentAsset {
public:
    void Read(ContentReader&) override {}
};

const char* kKitchen = R"({"assets": [
  {"name": "Egg", "kind": "IngredientSO"},
  {"name": "Bread", "kind": "IngredientSO"},
  {"name": "Pan", "kind": "ToolSO"}
]})";

const char* kStepLook = R"("customerMenuCircle": false, "chefPosition": {"x": 120, "y": -40}, "reverse": false,
    "enableHand": true, "flipHand": false, "handRotation": 30)";

std::string Step(const std::string& name, const std::string& type, const std::string& more) {
    return "{\"name\": \"" + name + "\", \"kind\": \"TutorialRestaurantStepSO\", \"restaurantStepType\": \"" + type +
           "\", " + more + kStepLook + "}";
}

std::string Lesson(const std::string& extraAssets = "") {
    return R"({"assets": [
      {"name": "Lesson1", "kind": "TutorialLevelSO", "cantBurn": true, "easyCombo": true,
       "tutorialPlates": [{"plateType": "Egg", "ingredients": ["Egg"]}],
       "instanceCustomers": 1, "blockCustomers": true, "lowTimer": false,
       "tutorialCustomers": ["Lesson1Customer"], "tutorialSteps": ["Lesson1Hello", "Lesson1Cook"]},
      {"name": "Lesson1Customer", "kind": "TutorialCustomerSO",
       "tutorialPlates": [{"plateType": "Egg", "ingredients": ["Egg"]},
                          {"plateType": "Toasts", "ingredients": ["Bread", "Egg"]}]},
      )" + Step("Lesson1Hello", "Click", "\"stepText\": \"\", ") +
           ",\n" +
           Step("Lesson1Cook", "ClickCooker", "\"kitchenElement\": \"Pan\", \"stepText\": \"Tutorial.Cook\", ") +
           extraAssets + "]}";
}

bool Load(ContentDatabase& db, const std::string& lesson) {
    RegisterSettingsContentKinds(db);
    db.RegisterKind<IngredientStandIn>("IngredientSO");
    db.RegisterKind<ToolStandIn>("ToolSO");
    return db.LoadTexts({{"kitchen.json", kKitchen}, {"tutorial/lesson1.json", lesson}});
}

TEST(TutorialLevelTest, LinksDishesCustomersAndSteps) {
    ContentDatabase db;
    ASSERT_TRUE(Load(db, Lesson())) << db.ErrorReport();
    auto* lesson = db.Get<TutorialLevelSO>("Lesson1");
    ASSERT_EQ(lesson->TutorialCustomers().size(), 1u);
    const TutorialCustomerSO* customer = lesson->TutorialCustomers()[0];
    EXPECT_EQ(customer->GetPlatesQuantity(), 2);
    const TutorialPlate& toasts = customer->TutorialPlates()[1];
    EXPECT_EQ(toasts.PlateType(), 23);
    auto ingredients = toasts.Ingredients<IngredientStandIn>();
    ASSERT_EQ(ingredients.size(), 2u);
    EXPECT_EQ(ingredients[0], db.Get<IngredientStandIn>("Bread"));

    ASSERT_EQ(lesson->TutorialSteps().size(), 2u);
    const TutorialRestaurantStepSO* hello = lesson->TutorialSteps()[0];
    EXPECT_FALSE(hello->ShowsChefBubble());
    EXPECT_EQ(hello->KitchenElementAsset(), nullptr);
    const TutorialRestaurantStepSO* cook = lesson->TutorialSteps()[1];
    EXPECT_EQ(cook->RestaurantStepType(), RestaurantStepType::ClickCooker);
    EXPECT_EQ(cook->KitchenElement<ToolStandIn>(), db.Get<ToolStandIn>("Pan"));
    EXPECT_FLOAT_EQ(cook->ChefPosition().y, -40.0f);
}

struct RefusalCase {
    const char* name;
    std::string extraAssets;
    const char* expected;
};

class TutorialRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(TutorialRefusalTest, NamesFileFieldAndRule) {
    ContentDatabase db;
    EXPECT_FALSE(Load(db, Lesson(GetParam().extraAssets)));
    EXPECT_NE(db.ErrorReport().find(GetParam().expected), std::string::npos) << db.ErrorReport();
}

INSTANTIATE_TEST_SUITE_P(
    Content, TutorialRefusalTest,
    ::testing::Values(RefusalCase{"StationStepWithoutStation",
                                  ",\n" + Step("S", "ClickIngredientButton", "\"stepText\": \"\", "),
                                  "tutorial/lesson1.json: S.kitchenElement: missing"},
                      RefusalCase{"StationStepWithNullStation",
                                  ",\n" + Step("S", "Sell", "\"kitchenElement\": null, \"stepText\": \"\", "),
                                  "S.kitchenElement: this kind of step acts on a station"},
                      RefusalCase{"StationOnAStepWithoutOne",
                                  ",\n" + Step("S", "WaitFrame", "\"kitchenElement\": \"Pan\", \"stepText\": \"\", "),
                                  "S.kitchenElement: only steps on a station"},
                      RefusalCase{"ToolAsIngredient",
                                  R"(, {"name": "C", "kind": "TutorialCustomerSO",
                         "tutorialPlates": [{"plateType": "Egg", "ingredients": ["Pan"]}]})",
                                  "C.tutorialPlates[0].ingredients[0]: must name an IngredientSO, not a ToolSO"},
                      RefusalCase{"FourDishes",
                                  R"(, {"name": "C", "kind": "TutorialCustomerSO", "tutorialPlates": [
                         {"plateType": "Egg", "ingredients": ["Egg"]}, {"plateType": "Egg", "ingredients": ["Egg"]},
                         {"plateType": "Egg", "ingredients": ["Egg"]}, {"plateType": "Egg", "ingredients": ["Egg"]}]})",
                                  "C.tutorialPlates: a customer orders 1 to 3 dishes"},
                      RefusalCase{"LessonWithoutSteps",
                                  R"(, {"name": "L", "kind": "TutorialLevelSO", "cantBurn": false, "easyCombo": false,
                         "tutorialPlates": [], "instanceCustomers": 0, "blockCustomers": false, "lowTimer": false,
                         "tutorialCustomers": [], "tutorialSteps": []})",
                                  "L.tutorialSteps: a lesson needs at least one step"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace

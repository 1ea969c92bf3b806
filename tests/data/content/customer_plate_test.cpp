// Order lines: prices at the current upgrade levels, matching served plates, and removing one
// reference of a line that an order holds twice.
#include "data/content/customer_plate.h"

#include "data/content/customer_menu.h"
#include "data/content/ingredient_so.h"
#include "data/content/plate_data_so.h"
#include "kitchen/stations/plates/plate.h"
#include "support/game_content_fixture.h"
#include "support/mini_content.h"

namespace {

// Tests an order line (CustomerPlate) and the order that holds such lines (CustomerMenu) against a
// small content set. SetUp loads the content and enters a restaurant before it looks up
// ingredients and dishes by name, and the tests build their lines from those pointers. Upgrade
// levels sit on the ingredient assets that lines share, so a line's price follows them only when
// SetPlatePrice is called. Menus hold lines by shared_ptr, which lets one line stand in several
// orders, or twice in the same one.
class CustomerPlateTest : public GameContentTest {
protected:
    void SetUp() override {
        LoadTexts(MiniContentFiles());
        StartPlayer();
        EnterRestaurant(0, 0, 2);
        // The tests read i with operator[], which gives null for a name that is not listed here,
        // so a test that needs another ingredient has to add it to this list.
        for (const char* name : {"Egg", "Cheese", "Bacon", "Bread", "Orange"}) i[name] = db.Get<IngredientSO>(name);
        eggs = db.Get<PlateDataSO>("Diner.Eggs");
        juice = db.Get<PlateDataSO>("Diner.Juice");
    }
    std::map<std::string, IngredientSO*> i;
    PlateDataSO* eggs = nullptr;
    PlateDataSO* juice = nullptr;
};

TEST_F(CustomerPlateTest, PriceSumsTipsAtTheCurrentLevelsAndTheBaseAtLevelZero) {
    CustomerPlate fresh(PlateType::Egg, {i["Egg"], i["Cheese"], i["Bacon"]});
    EXPECT_EQ(fresh.PlatePrice(), 5 + 3 + 4);
    EXPECT_EQ(fresh.BasePlatePrice(), fresh.PlatePrice());
    i["Egg"]->SetUpgradableLevel(2);
    i["Bacon"]->SetUpgradableLevel(1);
    EXPECT_EQ(fresh.PlatePrice(), 12);  // fixed when the line was made
    // Reads the tips again: Egg has gone from 5 to 7 at level 2 and Bacon from 4 to 5 at level 1,
    // so 12 becomes 15. The base price keeps the level-zero sum.
    fresh.SetPlatePrice();
    EXPECT_EQ(fresh.PlatePrice(), 7 + 3 + 5);
    EXPECT_EQ(fresh.BasePlatePrice(), 12);
}

struct CompareCase {
    const char* name;
    bool juiceDish;  // the plate makes orange juice instead of eggs
    std::vector<const char*> onPlate;
    bool matches;
};

class ComparePlateTest : public CustomerPlateTest, public ::testing::WithParamInterface<CompareCase> {};

TEST_P(ComparePlateTest, MatchesTheSameDishWithExactlyTheOrderedIngredients) {
    CustomerPlate line(PlateType::Egg, {i["Egg"], i["Cheese"], i["Bacon"]});
    engine::Node* node = engine::Node::Create("Plate");
    Plate* plate = node->AddComponent<Plate>();
    // The dish is compared as well as the ingredients: OtherDishKind carries just what was ordered
    // and must still fail.
    plate->plateData = GetParam().juiceDish ? juice : eggs;
    for (const char* name : GetParam().onPlate) plate->plateElements.push_back(i[name]);
    EXPECT_EQ(line.ComparePlate(*plate), GetParam().matches);
}

// Order does not matter but the set does. OneSwapped keeps three ingredients, so comparing the
// sizes alone would wrongly accept it.
INSTANTIATE_TEST_SUITE_P(Orders, ComparePlateTest,
                         ::testing::Values(CompareCase{"SameOrder", false, {"Egg", "Cheese", "Bacon"}, true},
                                           CompareCase{"OtherOrder", false, {"Bacon", "Egg", "Cheese"}, true},
                                           CompareCase{"MissingIngredient", false, {"Egg", "Cheese"}, false},
                                           CompareCase{
                                               "ExtraIngredient", false, {"Egg", "Cheese", "Bacon", "Bread"}, false},
                                           CompareCase{"OneSwapped", false, {"Egg", "Cheese", "Bread"}, false},
                                           CompareCase{"OtherDishKind", true, {"Egg", "Cheese", "Bacon"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CustomerPlateTest, APlateWithoutADishOrALineWithoutIngredientsNeverMatches) {
    engine::Node* node = engine::Node::Create("Plate");
    Plate* plate = node->AddComponent<Plate>();
    // plateData stays null while the ingredient matches, so the missing dish is the only reason
    // left to refuse.
    plate->plateElements = {i["Egg"]};
    EXPECT_FALSE(CustomerPlate(PlateType::Egg, {i["Egg"]}).ComparePlate(*plate));
    plate->plateData = eggs;
    // Two empty lists are equal, yet an empty plate must not serve a line without ingredients.
    plate->plateElements.clear();
    EXPECT_FALSE(CustomerPlate(PlateType::Egg, {}).ComparePlate(*plate));
}

TEST_F(CustomerPlateTest, ServingRemovesOneReferenceOfASharedLineFromThatOrderOnly) {
    auto shared = std::make_shared<CustomerPlate>(PlateType::Egg, std::vector<IngredientSO*>{i["Egg"]});
    auto other = std::make_shared<CustomerPlate>(PlateType::OrangeJuice, std::vector<IngredientSO*>{i["Orange"]});
    CustomerMenu first, second;
    first.AddCustomerPlate(shared);
    first.AddCustomerPlate(other);
    first.AddCustomerPlate(shared);
    second.AddCustomerPlate(shared);
    EXPECT_TRUE(first.RemoveCustomerPlate(shared.get()));
    // Only the first match goes: shared, other, shared becomes other, shared. Dropping each match
    // would count the second portion as served too.
    EXPECT_EQ(first.CustomerPlates(), (std::vector<std::shared_ptr<CustomerPlate>>{other, shared}));
    EXPECT_EQ(second.CustomerPlates().size(), 1u);
    EXPECT_TRUE(first.RemoveCustomerPlate(shared.get()));
    // No reference is left, so the call returns false, and other still keeps the order open.
    EXPECT_FALSE(first.RemoveCustomerPlate(shared.get()));
    EXPECT_FALSE(first.IsComplete());
    EXPECT_TRUE(first.RemoveCustomerPlate(other.get()));
    EXPECT_TRUE(first.IsComplete());
}

TEST_F(CustomerPlateTest, TextFormsNameTheDishIngredientsAndPrice) {
    CustomerMenu menu;
    menu.AddCustomerPlate(
        std::make_shared<CustomerPlate>(PlateType::OrangeJuice, std::vector<IngredientSO*>{i["Orange"]}));
    // The text is compared whole, so the comma after the ingredient and the two spaces before
    // "price" belong to it.
    EXPECT_EQ(menu.ToString(), "Customer: PlateType: OrangeJuice Ingredients: Orange (IngredientSO),  price: 4");
}

}  // namespace

// Dishes: which combinations a level offers by unlock level, the level's shuffled menu, the base
// assembly rule and when a zone comes into use.
#include "data/content/plate_data_so.h"

#include <map>

#include "data/content/customer_plate.h"
#include "data/content/egg_plate_data_so.h"
#include "data/content/ingredient_so.h"
#include "data/content/tool_so.h"
#include "data/content/zone_data_so.h"
#include "support/game_content_fixture.h"
#include "support/mini_content.h"

namespace {

// Most tests load the small Diner content, enter a level and let the egg dish rebuild its offered
// combinations, which Names turns into readable text for comparison. The level must be set before
// Offered() runs, since InitPlateData fills possiblePlates for the current level and the menu is
// then drawn from that list. The zone test adds tools built by hand, and the base rule tests use
// BaseDish, which needs neither content nor a player.
std::vector<std::string> Names(const std::vector<IngredientSO*>& ingredients) {
    std::vector<std::string> names;
    for (auto* i : ingredients) names.push_back(i->AssetName());
    return names;
}

class PlateDataTest : public GameContentTest {
protected:
    void SetUp() override {
        LoadTexts(MiniContentFiles());
        StartPlayer();
        eggs = db.Get<PlateDataSO>("Diner.Eggs");
        ASSERT_NE(eggs, nullptr);
    }
    std::vector<std::vector<std::string>> Offered() {
        eggs->InitPlateData();
        std::vector<std::vector<std::string>> offered;
        for (auto& plate : eggs->possiblePlates) offered.push_back(Names(plate->PlateIngredients()));
        return offered;
    }
    PlateDataSO* eggs = nullptr;
};

TEST_F(PlateDataTest, CombinationsAreOfferedFromTheLevelThatUnlocksTheirLastIngredient) {
    using List = std::vector<std::vector<std::string>>;
    // Rows are indexed by level index, counted from 0: index 1 brings Bread and Bacon, index 2
    // brings Avocado. The order inside a row matters because whole lists are compared.
    const List byLevel[] = {
        {{"Egg"}, {"Egg", "Cheese"}},
        {{"Egg"}, {"Egg", "Cheese"}, {"Egg", "Bread"}, {"Egg", "Cheese", "Bacon"}},
        {{"Egg"}, {"Egg", "Cheese"}, {"Egg", "Bread"}, {"Egg", "Cheese", "Bacon"}, {"Egg", "Bread", "Avocado"}},
    };
    for (int index = 0; index < 3; ++index) {
        EnterRestaurant(0, 0, index);
        EXPECT_EQ(Offered(), byLevel[index]) << "level index " << index;
    }
}

TEST_F(PlateDataTest, OfferedLinesArePricedAndRebuiltEachLevel) {
    EnterRestaurant(0, 0, 2);
    Offered();
    ASSERT_EQ(eggs->possiblePlates.size(), 5u);
    EXPECT_EQ(eggs->possiblePlates[3]->PlateType(), PlateType::Egg);
    EXPECT_EQ(eggs->possiblePlates[3]->PlatePrice(), 5 + 3 + 4);  // Egg, Cheese, Bacon at level 0
    // Going back to the first level must leave 2 combinations; if the rebuild added to the old
    // list, there would be 7.
    Progress().SetCurrentLevelIndex(0);
    EXPECT_EQ(Offered().size(), 2u);
}

TEST_F(PlateDataTest, TheLevelMenuHoldsEachCombinationTwentyTimesShuffled) {
    EnterRestaurant(0, 0, 2);
    Offered();
    auto menu = eggs->RandomizePossiblePlates();
    ASSERT_EQ(menu.size(), 100u);
    std::map<const CustomerPlate*, int> counts;
    // Counting by pointer works because the menu repeats the same CustomerPlate objects. Separate
    // copies would give 100 keys with a count of 1 each.
    for (auto& line : menu) ++counts[line.get()];
    ASSERT_EQ(counts.size(), 5u);
    for (auto& [line, count] : counts) EXPECT_EQ(count, 20);
    bool inOrder = true;
    // An unshuffled menu would hold blocks of 20, so slot 45 would hold combination 45 / 20 = 2.
    // The test looks for at least one slot that breaks this pattern; a shuffle that restores it
    // exactly is possible but vanishingly unlikely.
    for (size_t i = 0; i < menu.size(); ++i) inOrder = inOrder && menu[i] == eggs->possiblePlates[i / 20];
    EXPECT_FALSE(inOrder);
}

TEST_F(PlateDataTest, AZoneIsInUseFromItsEarliestTool) {
    EXPECT_EQ(db.Get<ZoneDataSO>("Diner.EggZone")->ZoneUnlockLevel(), 1);
    EXPECT_EQ(db.Get<ZoneDataSO>("Diner.JuiceZone")->ZoneUnlockLevel(), 2);
    ToolSO plate, first, second;
    plate.unlockLevel = 3;
    first.unlockLevel = 5;
    second.unlockLevel = 2;
    EggPlateDataSO dish;
    dish.plateTool = &plate;
    ZoneDataSO zone;
    zone.plate = &dish;
    zone.tools = {&first, &second};
    // The unlock levels are 3 for the plate tool and 5 and 2 for the zone's own tools. The lowest,
    // 2, belongs to the last tool in the list, so neither the plate nor the first tool decides.
    EXPECT_EQ(zone.ZoneUnlockLevel(), 2);
}

// A dish kind that keeps the base assembly rule.
class BaseDish : public PlateDataSO {
public:
    const std::vector<std::string>& IngredientNames() const override {
        // The list is static because the method returns a reference, which must stay valid after
        // the call.
        static const std::vector<std::string> names = {"Base", "Topping", "Sauce"};
        return names;
    }
    // Left empty so that possiblePlates holds only what a test adds itself.
    void GeneratePlateCombinations() override {}
};

TEST(PlateDataBaseRuleTest, BaseFirstThenEachToppingOnce) {
    IngredientSO base, topping, sauce, stranger;
    BaseDish dish;
    // The first entry plays the part of the base, and the others are toppings.
    dish.ingredients = {&base, &topping, &sauce};
    std::vector<IngredientSO*> plate;
    EXPECT_FALSE(dish.AddIngredientToPlate(&topping, plate));  // topping on an empty plate
    EXPECT_TRUE(dish.AddIngredientToPlate(&base, plate));
    EXPECT_FALSE(dish.AddIngredientToPlate(&base, plate));  // second base
    EXPECT_TRUE(dish.AddIngredientToPlate(&sauce, plate));
    EXPECT_FALSE(dish.AddIngredientToPlate(&sauce, plate));  // repeated topping
    EXPECT_FALSE(dish.AddIngredientToPlate(&stranger, plate));
    EXPECT_TRUE(dish.AddIngredientToPlate(&topping, plate));
    // Refused ingredients leave the plate as it was, and toppings stay in the order they were
    // added, not in the order of the dish's list: sauce comes before topping.
    EXPECT_EQ(plate, (std::vector<IngredientSO*>{&base, &sauce, &topping}));
}

TEST(PlateDataBaseRuleTest, ACombinationNamingAMissingIngredientIsDroppedWithAnError) {
    LogCapture log;
    IngredientSO base;
    BaseDish dish;
    dish.ingredients = {&base};
    // Index 0 exists but 4 is past the single ingredient. The whole combination is dropped rather
    // than shortened to the base alone.
    dish.AddPlateCombination({0, 4});
    EXPECT_TRUE(dish.possiblePlates.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "combination names ingredient 4"));
}

}  // namespace

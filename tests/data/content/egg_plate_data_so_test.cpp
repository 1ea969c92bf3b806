// The egg dish: its five combinations and its two assembly branches.
#include "data/content/egg_plate_data_so.h"

#include <gtest/gtest.h>

#include "data/content/ingredient_so.h"

namespace {

class EggPlateTest : public ::testing::Test {
protected:
    // List order sets the positions that the expected combinations and the assembly cases use: 0
    // egg, 1 cheese, 2 bacon, 3 bread, 4 avocado. The stranger stays out of the list, so it can
    // play an ingredient of another dish.
    EggPlateTest() { dish.ingredients = {&egg, &cheese, &bacon, &bread, &avocado}; }
    IngredientSO egg, cheese, bacon, bread, avocado, stranger;
    EggPlateDataSO dish;
};

TEST_F(EggPlateTest, GeneratesTheTwoBranchesInOrder) {
    // Both branches start from egg, and shorter combinations come before longer ones: {0, 1} grows
    // into {0, 1, 2} and {0, 3} into {0, 3, 4}.
    EXPECT_EQ(dish.AllCombinations(), (std::vector<std::vector<int>>{{0}, {0, 1}, {0, 3}, {0, 1, 2}, {0, 3, 4}}));
    EXPECT_EQ(dish.IngredientNames(), (std::vector<std::string>{"Egg", "Cheese", "Bacon", "Bread", "Avocado"}));
}

struct AssemblyCase {
    const char* name;
    std::vector<int> plate;  // positions already on the plate
    int offered;             // -1: an ingredient of another dish
    bool accepted;
};

class EggAssemblyTest : public EggPlateTest, public ::testing::WithParamInterface<AssemblyCase> {};

TEST_P(EggAssemblyTest, AcceptsOnlyTheNextStepOfABranch) {
    // Must keep the same order as dish.ingredients, because the positions in a case pick from this
    // array.
    IngredientSO* all[] = {&egg, &cheese, &bacon, &bread, &avocado};
    std::vector<IngredientSO*> plate;
    for (int p : GetParam().plate) plate.push_back(all[p]);
    // Copied before the call, so a refusal has to leave the plate exactly as it was and an
    // acceptance has to add the offered ingredient once, at the end. In BaconOnCheese, {0, 1} must
    // become {0, 1, 2}.
    auto before = plate;
    IngredientSO* offered = GetParam().offered < 0 ? &stranger : all[GetParam().offered];
    EXPECT_EQ(dish.AddIngredientToPlate(offered, plate), GetParam().accepted);
    if (GetParam().accepted) before.push_back(offered);
    EXPECT_EQ(plate, before);
}

INSTANTIATE_TEST_SUITE_P(
    Egg, EggAssemblyTest,
    ::testing::Values(AssemblyCase{"EggOnEmpty", {}, 0, true}, AssemblyCase{"SecondEgg", {0}, 0, false},
                      AssemblyCase{"CheeseWithoutEgg", {}, 1, false}, AssemblyCase{"CheeseOnEgg", {0}, 1, true},
                      AssemblyCase{"CheeseOnBreadBranch", {0, 3}, 1, false},
                      AssemblyCase{"SecondCheese", {0, 1}, 1, false}, AssemblyCase{"BaconOnEggAlone", {0}, 2, false},
                      AssemblyCase{"BaconOnCheese", {0, 1}, 2, true}, AssemblyCase{"SecondBacon", {0, 1, 2}, 2, false},
                      AssemblyCase{"BreadOnEgg", {0}, 3, true}, AssemblyCase{"BreadOnCheeseBranch", {0, 1}, 3, false},
                      AssemblyCase{"AvocadoOnEggAlone", {0}, 4, false}, AssemblyCase{"AvocadoOnBread", {0, 3}, 4, true},
                      AssemblyCase{"SecondAvocado", {0, 3, 4}, 4, false},
                      AssemblyCase{"ForeignIngredient", {0}, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Every dish kind: the orders it generates and in which order, that its plates can be built from those
// orders, its registration, and the refusals of the kinds with their own assembly order.
#include "data/content/dish_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "data/content/content_database.h"
#include "data/content/ingredient_so.h"
#include "data/content/acaraje_plate_data_so.h"
#include "data/content/asian_meat_plate_data_so.h"
#include "data/content/asian_rice_plate_data_so.h"
#include "data/content/bento_plate_data_so.h"
#include "data/content/burger_plate_data_so.h"
#include "data/content/chicken_plate_so.h"
#include "data/content/chile_plate_data_so.h"
#include "data/content/dessert_plate_data_so.h"
#include "data/content/drink_plate_data_so.h"
#include "data/content/egg_plate_data_so.h"
#include "data/content/enchilada_plate_so.h"
#include "data/content/feijoada_plate_data_so.h"
#include "data/content/hotdog_plate_data_so.h"
#include "data/content/ice_cream_plate_data_so.h"
#include "data/content/icecream_plate_data_so.h"
#include "data/content/mexican_cake_plate_so.h"
#include "data/content/mexican_taco_plate_so.h"
#include "data/content/moqueca_plate_data_so.h"
#include "data/content/nacho_plate_data_so.h"
#include "data/content/picanha_plate_data_so.h"
#include "data/content/pizza_plate_data_so.h"
#include "data/content/pozole_plate_data_so.h"
#include "data/content/quesadilla_plate_so.h"
#include "data/content/ramen_plate_data_so.h"
#include "data/content/ribs_plate_data_so.h"
#include "data/content/sashimi_plate_data_so.h"
#include "data/content/sushi_plate_data_so.h"
#include "data/content/taco_plate_so.h"
#include "data/content/tempura_plate_data_so.h"
#include "data/content/tonkatsu_plate_data_so.h"
#include "data/content/xinxim_plate_data_so.h"

namespace {

using Names = std::vector<std::string>;

// How a dish's own rule copes with its orders.
enum class Assembly {
    InOrder,         // every order builds with its ingredients offered in the order's order
    AnotherOrder,    // some order lists a later layer first, but every order builds in some order
    PlateSkipsRule,  // some orders cannot be built by the rule at all: the dish's plates bypass it
};

// One row per dish kind, used by the three DishKindTest cases and by TestDish. The row does not
// spell out all orders: count, first and last pin down the list's length and both ends, and the
// test itself looks for repeats. The kind string serves as registration name, search key and test
// name, so it must be unique and made of characters that a test name allows.
struct DishCase {
    const char* kind;
    // A function pointer and not a finished dish, because rows are copied into the table and a
    // unique_ptr cannot be copied. It also gives each test a dish of its own.
    std::unique_ptr<PlateDataSO> (*make)();
    size_t count;
    Names first;
    Names last;
    Assembly assembly;
};

// GoogleTest finds this overload by its argument type. Without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const DishCase& c, std::ostream* os) {
    *os << c.kind;
}

// Gives each dish class a factory with the same signature, so that all fit the one pointer type in
// DishCase. The object is later deleted through PlateDataSO, which therefore needs a virtual
// destructor.
template <class T>
std::unique_ptr<PlateDataSO> Make() {
    return std::make_unique<T>();
}

// The table is built at the first call and then shared, so the references handed out stay valid
// for the whole run.
const std::vector<DishCase>& AllKinds() {
    using A = Assembly;
    // A count can often be checked by hand: Pizza has dough and base with four optional toppings,
    // so 2^4 = 16. IceCreamPlateDataSO and IcecreamPlateDataSO differ in one capital letter but
    // are two dishes with different ingredients, so take care which row is edited.
    static const std::vector<DishCase> kinds = {
        {"DessertPlateDataSO", Make<DessertPlateDataSO>, 1, {"Dessert"}, {"Dessert"}, A::InOrder},
        {"DrinkPlateDataSO", Make<DrinkPlateDataSO>, 1, {"Drink"}, {"Drink"}, A::InOrder},
        {"EggPlateDataSO", Make<EggPlateDataSO>, 5, {"Egg"}, {"Egg", "Bread", "Avocado"}, A::InOrder},
        {"BurgerPlateDataSO",
         Make<BurgerPlateDataSO>,
         4,
         {"Buns", "Meat"},
         {"Buns", "Meat", "Cheese", "Salad"},
         A::InOrder},
        {"HotdogPlateDataSO",
         Make<HotdogPlateDataSO>,
         4,
         {"Dish", "Chicken"},
         {"Dish", "Chicken", "Potatoes", "Mustard"},
         A::InOrder},
        {"IceCreamPlateDataSO", Make<IceCreamPlateDataSO>, 3, {"Cone", "IC1"}, {"Cone", "IC3"}, A::InOrder},
        {"PizzaPlateDataSO",
         Make<PizzaPlateDataSO>,
         16,
         {"Dough", "Base"},
         {"Dough", "Base", "Salami", "Pepper", "Olives", "Mushrooms"},
         A::InOrder},
        {"AsianMeatPlateDataSO",
         Make<AsianMeatPlateDataSO>,
         4,
         {"Fish"},
         {"Fish", "FishSauce", "Vegetables"},
         A::InOrder},
        {"AsianRicePlateDataSO",
         Make<AsianRicePlateDataSO>,
         4,
         {"Noodles"},
         {"Noodles", "SoySauce", "Prawns"},
         A::InOrder},
        {"RamenPlateDataSO", Make<RamenPlateDataSO>, 8, {"Ramen"}, {"Ramen", "Meat", "Egg", "Chive"}, A::InOrder},
        {"SushiPlateDataSO",
         Make<SushiPlateDataSO>,
         63,
         {"Sushi_3", "Tuna_3"},
         {"Sushi_1", "Salmon_1", "Sushi_2", "Salmon_2", "Sushi_3", "Salmon_3"},
         A::PlateSkipsRule},
        {"BentoPlateDataSO", Make<BentoPlateDataSO>, 8, {"Rice"}, {"Rice", "Meat", "Omelette", "Broccoli"}, A::InOrder},
        {"IcecreamPlateDataSO",
         Make<IcecreamPlateDataSO>,
         6,
         {"ChocolateIceCream"},
         {"VanillaIceCream", "Grapes"},
         A::InOrder},
        {"SashimiPlateDataSO",
         Make<SashimiPlateDataSO>,
         56,
         {"YellowTail"},
         {"YellowTail", "Salmon", "Tuna", "Soya", "Wasabi", "Ginger"},
         A::InOrder},
        {"TempuraPlateDataSO", Make<TempuraPlateDataSO>, 2, {"Prawn"}, {"Prawn", "Chive"}, A::InOrder},
        {"TonkatsuPlateDataSO",
         Make<TonkatsuPlateDataSO>,
         6,
         {"Rice"},
         {"Rice", "PorkMeat", "Soya", "Wakame"},
         A::InOrder},
        {"ChickenPlateSO",
         Make<ChickenPlateSO>,
         12,
         {"Broccoli", "Lemon", "Tomato"},
         {"Potato", "Lemon", "Onion", "Avocado"},
         A::InOrder},
        {"MexicanCakePlateSO", Make<MexicanCakePlateSO>, 3, {"Cake"}, {"Cake", "Cream", "Strawberry"}, A::InOrder},
        {"MexicanTacoPlateSO",
         Make<MexicanTacoPlateSO>,
         2,
         {"Meat", "Taco"},
         {"Meat", "Taco", "Onion"},
         A::AnotherOrder},
        {"ChilePlateDataSO", Make<ChilePlateDataSO>, 3, {"Chile"}, {"Chile", "Sauce", "Pomegranate"}, A::InOrder},
        {"NachoPlateDataSO", Make<NachoPlateDataSO>, 3, {"Yellow"}, {"Red"}, A::PlateSkipsRule},
        {"PozolePlateDataSO", Make<PozolePlateDataSO>, 4, {"Frijoles"}, {"Salad", "Meat", "Frijoles"}, A::AnotherOrder},
        {"EnchiladaPlateSO", Make<EnchiladaPlateSO>, 2, {"Meat"}, {"Meat", "Salad"}, A::InOrder},
        {"QuesadillaPlateSO", Make<QuesadillaPlateSO>, 2, {"Quesadilla"}, {"Quesadilla", "Sauce"}, A::InOrder},
        {"TacoPlateSO", Make<TacoPlateSO>, 4, {"Meat"}, {"Meat", "Vegetables", "Sauce"}, A::InOrder},
        {"FeijoadaPlateDataSO",
         Make<FeijoadaPlateDataSO>,
         8,
         {"Feijoada"},
         {"Pineapple", "Quiabo", "Rice", "Feijoada"},
         A::AnotherOrder},
        {"PicanhaPlateDataSO", Make<PicanhaPlateDataSO>, 2, {"Meat"}, {"Meat", "Vegetables"}, A::InOrder},
        {"MoquecaPlateDataSO", Make<MoquecaPlateDataSO>, 4, {"Moqueca"}, {"Moqueca", "Prawn", "Lime"}, A::InOrder},
        {"RibsPlateDataSO", Make<RibsPlateDataSO>, 8, {"Ribs"}, {"Ribs", "Rice", "Chips", "Sauce"}, A::InOrder},
        {"AcarajePlateDataSO",
         Make<AcarajePlateDataSO>,
         4,
         {"Acaraje"},
         {"Lime", "Potato", "Acaraje"},
         A::AnotherOrder},
        {"XinximPlateDataSO",
         Make<XinximPlateDataSO>,
         8,
         {"Xinxim"},
         {"Farofa", "Cashew", "Coriander", "Xinxim"},
         A::AnotherOrder},
    };
    return kinds;
}

// A dish of one kind with one ingredient per member of its enumeration, all unlocked from level 1.
class TestDish {
public:
    // A kind that is not in the table leaves dish null instead of failing here, so tests that take
    // the kind from a parameter assert dish before they use it.
    explicit TestDish(const std::string& kind) {
        for (const DishCase& c : AllKinds()) {
            if (kind == c.kind) dish = c.make();
        }
        if (!dish) return;
        // The ingredients must end up in the order of IngredientNames. The position is the only
        // link between a name, a number in a combination and an asset, and Named, NamesOf and
        // Builds all depend on it.
        for (size_t i = 0; i < dish->IngredientNames().size(); ++i) {
            auto ingredient = std::make_unique<IngredientSO>();
            ingredient->unlockLevel = 1;
            ingredient->plateType = dish->plateType;
            // The dish keeps a plain pointer while owned keeps the object alive. get() has to come
            // before the move, which leaves ingredient null.
            dish->ingredients.push_back(ingredient.get());
            owned.push_back(std::move(ingredient));
        }
    }

    // Gives null for a name the dish does not have. Otherwise the distance from the start of the
    // names is also the index into ingredients.
    IngredientSO* Named(const std::string& name) const {
        const Names& names = dish->IngredientNames();
        auto it = std::find(names.begin(), names.end(), name);
        return it == names.end() ? nullptr : dish->ingredients[it - names.begin()];
    }
    // Combinations hold positions; turning them into names in the same order lets the table and
    // the failure messages use readable text.
    Names NamesOf(const std::vector<int>& combination) const {
        Names names;
        for (int i : combination) names.push_back(dish->IngredientNames()[i]);
        return names;
    }
    // Offers the ingredients at these positions to an empty plate in this order; true when all are taken.
    bool Builds(const std::vector<int>& positions) const {
        std::vector<IngredientSO*> plate;
        for (int i : positions) {
            // An accepted ingredient is appended to plate, so each offer is judged by what the
            // earlier ones put there. The first refusal ends the attempt.
            if (!dish->AddIngredientToPlate(dish->ingredients[i], plate)) return false;
        }
        // A rule that answered true without adding anything would pass the loop; the size shows
        // it.
        return plate.size() == positions.size();
    }
    // Takes its argument by value because the search rearranges it, while the caller still needs
    // the order as listed.
    bool BuildsInSomeOrder(std::vector<int> positions) const {
        // next_permutation moves upwards from the current arrangement and stops after the last, so
        // without sorting it would miss the ones before the start. An order of six ingredients has
        // 6! = 720 arrangements at most to try.
        std::sort(positions.begin(), positions.end());
        do {
            if (Builds(positions)) return true;
        } while (std::next_permutation(positions.begin(), positions.end()));
        return false;
    }

    std::unique_ptr<PlateDataSO> dish;

private:
    std::vector<std::unique_ptr<IngredientSO>> owned;
};

class DishKindTest : public ::testing::TestWithParam<DishCase> {};

TEST_P(DishKindTest, GeneratesItsOrdersOnceEachInOrder) {
    TestDish test(GetParam().kind);
    ASSERT_TRUE(test.dish);
    auto all = test.dish->AllCombinations();
    // Stops the test on a wrong count, since front and back below are not allowed on an empty
    // list; the counts in the table are at least 1.
    ASSERT_EQ(all.size(), GetParam().count);
    EXPECT_EQ(test.NamesOf(all.front()), GetParam().first);
    EXPECT_EQ(test.NamesOf(all.back()), GetParam().last);
    // Sets ignore the sequence, so two orders with the same ingredients in a different sequence
    // count as one. Vectors would let such a repeat through.
    std::set<std::set<int>> distinct;
    for (const auto& combination : all) {
        // A set drops repeats, so it comes out smaller than the combination if an ingredient
        // stands in it twice.
        std::set<int> ingredients(combination.begin(), combination.end());
        EXPECT_EQ(ingredients.size(), combination.size()) << "an ingredient twice in one order";
        distinct.insert(ingredients);
    }
    EXPECT_EQ(distinct.size(), all.size()) << "the same order listed twice";
}

TEST_P(DishKindTest, ItsOwnRuleBuildsItsOrders) {
    TestDish test(GetParam().kind);
    ASSERT_TRUE(test.dish);
    // Both start true and turn false at the first order that fails, so after the loop they speak
    // for the kind as a whole.
    bool allInOrder = true, allInSomeOrder = true;
    for (const auto& combination : test.dish->AllCombinations()) {
        bool inOrder = test.Builds(combination);
        // The permutations are tried only when the listed order fails. MexicanTacoPlateSO lists
        // Meat, Taco but refuses Meat on an empty plate, so that order builds only as Taco, Meat.
        bool inSomeOrder = inOrder || test.BuildsInSomeOrder(combination);
        allInOrder = allInOrder && inOrder;
        allInSomeOrder = allInSomeOrder && inSomeOrder;
        // PlateSkipsRule has no branch here: some of its orders do fail, and which ones is left
        // open. The two totals after the loop are what is checked for it.
        if (GetParam().assembly == Assembly::InOrder) {
            EXPECT_TRUE(inOrder) << ::testing::PrintToString(test.NamesOf(combination));
        } else if (GetParam().assembly == Assembly::AnotherOrder) {
            EXPECT_TRUE(inSomeOrder) << ::testing::PrintToString(test.NamesOf(combination));
        }
    }
    // Keeps the table honest: a kind marked as an exception really is one.
    EXPECT_EQ(allInOrder, GetParam().assembly == Assembly::InOrder);
    // AnotherOrder needs the first total false and this one true, PlateSkipsRule needs both false.
    // Changing a dish's rule may therefore mean changing its row.
    EXPECT_EQ(allInSomeOrder, GetParam().assembly != Assembly::PlateSkipsRule);

    // An ingredient that is not in the dish's list must be refused, and the refusal must leave the
    // plate as it was.
    IngredientSO stranger;
    std::vector<IngredientSO*> plate;
    EXPECT_FALSE(test.dish->AddIngredientToPlate(&stranger, plate));
    EXPECT_TRUE(plate.empty());
}

TEST_P(DishKindTest, IsRegisteredUnderItsKindName) {
    ContentDatabase db;
    RegisterDishKinds(db);
    // Made a std::string because a literal and a char pointer cannot be joined with +.
    std::string kind = GetParam().kind;
    // The asset has nothing but a name and a kind, so the load may fail for missing fields. Its
    // result is ignored on purpose: only the message about an unknown kind would mean that the
    // registration is absent.
    db.LoadTexts({{"dish.json", R"({"assets": [{"name": "Dish", "kind": ")" + kind + R"("}]})"}});
    EXPECT_EQ(db.ErrorReport().find("unknown kind"), std::string::npos) << db.ErrorReport();
}

// Test names come from the kind, so two rows with the same kind would clash.
INSTANTIATE_TEST_SUITE_P(AllDishes, DishKindTest, ::testing::ValuesIn(AllKinds()),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST(FilteredDishesTest, DropTheOrdersTheirPlatesCannotServe) {
    TestDish sashimi("SashimiPlateDataSO");
    // Three fish and three condiments have 2^6 = 64 subsets. Of these, 2^3 = 8 hold no fish,
    // counting the empty one, which leaves the 56 orders of the table.
    for (const auto& combination : sashimi.dish->AllCombinations()) {
        Names names = sashimi.NamesOf(combination);
        bool fish = std::any_of(names.begin(), names.end(),
                                [](const std::string& n) { return n == "YellowTail" || n == "Salmon" || n == "Tuna"; });
        EXPECT_TRUE(fish) << "condiments alone: " << ::testing::PrintToString(names);
    }
    TestDish tonkatsu("TonkatsuPlateDataSO");
    // Rice with three optional extras gives 8 orders. Soya without pork occurs in two of them,
    // with and without wakame, which leaves the 6 of the table.
    for (const auto& combination : tonkatsu.dish->AllCombinations()) {
        Names names = tonkatsu.NamesOf(combination);
        bool soya = std::count(names.begin(), names.end(), "Soya") > 0;
        bool pork = std::count(names.begin(), names.end(), "PorkMeat") > 0;
        EXPECT_FALSE(soya && !pork) << "soy sauce without pork: " << ::testing::PrintToString(names);
    }
}

// Describes a single step of assembly, where DishCase looks at whole orders.
struct AssemblyCase {
    const char* name;
    const char* kind;
    Names plate;  // already on the plate
    const char* offered;
    bool accepted;
};

void PrintTo(const AssemblyCase& c, std::ostream* os) {
    *os << c.name;
}

class DishAssemblyTest : public ::testing::TestWithParam<AssemblyCase> {};

TEST_P(DishAssemblyTest, TakesOnlyWhatMayComeNext) {
    TestDish test(GetParam().kind);
    ASSERT_TRUE(test.dish);
    std::vector<IngredientSO*> plate;
    // The plate is filled directly and not through AddIngredientToPlate, so only the offered
    // ingredient is put to the rule and an earlier refusal cannot spoil the case.
    for (const auto& name : GetParam().plate) plate.push_back(test.Named(name));
    IngredientSO* offered = test.Named(GetParam().offered);
    // A misspelled name would come back as null and might be refused for that reason, which would
    // let a refusal case pass without testing its rule.
    ASSERT_NE(offered, nullptr);
    // Copied before the call, since an accepted ingredient changes plate. The comparison at the
    // end thus covers both outcomes: unchanged after a refusal, one more at the end after an
    // acceptance.
    auto expected = plate;
    if (GetParam().accepted) expected.push_back(offered);
    EXPECT_EQ(test.dish->AddIngredientToPlate(offered, plate), GetParam().accepted);
    EXPECT_EQ(plate, expected);
}

// The refusals cover a layer offered before the one it needs (Meat before Buns), a second helping
// of the same (Tuna on Tuna) and two that exclude each other (Broccoli and Potato). The two
// accepted rows mark where a rule is looser: sashimi takes another fish after a condiment, and the
// basket takes its potato last.
INSTANTIATE_TEST_SUITE_P(
    OwnOrders, DishAssemblyTest,
    ::testing::Values(
        AssemblyCase{"BurgerMeatBeforeBuns", "BurgerPlateDataSO", {}, "Meat", false},
        AssemblyCase{"BurgerCheeseBeforeMeat", "BurgerPlateDataSO", {"Buns"}, "Cheese", false},
        AssemblyCase{"BurgerSecondBun", "BurgerPlateDataSO", {"Buns", "Meat"}, "Buns", false},
        AssemblyCase{"JapanSecondIceCream", "IcecreamPlateDataSO", {"ChocolateIceCream"}, "VanillaIceCream", false},
        AssemblyCase{"JapanGrapesOnChocolate", "IcecreamPlateDataSO", {"ChocolateIceCream"}, "Grapes", false},
        AssemblyCase{"SecondDessert", "DessertPlateDataSO", {"Dessert"}, "Dessert", false},
        AssemblyCase{"HotdogMustardBeforeChicken", "HotdogPlateDataSO", {"Dish"}, "Mustard", false},
        AssemblyCase{"ConeSecondScoop", "IceCreamPlateDataSO", {"Cone", "IC1"}, "IC2", false},
        AssemblyCase{"ConeScoopWithoutCone", "IceCreamPlateDataSO", {}, "IC1", false},
        AssemblyCase{"PizzaToppingWithoutBase", "PizzaPlateDataSO", {"Dough"}, "Salami", false},
        AssemblyCase{"PizzaBaseWithoutDough", "PizzaPlateDataSO", {}, "Base", false},
        AssemblyCase{"SashimiCondimentWithoutFish", "SashimiPlateDataSO", {}, "Wasabi", false},
        AssemblyCase{"SashimiSecondTuna", "SashimiPlateDataSO", {"Tuna"}, "Tuna", false},
        AssemblyCase{"SashimiFishAfterCondiment", "SashimiPlateDataSO", {"Salmon", "Soya"}, "Tuna", true},
        AssemblyCase{"TonkatsuSoyaWithoutPork", "TonkatsuPlateDataSO", {"Rice"}, "Soya", false},
        AssemblyCase{"TonkatsuPorkWithoutRice", "TonkatsuPlateDataSO", {}, "PorkMeat", false},
        AssemblyCase{"BasketBroccoliAndPotato", "ChickenPlateSO", {"Broccoli"}, "Potato", false},
        AssemblyCase{"BasketAvocadoAndTomato", "ChickenPlateSO", {"Avocado"}, "Tomato", false},
        AssemblyCase{"BasketSecondLemon", "ChickenPlateSO", {"Lemon"}, "Lemon", false},
        AssemblyCase{"BasketBaseLast", "ChickenPlateSO", {"Onion", "Avocado"}, "Potato", true},
        AssemblyCase{"TacoMeatWithoutTaco", "MexicanTacoPlateSO", {}, "Meat", false},
        AssemblyCase{"TacoOnionWithoutMeat", "MexicanTacoPlateSO", {"Taco"}, "Onion", false},
        AssemblyCase{"ChilePomegranateWithoutSauce", "ChilePlateDataSO", {"Chile"}, "Pomegranate", false},
        AssemblyCase{"PicanhaVegetablesWithoutMeat", "PicanhaPlateDataSO", {}, "Vegetables", false},
        AssemblyCase{"PicanhaSecondVegetables", "PicanhaPlateDataSO", {"Meat", "Vegetables"}, "Vegetables", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

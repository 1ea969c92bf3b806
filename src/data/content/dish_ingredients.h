/*
 * Gives dish kinds a fixed numbering of their ingredients and a matching list of names. Each
 * enumeration counts from 0, and its IngredientNames specialization repeats the members as strings
 * in the same order, so names[n] is the member with value n; a member added, removed or moved must
 * change in both places. Dish classes cast the members to int for their combinations and assembly
 * rules. The primary template has no definition here, so an enumeration needs its own
 * specialization before its names can be asked for.
 */
#pragma once
// The ingredient enumerations of the dish kinds: member n names position n of a dish's
// ingredients. Level kinds write ingredient choices with them, so they live apart from the dishes.

#include <string>
#include <vector>

// Member names in value order (content files write members by name).
template <class E>
const std::vector<std::string>& IngredientNames();

enum class DessertIngredients { Dessert };
template <>
inline const std::vector<std::string>& IngredientNames<DessertIngredients>() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and callers share one list. The function is marked inline because a full
    // specialization in a header would otherwise be defined in each source file that includes it
    // and break linking.
    static const std::vector<std::string> names = {"Dessert"};
    return names;
}

// Drink has the value 0, just as Dessert does, but the scoped types keep the two from being mixed
// up without a cast.
enum class DrinkIngredients { Drink };
template <>
inline const std::vector<std::string>& IngredientNames<DrinkIngredients>() {
    static const std::vector<std::string> names = {"Drink"};
    return names;
}

// EggPlateDataSO branches on these values: Egg is 0, the Cheese and Bacon branch is 1 and 2, the
// Bread and Avocado branch is 3 and 4.
enum class EggIngredients { Egg, Cheese, Bacon, Bread, Avocado };
template <>
inline const std::vector<std::string>& IngredientNames<EggIngredients>() {
    static const std::vector<std::string> names = {"Egg", "Cheese", "Bacon", "Bread", "Avocado"};
    return names;
}

// Cheese is 2 here and 1 in the egg dish; a position means something only together with its own
// enumeration.
enum class BurgersIngredients { Meat, Buns, Cheese, Salad };
template <>
inline const std::vector<std::string>& IngredientNames<BurgersIngredients>() {
    static const std::vector<std::string> names = {"Meat", "Buns", "Cheese", "Salad"};
    return names;
}

enum class ChickenIngredients { Chicken, Dish, Potatoes, Mustard };
template <>
inline const std::vector<std::string>& IngredientNames<ChickenIngredients>() {
    static const std::vector<std::string> names = {"Chicken", "Dish", "Potatoes", "Mustard"};
    return names;
}

// Separate from IceCreamJapanIngredients below, with no member in common, although the two type
// names look alike.
enum class IcecreamIngredients { Cone, IC1, IC2, IC3 };
template <>
inline const std::vector<std::string>& IngredientNames<IcecreamIngredients>() {
    static const std::vector<std::string> names = {"Cone", "IC1", "IC2", "IC3"};
    return names;
}

enum class PizzaIngredients { Dough, Base, Salami, Pepper, Olives, Mushrooms };
template <>
inline const std::vector<std::string>& IngredientNames<PizzaIngredients>() {
    static const std::vector<std::string> names = {"Dough", "Base", "Salami", "Pepper", "Olives", "Mushrooms"};
    return names;
}

enum class FishIngredients { Fish, FishSauce, Vegetables };
template <>
inline const std::vector<std::string>& IngredientNames<FishIngredients>() {
    static const std::vector<std::string> names = {"Fish", "FishSauce", "Vegetables"};
    return names;
}

enum class WokIngredients { Noodles, SoySauce, Prawns };
template <>
inline const std::vector<std::string>& IngredientNames<WokIngredients>() {
    static const std::vector<std::string> names = {"Noodles", "SoySauce", "Prawns"};
    return names;
}

// Meat is 1 and Egg is 2 here, while Meat is 0 for the burgers and Egg is 0 for the egg dish.
enum class RamenIngredients { Ramen, Meat, Egg, Chive };
template <>
inline const std::vector<std::string>& IngredientNames<RamenIngredients>() {
    static const std::vector<std::string> names = {"Ramen", "Meat", "Egg", "Chive"};
    return names;
}

// Three groups of the same four members, told apart by the suffix. The value is 4 * (suffix - 1)
// plus the place within the group: Tuna_1 is 1, Tuna_2 is 4 + 1 = 5 and Salmon_3 is 8 + 3 = 11.
enum class SushiIngredients {
    Sushi_1,
    Tuna_1,
    Lemonfish_1,
    Salmon_1,
    Sushi_2,
    Tuna_2,
    Lemonfish_2,
    Salmon_2,
    Sushi_3,
    Tuna_3,
    Lemonfish_3,
    Salmon_3
};
template <>
inline const std::vector<std::string>& IngredientNames<SushiIngredients>() {
    // One group per row, with rows and columns counted from 0: Lemonfish_3 stands in row 2, column
    // 2, which gives 2 * 4 + 2 = 10, its enumeration value.
    static const std::vector<std::string> names = {"Sushi_1", "Tuna_1", "Lemonfish_1", "Salmon_1",
                                                   "Sushi_2", "Tuna_2", "Lemonfish_2", "Salmon_2",
                                                   "Sushi_3", "Tuna_3", "Lemonfish_3", "Salmon_3"};
    return names;
}

enum class BentoIngredients { Rice, Meat, Omelette, Broccoli };
template <>
inline const std::vector<std::string>& IngredientNames<BentoIngredients>() {
    static const std::vector<std::string> names = {"Rice", "Meat", "Omelette", "Broccoli"};
    return names;
}

// The three ice creams at 0 to 2 come before the fruit at 3 to 5, so a fourth ice cream put
// between them would shift the number of each fruit.
enum class IceCreamJapanIngredients {
    ChocolateIceCream,
    StrawberryIceCream,
    VanillaIceCream,
    Strawberry,
    Blueberries,
    Grapes
};
template <>
inline const std::vector<std::string>& IngredientNames<IceCreamJapanIngredients>() {
    static const std::vector<std::string> names = {"ChocolateIceCream", "StrawberryIceCream", "VanillaIceCream",
                                                   "Strawberry",        "Blueberries",        "Grapes"};
    return names;
}

// Salmon and Tuna carry no suffix here, unlike the sushi members, so the name strings of the two
// kinds do not match.
enum class SashimiIngredients { YellowTail, Salmon, Tuna, Soya, Wasabi, Ginger };
template <>
inline const std::vector<std::string>& IngredientNames<SashimiIngredients>() {
    static const std::vector<std::string> names = {"YellowTail", "Salmon", "Tuna", "Soya", "Wasabi", "Ginger"};
    return names;
}

enum class TempuraIngredients { Prawn, Chive };
template <>
inline const std::vector<std::string>& IngredientNames<TempuraIngredients>() {
    static const std::vector<std::string> names = {"Prawn", "Chive"};
    return names;
}

enum class TonkatsuIngredients { Rice, PorkMeat, Soya, Wakame };
template <>
inline const std::vector<std::string>& IngredientNames<TonkatsuIngredients>() {
    static const std::vector<std::string> names = {"Rice", "PorkMeat", "Soya", "Wakame"};
    return names;
}

enum class BasquetIngredients { Broccoli, Lemon, Tomato, Potato, Onion, Avocado };
template <>
inline const std::vector<std::string>& IngredientNames<BasquetIngredients>() {
    static const std::vector<std::string> names = {"Broccoli", "Lemon", "Tomato", "Potato", "Onion", "Avocado"};
    return names;
}

enum class CakeIngredients { Cake, Cream, Strawberry };
template <>
inline const std::vector<std::string>& IngredientNames<CakeIngredients>() {
    static const std::vector<std::string> names = {"Cake", "Cream", "Strawberry"};
    return names;
}

// Not the same enumeration as TacoIngredients below: Meat is 0 in both, but 1 is Taco here and
// Vegetables there.
enum class MexicanTacoIngredients { Meat, Taco, Onion };
template <>
inline const std::vector<std::string>& IngredientNames<MexicanTacoIngredients>() {
    static const std::vector<std::string> names = {"Meat", "Taco", "Onion"};
    return names;
}

enum class ChileIngredients { Chile, Sauce, Pomegranate };
template <>
inline const std::vector<std::string>& IngredientNames<ChileIngredients>() {
    static const std::vector<std::string> names = {"Chile", "Sauce", "Pomegranate"};
    return names;
}

enum class NachoIngredients { Yellow, Green, Red };
template <>
inline const std::vector<std::string>& IngredientNames<NachoIngredients>() {
    static const std::vector<std::string> names = {"Yellow", "Green", "Red"};
    return names;
}

// Meat comes last, at 2, though it leads the enchilada list and both taco lists at 0.
enum class PozoleIngredients { Frijoles, Salad, Meat };
template <>
inline const std::vector<std::string>& IngredientNames<PozoleIngredients>() {
    static const std::vector<std::string> names = {"Frijoles", "Salad", "Meat"};
    return names;
}

// EnchiladaPlateSO uses both members: Meat, 0, is in each of its combinations, Salad, 1, only in
// the second.
enum class EnchiladaIngredients { Meat, Salad };
template <>
inline const std::vector<std::string>& IngredientNames<EnchiladaIngredients>() {
    static const std::vector<std::string> names = {"Meat", "Salad"};
    return names;
}

enum class QuesadillaIngredients { Quesadilla, Sauce };
template <>
inline const std::vector<std::string>& IngredientNames<QuesadillaIngredients>() {
    static const std::vector<std::string> names = {"Quesadilla", "Sauce"};
    return names;
}

enum class TacoIngredients { Meat, Vegetables, Sauce };
template <>
inline const std::vector<std::string>& IngredientNames<TacoIngredients>() {
    static const std::vector<std::string> names = {"Meat", "Vegetables", "Sauce"};
    return names;
}

enum class FeijoadaIngredients { Feijoada, Pineapple, Quiabo, Rice };
template <>
inline const std::vector<std::string>& IngredientNames<FeijoadaIngredients>() {
    static const std::vector<std::string> names = {"Feijoada", "Pineapple", "Quiabo", "Rice"};
    return names;
}

// Vegetables is 0 and Meat is 1, the reverse of their order in TacoIngredients.
enum class PicanhaIngredients { Vegetables, Meat };
template <>
inline const std::vector<std::string>& IngredientNames<PicanhaIngredients>() {
    static const std::vector<std::string> names = {"Vegetables", "Meat"};
    return names;
}

enum class MoquecaIngredients { Moqueca, Prawn, Lime };
template <>
inline const std::vector<std::string>& IngredientNames<MoquecaIngredients>() {
    static const std::vector<std::string> names = {"Moqueca", "Prawn", "Lime"};
    return names;
}

enum class RibsIngredients { Ribs, Rice, Chips, Sauce };
template <>
inline const std::vector<std::string>& IngredientNames<RibsIngredients>() {
    static const std::vector<std::string> names = {"Ribs", "Rice", "Chips", "Sauce"};
    return names;
}

// Lime is 1 here but 2 in MoquecaIngredients, so its number cannot be carried over.
enum class AcarajeIngredients { Acaraje, Lime, Potato };
template <>
inline const std::vector<std::string>& IngredientNames<AcarajeIngredients>() {
    static const std::vector<std::string> names = {"Acaraje", "Lime", "Potato"};
    return names;
}

enum class XinximIngredients { Xinxim, Farofa, Cashew, Coriander };
template <>
inline const std::vector<std::string>& IngredientNames<XinximIngredients>() {
    static const std::vector<std::string> names = {"Xinxim", "Farofa", "Cashew", "Coriander"};
    return names;
}

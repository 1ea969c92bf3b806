// Names of the dishes and drinks.
#include "data/content/plate_type.h"

// Keeps the names in a table indexed by the enumeration's value, from Egg at 0 to AcarajeDrink at
// 47, which PlateTypeName reads as well. A new member needs its name at the same position. Case
// matters: Icecream (7) and IceCream (30) are separate dishes.
const std::vector<std::string>& PlateTypeNames() {
    static const std::vector<std::string> names = {
        "Egg",           "OrangeJuice", "Burger",        "Chicken",     "Cake",          "Coke",         "Pizza",
        "Icecream",      "Tiramisu",    "Coffee",        "Fish",        "Wok",           "AsiaDrink",    "Pozole",
        "Chile",         "Nachos",      "JamaicanWater", "Banderillas", "Enchiladas",    "Tacos",        "Quesadillas",
        "MexicanCoffee", "Basquet",     "Toasts",        "AliceCakes",  "AliceTea",      "Sushi",        "Ramen",
        "SushiTea",      "Bento",       "IceCream",      "Dorayaki",    "JapanSmoothie", "Sashimi",      "Tonkatsu",
        "Tempura",       "Sake",        "Picanha",       "Feijoada",    "Cob",           "PicanhaDrink", "Moqueca",
        "Ribs",          "CheeseBread", "MoquecaDrink",  "Acaraje",     "Xinxim",        "AcarajeDrink",
    };
    return names;
}

std::string PlateTypeName(PlateType type) {
    auto index = static_cast<size_t>(type);
    const auto& names = PlateTypeNames();
    // The sign is tested on the int, since a negative value turns into a huge size_t. Value 48,
    // one past the last name, gives PlateType(48).
    if (static_cast<int>(type) < 0 || index >= names.size()) {
        return "PlateType(" + std::to_string(static_cast<int>(type)) + ")";
    }
    return names[index];
}

// Plate type names in value order; the numbers are stored in saves, so the list only ever grows at its end.
#include "data/content/plate_type_names.h"

const std::vector<std::string>& KnownPlateTypeNames() {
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

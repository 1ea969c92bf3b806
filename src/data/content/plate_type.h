#pragma once
// The dish or drink of a zone, of a plate and of an order line. Values are stored in saves and
// quests by number, so members are only ever added at the end.

#include <string>
#include <vector>

enum class PlateType {
    Egg,
    OrangeJuice,
    Burger,
    Chicken,
    Cake,
    Coke,
    Pizza,
    Icecream,
    Tiramisu,
    Coffee,
    Fish,
    Wok,
    AsiaDrink,
    Pozole,
    Chile,
    Nachos,
    JamaicanWater,
    Banderillas,
    Enchiladas,
    Tacos,
    Quesadillas,
    MexicanCoffee,
    Basquet,
    Toasts,
    AliceCakes,
    AliceTea,
    Sushi,
    Ramen,
    SushiTea,
    Bento,
    IceCream,
    Dorayaki,
    JapanSmoothie,
    Sashimi,
    Tonkatsu,
    Tempura,
    Sake,
    Picanha,
    Feijoada,
    Cob,
    PicanhaDrink,
    Moqueca,
    Ribs,
    CheeseBread,
    MoquecaDrink,
    Acaraje,
    Xinxim,
    AcarajeDrink,
};

// Member names in value order, as content files and diagnostics write them.
const std::vector<std::string>& PlateTypeNames();
// The member's name; "PlateType(n)" for a number outside the enumeration.
std::string PlateTypeName(PlateType type);

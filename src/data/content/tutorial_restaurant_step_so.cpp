// Tutorial lesson steps.
#include "data/content/tutorial_restaurant_step_so.h"

#include <nlohmann/json.hpp>

#include "data/content/content_reader.h"
#include "data/content/upgradable_so.h"

// Loads a lesson step and ties its kind to whether it may name a kitchen element.
// UsesKitchenElement holds the list of kinds that act on a station, and Read asks it whether to
// demand or refuse the link. Those faults are reported while reading, because a null pointer
// afterwards could not tell a key that was left out from one written as null.
bool TutorialRestaurantStepSO::UsesKitchenElement(enum RestaurantStepType type) {
    using T = ::RestaurantStepType;
    return type == T::Sell || type == T::ClickCookerButton || type == T::ClickCooker ||
           type == T::ClickIngredientButton || type == T::CookablePlate || type == T::CumulativePlate;
}

const std::vector<std::string>& TutorialRestaurantStepSO::StepTypeNames() {
    // Names stand in the order of the enum's values: "Sell" is at index 5 and
    // RestaurantStepType::Sell is 5. A kind added to the enum needs its name at the same index
    // here.
    static const std::vector<std::string> names = {"None",
                                                   "Click",
                                                   "AddCustomer",
                                                   "WaitCustomer",
                                                   "WaitFrame",
                                                   "Sell",
                                                   "Combo",
                                                   "ClickCookerButton",
                                                   "WaitCooker",
                                                   "ClickCooker",
                                                   "ClickIngredientButton",
                                                   "Garbage",
                                                   "Objetive",
                                                   "Restriction",
                                                   "Time",
                                                   "CustomerTimeBar",
                                                   "PowerUpCake",
                                                   "PowerUpFreeze",
                                                   "CookablePlate",
                                                   "CumulativePlate"};
    return names;
}

void TutorialRestaurantStepSO::Read(ContentReader& reader) {
    // The kind has to be read before the kitchen element, since the rule for that key depends on
    // it.
    reader.Enum("restaurantStepType", restaurantStepType, StepTypeNames());
    if (UsesKitchenElement(restaurantStepType)) {
        // Has comes first because at() throws on a missing key. Only a written null is caught
        // here; a key left out goes on to Ref.
        if (reader.Has("kitchenElement") && reader.Json().at("kitchenElement").is_null()) {
            reader.Fail("kitchenElement", "this kind of step acts on a station: name its kitchen element");
        } else {
            reader.Ref("kitchenElement", kitchenElement);
        }
    } else if (reader.Has("kitchenElement")) {
        // The key is refused whatever its value, even null, and kitchenElement is left untouched.
        reader.Fail("kitchenElement",
                    "only steps on a station (Sell, ClickCookerButton, ClickCooker, "
                    "ClickIngredientButton, CookablePlate, CumulativePlate) name one; leave it out");
    }
    reader.Field("customerMenuCircle", customerMenuCircle);
    reader.Field("stepText", stepText);
    reader.Object("chefPosition", [this](ContentReader& v) {
        v.Field("x", chefPosition.x);
        v.Field("y", chefPosition.y);
    });
    reader.Field("reverse", reverse);
    reader.Field("enableHand", enableHand);
    reader.Field("flipHand", flipHand);
    reader.Field("handRotation", handRotation);
}

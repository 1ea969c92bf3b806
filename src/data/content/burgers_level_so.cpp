// Reading BurgersLevelSO.
#include "data/content/burgers_level_so.h"

#include "data/content/level_kind_fields.h"

void BurgersLevelSO::Read(ContentReader& r) {
    // The fields common to all levels are read by the base class; leaving this call out would lose
    // them.
    LevelDifficultySO::Read(r);
    // Emptied first because the callback below appends, so reading again replaces the customers.
    burgerCustomers.clear();
    r.Array("burgerCustomers", [this](ContentReader& e) {
        BurgerCustomer customer;
        e.Field("customerCoke", customer.customerCoke);
        e.Field("customerCake", customer.customerCake);
        ReadIngredientList(e, "customerBurgersIngredients", customer.customerBurgersIngredients);
        ReadIngredientList(e, "customerChickenIngredients", customer.customerChickenIngredients);
        // The customer is a local of the callback, so its lists can be moved into the vector
        // instead of copied.
        burgerCustomers.push_back(std::move(customer));
    });
    r.Field("maxClientBurgers", maxClientBurgers);
    r.Field("maxClientChicken", maxClientChicken);
    r.Field("maxClientCake", maxClientCake);
    r.Field("maxClientCoke", maxClientCoke);
    ReadIngredientList(r, "burgersIngredients", burgersIngredients);
    ReadIngredientList(r, "chickenIngredients", chickenIngredients);
}

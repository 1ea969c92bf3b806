// Reading PizzaLevelSO.
#include "data/content/pizza_level_so.h"

#include "data/content/level_kind_fields.h"

// Loads a pizzeria level: the base class reads its fields first, then the scripted orders, the
// client maximums and the ingredient lists follow.
void PizzaLevelSO::Read(ContentReader& r) {
    LevelDifficultySO::Read(r);
    // Customers are appended one by one below, so a repeated Read has to start from an empty list.
    pizzaCustomers.clear();
    r.Array("pizzaCustomers", [this](ContentReader& e) {
        PizzaCustomer customer;
        e.Field("customerCoffee", customer.customerCoffee);
        e.Field("customerTiramisu", customer.customerTiramisu);
        ReadIngredientList(e, "customerPizzaIngredients", customer.customerPizzaIngredients);
        // Pasta is held as IcecreamIngredients, here and in the level's own pastaIngredients, so
        // code using either list must work with that enumeration.
        ReadIngredientList(e, "customerPastaIngredients", customer.customerPastaIngredients);
        pizzaCustomers.push_back(std::move(customer));
    });
    r.Field("maxClientPizza", maxClientPizza);
    r.Field("maxClientPasta", maxClientPasta);
    r.Field("maxClientTiramisu", maxClientTiramisu);
    r.Field("maxClientCoffee", maxClientCoffee);
    ReadIngredientList(r, "pizzaIngredients", pizzaIngredients);
    ReadIngredientList(r, "pastaIngredients", pastaIngredients);
}

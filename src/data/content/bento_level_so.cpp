// Reading BentoLevelSO.
#include "data/content/bento_level_so.h"

#include "data/content/level_kind_fields.h"

void BentoLevelSO::Read(ContentReader& r) {
    LevelDifficultySO::Read(r);
    // The array callback only appends, so without this a second Read would add its customers after
    // those of the first.
    bentoCustomers.clear();
    r.Array("bentoCustomers", [this](ContentReader& e) {
        // A fresh customer for each element keeps one order's ingredients out of the next.
        BentoCustomer customer;
        ReadIngredientList(e, "customerBentoIngredients", customer.customerBentoIngredients);
        ReadIngredientList(e, "customerIceCreamIngredients", customer.customerIceCreamIngredients);
        e.Field("customerDorayaki", customer.customerDorayaki);
        e.Field("customerDrink", customer.customerDrink);
        // Moving hands the two ingredient lists over without copying them; customer is not used
        // afterwards.
        bentoCustomers.push_back(std::move(customer));
    });
    r.Field("maxClientBento", maxClientBento);
    r.Field("maxClientIceCream", maxClientIceCream);
    r.Field("maxClientDorayaki", maxClientDorayaki);
    r.Field("maxClientDrink", maxClientDrink);
    ReadIngredientList(r, "bentoIngredients", bentoIngredients);
    ReadIngredientList(r, "iceCreamIngredients", iceCreamIngredients);
}

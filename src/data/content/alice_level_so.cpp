// Reading AliceLevelSO.
#include "data/content/alice_level_so.h"

#include "data/content/level_kind_fields.h"

// Fills the level from its content entry: the base class's fields first, then the scripted
// customers, the caps per dish and the ingredient lists.
void AliceLevelSO::Read(ContentReader& r) {
    LevelDifficultySO::Read(r);
    // Without this, a second Read would append its customers to the earlier ones.
    aliceCustomers.clear();
    r.Array("aliceCustomers", [this](ContentReader& e) {
        // A new one per entry, so nothing carries over from the previous customer.
        AliceCustomer customer;
        ReadIngredientList(e, "customerBasquetIngredients", customer.customerBasquetIngredients);
        ReadIngredientList(e, "customerToastIngredients", customer.customerToastIngredients);
        ReadIngredientList(e, "customerCakeIngredients", customer.customerCakeIngredients);
        e.Field("customerDrink", customer.customerDrink);
        aliceCustomers.push_back(std::move(customer));
    });
    r.Field("maxClientBasquet", maxClientBasquet);
    r.Field("maxClientToast", maxClientToast);
    r.Field("maxClientCake", maxClientCake);
    r.Field("maxClientDrink", maxClientDrink);
    ReadIngredientList(r, "basquetIngredients", basquetIngredients);
    ReadIngredientList(r, "toastIngredients", toastIngredients);
    ReadIngredientList(r, "cakeIngredients", cakeIngredients);
}

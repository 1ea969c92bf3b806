// Reading AsiaFusionLevelSO.
#include "data/content/asia_fusion_level_so.h"

#include "data/content/level_kind_fields.h"

// Loads the shared level fields through the base class, then this kitchen's scripted customers,
// caps and ingredient lists.
void AsiaFusionLevelSO::Read(ContentReader& r) {
    LevelDifficultySO::Read(r);
    // Reading again replaces the customers instead of adding to them.
    asiaFusionCustomers.clear();
    r.Array("asiaFusionCustomers", [this](ContentReader& e) {
        // Starts with drink 0 and empty lists for each entry.
        AsiaFusionCustomer customer;
        e.Field("customerDrink", customer.customerDrink);
        ReadIngredientList(e, "customerFishIngredients", customer.customerFishIngredients);
        ReadIngredientList(e, "customerWokIngredients", customer.customerWokIngredients);
        asiaFusionCustomers.push_back(std::move(customer));
    });
    r.Field("maxClientFish", maxClientFish);
    r.Field("maxClientWok", maxClientWok);
    r.Field("maxClientDrink", maxClientDrink);
    ReadIngredientList(r, "fishIngredients", fishIngredients);
    ReadIngredientList(r, "wokIngredients", wokIngredients);
}
